// The upgrade celebration panel, on the root of each copy of its template. Child 1 of the root
// jumps into place and child 0 of that child spins.
//
// When the copy starts it remembers the Back-key state and sets DoneCare (the Back key does
// nothing while the panel shows), then plays its sequence:
//   spin child 1/#0 one full turn and jump child 1 to (0, 0, 0) (3 hops, 0.5 s) ->
//   stretch topTextRed and bone out in X (0.5 s) -> flip bone four times about its horizontal
//   axis, show rock and grow it in Y (0.3 s) -> btGreat takes presses; 3 s later btX shows.
// Great() or X() restore the remembered Back-key state and destroy the panel (once).
#pragma once

#include <string_view>

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "game/progress/game_data.hpp"

namespace ck {

class UpgradeControl : public ComponentOf<UpgradeControl> {
public:
    GameData::BackAndroid b = GameData::BackAndroid::Nothing;
    ObjectId bone, topTextRed, rock;
    ObjectId btGreat;  // confirm button; takes no presses until the sequence ends
    ObjectId btX;      // close button; shown 3 s after the sequence ends

    static constexpr float kCloseDelay = 3.0f;

    void Awake() override;
    void Start() override;
    bool call(std::string_view method, std::string_view argument) override;

    void X();
    void Great();
    void AudioClick();
    void ActiveBtx();
    void AnimationUpgrade();

private:
    void close();
};

}  // namespace ck
