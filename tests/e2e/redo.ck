# Redo after undo, by its control and by Y, Ctrl+Y and Ctrl+Shift+Z: each steps forward again as a
# step of the player's, and a new step leaves nothing to redo.
@ --stage 1
wait 1
move dr
key z
wait 1
key z
wait 1
state
? moves == 0
? redo == 2
tap btRedo
? hit == btRedo
wait 1
state
? moves == 1
? redo == 1
? board.3 == "#@ ##"
key y
wait 1
state
? moves == 2
? redo == 0
? board.3 == "# @##"
key z
wait 1
key ctrl+shift+z
wait 1
state
? moves == 2
? redo == 0
key z
wait 1
key ctrl+y
wait 1
state
? moves == 2
key z
wait 1
move u
state
? redo == 0
? moves == 2
quit
