// Keyboard scrolling of the stage grid, on the grid's ScrollView object: Page Up / Page Down
// glide by pageFraction of the view, Up / Down by one wheel step, Home / End to the top and the
// bottom. A held arrow or page key repeats after kRepeatDelay, every kRepeatInterval.
//
// The keys act only while the grid could be touched: the topmost pointer target at the view's
// centre must be the view or inside it, so the title overlay, an open panel or the loading
// screen stops them as it stops a finger. Frames without one of these keys cost a few lookups.
//
// Enter presses the main button of whichever of the title scene's panels is on top, the title
// overlay's play button included (kEnterButtons, see game/input/main_button.hpp).
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "engine/core/component.hpp"

namespace ck {

class ScrollView;

class StageGridKeys : public ComponentOf<StageGridKeys> {
public:
    static constexpr float kRepeatDelay = 0.35f;
    static constexpr float kRepeatInterval = 0.08f;

    // Quit panel, title overlay, shop, settings panel, help panel, upgrade panel.
    // The last two: the best-run panel's watch, or its close while there is no run to watch.
    static constexpr std::array<std::string_view, 14> kEnterButtons{
        "btQuitNo",      "btPlay",          "btCloseShop", "btCloseSetting", "btHelpClose", "btUpgradeGreat",
        "btFreeGoldGet", "btFreeGoldGetX3", "btGiftGet",   "btVideoGiftGet", "btWheelGet",  "btGiftGetX3",
        "btWatchBest",   "btCloseWatchBest"};

    float pageFraction = 0.9f;

    void Update() override;

private:
    enum class Move : std::uint8_t { PageUp, PageDown, LineUp, LineDown, Top, Bottom };
    struct Binding {
        int key;
        Move move;
        bool repeats;
    };

    [[nodiscard]] bool gridReachable() const;
    void apply(ScrollView& view, Move move) const;

    std::array<float, 6> heldFor_{};  // seconds each binding's key has been held
};

}  // namespace ck
