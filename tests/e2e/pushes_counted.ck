# Pushes are counted beside moves: walks leave the count, and the end panel shows the pushes and the
# fewest pushes saved for the stage beside its best moves.
@ --stage 1
wait 1
move dr
? moves == 2
state
? pushes == 0
find pushes
? text == "0"
move u
state
? pushes == 1
? endGame == true
wait 3
find textPush
? text == "1"
find textBestPush
? text == "1"
pref _bestPushInStage0
? value == 1
pref _bestMoveInStage0
? value == 3
quit
