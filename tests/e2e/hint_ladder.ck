# The hint ladder: the next push drawn until the player moves (free, three a visit), a solve from
# where the player stands (one hint item, the moves made kept), and a position that cannot be solved.
@ --stage 1
wait 1
move d
tap btHint
settle
find btHintNext/caption
? text == "Next push (3)"
find btHintHere/caption
? text == "Solve from here"
tap btHintNext
? hit == btHintNext
wait 1
state
? hintNext == 2
? panels == []
? items.hint == 1
find nextPushArrow
? active == true
move u
find nextPushArrow
? ok == false
tap btHint
settle
tap btHintHere
? hit == btHintHere
wait 5
state
? endGame == true
? moves == 5
? items.hint == 0
quit
