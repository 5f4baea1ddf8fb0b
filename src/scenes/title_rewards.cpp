// The title scene's settings fold-out, rate panel, free gold and upgrade panel.
//
// On the title overlay (titleGame), bottom left: the settings fold-out btSettings (its icon
// InBtSetting turns, the background BgEffect fills upwards, then the switch group btAudio shows
// btFoldMusic and btFoldSound); bottom right: btFreeGold (free gold for a video) and btUpgrade
// (the debug control that opens the upgrade panel under upgradeTrans; hidden unless the
// environment sets CRATEKEEPER_DEBUG=1).
// The rate panel panelRate: btRateStar1 .. btRateStar5, btRateNow (rate), btRateLater, and the
// pages btTerms and btPrivacy.
#include <array>
#include <cstdlib>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component_ref.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "game/audio/audio_control.hpp"
#include "game/audio/effect_setting.hpp"
#include "game/debug/debug_test.hpp"
#include "game/rewards/free_gem_control.hpp"
#include "game/title/game_rate.hpp"
#include "game/title/play_game.hpp"
#include "scenes/reward_panels.hpp"
#include "scenes/scenes.hpp"
#include "scenes/ui_kit.hpp"

namespace ck::scenes {

namespace {

constexpr Vec2 kCentre = kDesignCanvas * 0.5f;
// Tall enough for its four rows in the well: the prompt, the stars, the answers, the pages.
constexpr Vec2 kRateWindow{600, 620};
constexpr Vec2 kRatePrompt{520, 44};
constexpr Vec2 kRateStar{84, 84};
constexpr Vec2 kRateAnswer{240, 80};
constexpr Vec2 kRatePage{210, 66};
// Corner controls of the title overlay, in its own units (its centre is the canvas centre).
constexpr Vec2 kSettingsAt{-284, 552};
constexpr Vec2 kFreeGoldAt{284, 552};
constexpr Vec2 kUpgradeAt{284, 436};
constexpr float kCornerButton = 96;
// The overlay's bottom corners, for its corner controls on a canvas of any shape.
constexpr Anchor kBottomLeft{{0.5f, 0.5f}, {0, 1}};
constexpr Anchor kBottomRight{{0.5f, 0.5f}, {1, 1}};
constexpr float kFoldHeight = 348;

bool debugControlsWanted() {
    const char* value = std::getenv("CRATEKEEPER_DEBUG");
    return value != nullptr && std::string_view(value) == "1";
}

// The click sound first, then the action, on a component that is still there.
template <class T>
std::function<void()> clicked(T& target, void (T::*action)()) {
    return [ref = ComponentRef<T>(&target), action] {
        T* live = ref.get();
        if (live == nullptr) return;
        if (AudioControl* audio = liveInstance(AudioControl::Instance)) audio->AudioClick();
        (live->*action)();
    };
}

void outline(World& world, ObjectId label) {
    world.at(label).getComponent<Text>()->outlineColor = ui::kTextDark;
}

// The icon picture of an icon button, renamed so testers can find it.
ObjectId iconOf(World& world, ObjectId button, std::string name) {
    const ObjectId icon = world.findChild(button, "icon");
    world.at(icon).name = std::move(name);
    return icon;
}

void buildSettingsFold(World& world, ObjectId overlay) {
    const ObjectId holder = world.create("EffectSetting", overlay);
    EffectSetting& fold = world.at(holder).addComponent<EffectSetting>();
    fold.musicSprite = {"icon_music_off", "icon_music"};
    fold.soundSprite = {"icon_sound_off", "icon_sound"};
    fold.spriteBg = {"fold_bg_off", "fold_bg_music", "fold_bg_sound", "fold_bg_all"};

    // The background grows up out of the button, so it is drawn first and ends behind it.
    const Vec2 bgAt{kSettingsAt.x, kSettingsAt.y - kFoldHeight * 0.5f + kCornerButton * 0.25f};
    fold.BgEffect =
        ui::image(world, overlay, "BgEffect", fold.spriteBg[3], {bgAt, {kCornerButton + 12, kFoldHeight}});
    Image& bg = *world.at(fold.BgEffect).getComponent<Image>();
    bg.fillMethod = FillMethod::Vertical;
    bg.fillAmount = 0;
    ui::pin(world, fold.BgEffect, kBottomLeft);

    const ObjectId button =
        ui::iconButton(world, overlay, "btSettings", "icon_settings",
                       {kSettingsAt, {kCornerButton, kCornerButton}}, clicked(fold, &EffectSetting::Effect));
    fold.InBtSetting = iconOf(world, button, "InBtSetting");
    ui::pin(world, button, kBottomLeft);

    fold.btAudio = world.create("btAudio", overlay);
    ui::pin(world, fold.btAudio, kBottomLeft);
    const ObjectId music = ui::iconButton(world, fold.btAudio, "btFoldMusic", fold.musicSprite[1],
                                          {{kSettingsAt.x, kSettingsAt.y - 118}, {84, 84}},
                                          clicked(fold, &EffectSetting::BtMusic));
    const ObjectId sound = ui::iconButton(world, fold.btAudio, "btFoldSound", fold.soundSprite[1],
                                          {{kSettingsAt.x, kSettingsAt.y - 222}, {84, 84}},
                                          clicked(fold, &EffectSetting::BtSound));
    fold.musicBt = iconOf(world, music, "foldMusicIcon");
    fold.soudBt = iconOf(world, sound, "foldSoundIcon");
    world.at(fold.btAudio).setActive(false);
}

void buildRatePanel(World& world, ObjectId canvas, PlayGame& title, Share& share) {
    const ui::Panel panel =
        ui::panel(world, canvas, "panelRate", "Enjoying the game?", {{0, 0}, kRateWindow}, true);
    title.panelRate = panel.root;
    GameRate& rate = world.at(panel.root).addComponent<GameRate>();
    const ObjectId c = panel.content;
    constexpr std::array<float, 4> kRows{kRatePrompt.y, kRateStar.y, kRateAnswer.y, kRatePage.y};
    const std::vector<float> y = ui::wellRows(panel, kRows);
    ui::label(world, c, "rateText", "Tell us with a few stars", {{0, y[0]}, kRatePrompt}, 32, ui::kTextLight);
    for (std::size_t k = 0; k < rate.btStar.size(); ++k) {
        const auto index = static_cast<std::int32_t>(k);
        rate.btStar[k] = ui::button(world, c, "btRateStar" + std::to_string(k + 1), rate.starDark,
                                    {{-200.0f + 100.0f * static_cast<float>(k), y[1]}, kRateStar},
                                    [ref = ComponentRef<GameRate>(&rate), index] {
                                        if (GameRate* live = ref.get()) live->ControlStar(index);
                                    });
    }
    ui::captionButton(world, c, "btRateNow", "Rate", {{-140, y[2]}, kRateAnswer}, true,
                      clicked(rate, &GameRate::RateLink));
    ui::captionButton(world, c, "btRateLater", "Later", {{140, y[2]}, kRateAnswer}, false,
                      clicked(rate, &GameRate::Later));
    ui::captionButton(world, c, "btTerms", "Terms", {{-120, y[3]}, kRatePage}, false,
                      clicked(share, &Share::showUser));
    ui::captionButton(world, c, "btPrivacy", "Privacy", {{120, y[3]}, kRatePage}, false,
                      clicked(share, &Share::showPolicy));
}

void buildCornerRewards(World& world, ObjectId canvas, ObjectId overlay) {
    FreeGemControl& free = buildFreeGold(world, canvas);
    const ObjectId freeGold =
        ui::iconButton(world, overlay, "btFreeGold", "coin", {kFreeGoldAt, {kCornerButton, kCornerButton}},
                       clicked(free, &FreeGemControl::OnClick));
    ui::image(world, freeGold, "video", "icon_video", {{28, 28}, {40, 40}});
    ui::pin(world, freeGold, kBottomRight);
    const ObjectId caption = ui::label(world, overlay, "freeGoldCaption", "Free",
                                       {{kFreeGoldAt.x, kFreeGoldAt.y + 60}, {120, 34}}, 26, ui::kTextLight);
    outline(world, caption);
    ui::pin(world, caption, kBottomRight);

    const ObjectId opener = world.create("DebugTest", canvas);
    Test& debug = world.at(opener).addComponent<Test>();
    debug.upgrade = buildUpgradeTemplate(world);
    const ObjectId upgrade = ui::iconButton(world, overlay, "btUpgrade", "icon_star", {kUpgradeAt, {84, 84}},
                                            [ref = ComponentRef<Test>(&debug)] {
                                                if (Test* live = ref.get()) (void)live->bt();
                                            });
    // A debug control: to a player a star on the title reads as a real feature that does nothing
    // useful, so it shows only on request.
    world.at(upgrade).setActive(debugControlsWanted());
    ui::pin(world, upgrade, kBottomRight);
    const ObjectId upgradeTrans = world.create("upgradeTrans", canvas);
    world.at(upgradeTrans).transform.localPosition = {kCentre.x, kCentre.y, 0};
    ui::pin(world, upgradeTrans, ui::kPinCentre);
}

}  // namespace

void buildTitleRewards(World& world, ObjectId canvas, PlayGame& title) {
    // Without the overlay (a scene that has none) the corner controls go on the canvas centre.
    ObjectId overlay = title.titleGame;
    if (world.get(overlay) == nullptr) {
        overlay = world.create("titleRewards", canvas);
        world.at(overlay).transform.localPosition = {kCentre.x, kCentre.y, 0};
        ui::pin(world, overlay, ui::kPinCentre);
    }
    Share& share = world.at(world.create("Share", canvas)).addComponent<Share>();
    buildSettingsFold(world, overlay);
    buildCornerRewards(world, canvas, overlay);
    buildRatePanel(world, canvas, title, share);
}

}  // namespace ck::scenes
