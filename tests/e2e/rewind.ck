# A push that loses the stage: the banner says so, and the rewind takes back exactly the steps since
# the last position that could still be solved, through undo (moves and redo follow). With the check
# switched off nothing is asked.
@ --stage 1
wait 1
move du
state
? solvable == true
move r
settle
state
? solvable == false
? board.2 == "# @$#"
find textUnsolvable
? active == true
? text == "This can't be solved any more"
tap btRewind
? hit == btRewind
wait 1
settle
state
? solvable == true
? moves == 2
? pushes == 0
? redo == 1
? board.1 == "# .##"
? board.2 == "#@$ #"
find btRewind
? active == false
set-pref deadlockCheck1 0
move r
settle
state
? solvable == null
find btRewind
? active == false
quit
