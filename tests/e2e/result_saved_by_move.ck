# The move that completes a stage answers only once the result is saved: an automation run (or a
# crash right after) must never see a finished stage whose stars and best moves are not stored yet.
@ --levels $SOURCE/tests/e2e/levels --stage 1
wait 1
move rr
? moves == 2
pref _starInStage0
? value == 3
pref _bestMoveInStage0
? value == 2
pref _lockStage
? value == 1
quit
