# Levels pasted on the title screen (Ctrl+V, here `paste`): text without a playable level is refused
# with its reason and the title stays; a good level plays at once as a pack of one, only the first
# of several. In the stage Ctrl+C copies the moves so far (pushes in capitals), undo included, and
# on the end panel the solution. Ctrl+V in a stage pastes nothing.
tick 200
state
? scene == title
paste

state
? scene == title
? log contains "Nothing pasted: the clipboard holds no text"
paste
Dear warehouse keeper,
please move the crates.

state
? scene == title
? log contains "Nothing pasted: the clipboard's text holds no level"
paste
#####
# $.#
#####

state
? scene == title
? log.0 contains "Nothing pasted: the level cannot be played"
paste
######
#@ $.#
#    #
######
; A second level, apart from the first by a line of text (a blank line would end the paste)
######
#. $@#
######

wait 2
state
? scene == level
? board == ["######", "#@ $.#", "#    #", "######"]
? log contains "The text holds 2 levels: playing the first. It came without a solution: no solution is known yet"
key ctrl+c
state
? log contains "Nothing copied: no move made yet"
move dr
key ctrl+c
clipboard
? text == dr
key z
wait 1
key ctrl+c
clipboard
? text == d
move rulrr
state
? endGame == true
key ctrl+c
clipboard
? text == drulrR
state
? log contains "Solution copied: 6 moves, pushes in capitals"
paste
#####
#@$.#
#####

state
? scene == level
? board.1 == "#  @*#"
wait 3
tap btExitEnd
? hit == btExitEnd
wait 3
find gridTitle
? text == Pasted level
quit
