# On a position that cannot be solved, both choices of the ladder say so, nothing is spent, and the
# rewind is offered over the panel.
@ --stage 1
set-pref deadlockCheck1 0
wait 1
move r
tap btHint
settle
find btHintNext/caption
? text == "Can't be solved"
find btHintHere/caption
? text == "Can't be solved"
find btHintHere
? interactable == false
find textHintNote
? text contains "can't be solved"
tap btRewind
? hit == btRewind
wait 1
settle
state
? moves == 0
? solvable == true
? items.hint == 1
? hintNext == 3
quit
