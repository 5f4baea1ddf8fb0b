# A landscape window in a headless run: the canvas follows it, the stage lays out for it, and the
# on-screen controls, the board and the panels work there as in portrait.
@ --levels $SOURCE/tests/e2e/levels --stage 1 --window 1600x900
wait 1
state
? scene == level
? layout == landscape
? canvas.0 == 2276
? canvas.1 == 1280
find btRight
? x > 1517
find boardTouch
? x < 1517
move l
? moves == 1
# two steps up and right, by a tap on the board
tap-cell 2 1
tick 60
state
? moves == 3
tap btPause
wait 1
state
? panels contains panelPause
tap btContinue
wait 1
state
? panels == []
# The hint's playback: a tap on the overlay over the board speeds it up, and says so.
tap btHint
wait 0.6
tap btConfirm
wait 0.5
find textPlaybackSpeed
? text == "Tap to play 4x faster"
tap panelHint
? hit == panelHint
find textPlaybackSpeed
? text == "4x speed - tap for normal"
wait 2
state
? endGame == true
quit
