# Every console command once, on the boot screen; a bad line answers ok:false and the run goes on.
tick 30
? ok == true
? time > 0.49
wait 0.5
? time > 0.99
state
? scene == boot
? board == null
? panels == []
bogus command
? ok == false
? error contains unknown
tick many
? ok == false
find GameData
? ok == true
? path == GameData
find no-such-object
? ok == false
objects
? ok == true
pref _gold
? value == 100
set-pref _gold 250
? value == 250
pref _gold
? value == 250
message AndroidAgent onCloseRewardedVideo
? ok == true
? handled == true
message nobody nothing
? handled == false
tap no-such-control
? ok == false
tap-cell 1 1
? ok == false
move lr
? ok == false
key back
? ok == true
screenshot $DATA/boot.png
? ok == true
screenshot /nonexistent-folder/x.png
? ok == false
quit
? ok == true
