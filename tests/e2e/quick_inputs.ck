# A direction pressed while a step runs is played when the step ends: keys and on-screen controls
# alike; a second press replaces the first, and letting go of a held direction queues nothing.
@ --levels $SOURCE/tests/e2e/levels --stage 1
wait 1
# Two keys 2 frames apart: the second comes during the first step (a step takes 0.2 s).
key up
key left
wait 1
state
? moves == 2
? board.1 == "#@    #"
# On-screen: down, then right replaced by up, all during the down step.
down btDown
up btDown
tick 2
down btRight
up btRight
tick 2
down btUp
up btUp
wait 1
state
? moves == 4
? board.1 == "#@    #"
# Held right for a step and a half: the step under way at the release is the last one.
down btRight
wait 0.3
up btRight
wait 1
state
? moves == 6
? board.1 == "#  @  #"
quit
