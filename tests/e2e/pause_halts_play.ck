# The pause panel halts a walk to a tapped cell and the hint playback where they are; continue
# takes both on from there.
@ --levels $SOURCE/tests/e2e/levels --stage 1
wait 1
tap-cell 5 3
tick 2
state
? moves == 1
tap btPause
wait 2
state
? panels contains panelPause
? moves == 1
tap btContinue
wait 2
state
? panels == []
? moves == 4
? board.3 == "#    @#"
# The hint replays the stage from its start: two pushes, half a second each, after a second.
tap btHint
wait 0.6
tap btConfirm
wait 1.2
state
? moves == 1
tap btPause
wait 3
state
? moves == 1
? endGame == false
? panels == ["panelPause"]
tap btContinue
wait 3
state
? moves == 2
? endGame == true
? panels contains panelEndGame
quit
