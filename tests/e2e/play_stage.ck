# A stage played to the end through the console: --stage opens it, a detour costs the third star,
# the result is saved, the next stage is unlocked, and replaying with the solution earns three.
@ --levels $SOURCE/tests/e2e/levels --stage 1
wait 1
state
? scene == level
? stage == 0
? target == 2
? moves == 0
? board.2 == "# @$ .#"
move l
? moves == 1
move r
? moves == 2
state
? stars == 3
? endGame == false
move rr
? moves == 4
state
? board.2 == "#   @*#"
? endGame == true
? stars == 2
wait 3
state
? panels contains panelEndGame
pref _lockStage
? value == 1
pref _starInStage0
? value == 2
pref _bestMoveInStage0
? value == 4
tap btReplayEnd
tick 5
state
? moves == 0
? board.2 == "# @$ .#"
move rr
? moves == 2
wait 3
pref _starInStage0
? value == 3
pref _bestMoveInStage0
? value == 2
pref _lockStage
? value == 1
tap btNext
wait 2
state
? stage == 1
? board.1 == "#@$.#"
quit
