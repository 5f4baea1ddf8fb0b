# A pack of the player's own .xsb levels played with taps alone: a tap on the box and one on the
# goal push it there; the result goes to the pack's own saved keys and the main stages' progress
# is left as it was. The second level comes without a solution: the solver works one out in the
# background and the hint plays it. After the last level the grid shows the pack's two stages
# under the pack's name.
@ --levels $SOURCE/tests/e2e/pack --stage 1
wait 1
state
? scene == level
? board.1 == "#@ $ .#"
? target == 3
find stageTitle
? text == Corridor
tap-cell 3 1
? hit == box(Clone)
tap-cell 5 1
? hit == floor_a(Clone)
wait 2
state
? board.1 == "#   @*#"
? moves == 3
? endGame == true
? stars == 3
pref packc66c45fa80aa1d49_lockStage
? value == 1
pref packc66c45fa80aa1d49_starInStage0
? value == 3
pref packc66c45fa80aa1d49_bestMoveInStage0
? value == 3
pref _lockStage
? value == 0
pref _starInStage0
? value == 1
wait 3
tap btNext
wait 2
state
? stage == 1
? board.2 == "# $ #"
settle
tap btHint
wait 1
find textPanelSkill
? text contains solution?
tap btConfirm
wait 8
state
? endGame == true
pref packc66c45fa80aa1d49_lockStage
? value == 2
tap btNext
wait 3
state
? scene == title
find stageTrans/#1
? ok == true
find stageTrans/#2
? ok == false
find gridTitle
? text == pack
quit
