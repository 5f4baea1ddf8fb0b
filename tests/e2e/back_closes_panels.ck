# The Back key closes the panel on top: each skill panel as its cancel button does (never the
# pause panel over it), and on the end-of-stage panel it opens the pause panel over the end panel.
@ --levels $SOURCE/tests/e2e/levels --stage 1
wait 1
tap btBoom
wait 0.6
state
? panels == ["panelYesNo"]
? backAndroid == PlayGameSkill
key back
wait 0.6
state
? panels == []
? backAndroid == Nothing
? items.boom == 3
tap btTele
wait 0.6
key back
wait 0.6
state
? panels == []
? items.tele == 3
tap btHint
wait 0.6
key back
wait 0.6
state
? panels == []
? items.hint == 1
? moves == 0
# With the skill panel gone, Back pauses again, and the next press continues.
key back
wait 0.6
state
? panels == ["panelPause"]
key back
wait 0.2
state
? panels == []
# The end panel: Back brings the pause panel up on top, where a finger reaches it.
move rr
wait 3
state
? panels == ["panelEndGame"]
key back
wait 0.6
state
? backAndroid == PlayGamePause
tap btContinue
? hit == btContinue
state
? panels == ["panelEndGame"]
tap btNext
? hit == btNext
quit
