# Tap-to-walk and swipes follow whether a skill is being chosen now, not the last skill chosen:
# after a cancelled bomb, and after a hint played to the end and a replay, a tap walks again.
@ --levels $SOURCE/tests/e2e/levels --stage 1
wait 1
tap-cell 2 1
wait 0.5
state
? moves == 1
tap btBoom
wait 0.6
tap btCancel
wait 0.6
state
? panels == []
tap-cell 1 1
wait 0.5
state
? moves == 2
? board.1 == "#@    #"
tap btHint
wait 0.6
tap btConfirm
wait 6
state
? endGame == true
? panels contains panelEndGame
tap btReplayEnd
wait 0.5
tap-cell 2 1
wait 0.5
state
? moves == 1
? board.1 == "# @   #"
quit
