# The best run of a stage is saved only when the player beats their own best, the end panel says by
# how much, and the run plays again from the end panel and from the stage grid (a long press on the
# completed stage), with a skip to the solved board.
@ --stage 1
wait 1
move dudru
? moves == 5
wait 3
state
? bestRun == "dudrU"
find textBestNews
? text == "First solve, 2 moves over the target"
# Watched and skipped, the run is what Ctrl+C on the end panel copies, not the stage's own solution.
tap btWatchBest
tick 2
tap btSkipReplay
wait 3
key ctrl+c
clipboard
? text == "dudrU"
tap btReplayEnd
wait 1
move dru
wait 3
state
? bestRun == "drU"
find textBestNews
? text == "New best: 2 moves fewer than 5, right on the target"
# A longer run afterwards leaves the saved one alone.
tap btReplayEnd
wait 1
move dududru
wait 3
state
? bestRun == "drU"
tap btWatchBest
tick 2
state
? playback == bestRun
? moves == 0
find btSkipReplay
? active == true
find textPlaybackSpeed
? text == "2x speed - tap for 8x"
tap btSkipReplay
state
? endGame == true
? moves == 3
? board == ["####-", "# *##", "# @ #", "#  ##", "####-"]
wait 3
state
? panels == ["panelEndGame"]
find textBestNews
? text == "Your best run: 3 moves"
pref _bestMoveInStage0
? value == 3
tap btExitEnd
wait 4
down stageTrans/#0/tile
tick 40
up stageTrans/#0/tile
wait 1
state
? scene == title
? backAndroid == WatchBest
find textWatchRun
? text == "Your best run: 3 moves"
key back
tick 2
state
? backAndroid == Nothing
? panels == []
down stageTrans/#0/tile
tick 40
up stageTrans/#0/tile
wait 1
# Enter presses the panel's main button, as on every panel.
key enter
wait 3
state
? scene == level
? playback == bestRun
? stage == 0
quit
