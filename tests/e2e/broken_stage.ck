# A truncated level file: a clear message and a way back, never a crash; progress untouched.
@ --levels $SOURCE/tests/e2e/levels --stage 3
wait 1
state
? scene == level
? loadError contains "could not"
find btBackToTitle
? active == true
pref _lockStage
? value == 0
tap btBackToTitle
wait 2
state
? scene == title
quit
