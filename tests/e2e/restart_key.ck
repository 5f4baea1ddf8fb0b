# R restarts at once only while there is nothing to lose; with moves made the first R shows a
# notice and only a second R within two seconds restarts.
@ --levels $SOURCE/tests/e2e/levels --stage 1
wait 1
find restartNotice
? active == false
key r
find restartNotice
? active == false
move u
key r
state
? moves == 1
find restartNotice
? active == true
find textRestartNotice
? text == "Press R again to restart"
key r
state
? moves == 0
? board.2 == "# @$ .#"
find restartNotice
? active == false
# A second R after the notice has gone asks again.
move u
key r
wait 2.1
find restartNotice
? active == false
key r
state
? moves == 1
find restartNotice
? active == true
wait 0.5
key r
state
? moves == 0
quit
