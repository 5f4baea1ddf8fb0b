// The saved-data service's per-frame work: the gift timer and the Back key with its table of
// actions by Back-key state, and the quit request from the title overlay.
#include <array>
#include <cstddef>

#include "engine/core/component_ref.hpp"
#include "engine/runtime/engine.hpp"
#include "engine/ui/input_event.hpp"
#include "game/audio/audio_control.hpp"
#include "game/help/help_panel.hpp"
#include "game/level_scene/game_control.hpp"
#include "game/level_scene/game_manager.hpp"
#include "game/progress/display_settings.hpp"
#include "game/progress/game_data.hpp"
#include "game/rewards/free_gem_control.hpp"
#include "game/rewards/gift_control.hpp"
#include "game/scene_access.hpp"
#include "game/title/game_rate.hpp"
#include "game/title/play_game.hpp"
#include "game/title/watch_best_offer.hpp"

namespace ck {

namespace {

using State = GameData::BackAndroid;

constexpr const char* kGiftObject = "giftbox(Clone)";

PlayGame* titleScene() {
    return liveInstance(PlayGame::Instance);
}
GameManager* levelScene() {
    return liveInstance(GameManager::Instance);
}

// What became of a Back action.
enum class Outcome : std::uint8_t {
    Done,
    KeepLatch,  // the pause panel is popping open; its pop-up clears the latch
    Gone,       // the panel's controller no longer lives, so neither does the panel
};

// When the latch is cleared relative to the action, as each state's action was laid down.
enum class Latch : std::uint8_t { ClearFirst, ClearAfter };

struct BackRow {
    State state;
    Latch latch;
    Outcome (*action)(GameData&);
};

// Runs method on the live controller, or reports its panel gone.
template <class T, class Method>
Outcome on(T* controller, Method method) {
    if (controller == nullptr) return Outcome::Gone;
    (controller->*method)();
    return Outcome::Done;
}

Outcome closeTitleShop(GameData&) {
    return on(titleScene(), &PlayGame::OutShop);
}
Outcome closeTitleSetting(GameData&) {
    return on(titleScene(), &PlayGame::ClosePanelSetting);
}
Outcome closeQuitPanel(GameData&) {
    return on(titleScene(), &PlayGame::QuitNo);
}
Outcome closePause(GameData&) {
    return on(levelScene(), &GameManager::Countinue);
}
Outcome closeLevelShop(GameData&) {
    return on(levelScene(), &GameManager::OutShop);
}
Outcome closeHelp(GameData&) {
    return on(liveInstance(HelpPanel::Instance), &HelpPanel::Close);
}
Outcome cancelSkill(GameData&) {
    return on(liveInstance(GameControl::Instance), &GameControl::ButtonNoSKill);
}
Outcome ignore(GameData&) {
    return Outcome::Done;
}

Outcome closeRate(GameData& data) {
    PlayGame* title = titleScene();
    Object* panel = title != nullptr ? data.object().world().get(title->panelRate) : nullptr;
    return on(panel != nullptr ? panel->getComponent<GameRate>() : nullptr, &GameRate::Later);
}

Outcome takeFreeGold(GameData&) {
    return on(liveInstance(FreeGemControl::Instance), &FreeGemControl::Get);
}
Outcome takeFreeGoldX3(GameData&) {
    return on(liveInstance(FreeGemControl::Instance), &FreeGemControl::GetX3);
}

GiftControl* giftBox(GameData& data) {
    World& world = data.object().world();
    Object* gift = world.get(world.find(kGiftObject));
    return gift != nullptr ? gift->getComponent<GiftControl>() : nullptr;
}

Outcome takeGift(GameData& data) {
    return on(giftBox(data), &GiftControl::Get);
}
Outcome takeGiftX3(GameData& data) {
    return on(giftBox(data), &GiftControl::X3);
}

// No panel open: ask to quit on the title overlay, pause in a stage, back to the title overlay
// from the stage grid.
Outcome nothingOpen(GameData& data) {
    if (data.get(data.title) != 0) {
        data.ShowPanelQuit();
        return Outcome::Done;
    }
    if (data.numberStage >= 0) {
        GameManager* level = levelScene();
        if (level == nullptr) return Outcome::Gone;
        level->PauseGameAds();
        return Outcome::KeepLatch;
    }
    return on(titleScene(), &PlayGame::TitleOn);
}

// Indexed by state value.
Outcome closeWatchBest(GameData&) {
    return on(liveInstance(WatchBestOffer::Instance), &WatchBestOffer::Close);
}

constexpr std::array<BackRow, 15> kBackTable{{
    {State::TitleShop, Latch::ClearFirst, closeTitleShop},
    {State::TitleRate, Latch::ClearFirst, closeRate},
    {State::TitleGetx3, Latch::ClearAfter, takeFreeGoldX3},
    {State::TitleGet, Latch::ClearAfter, takeFreeGold},
    {State::StartGameSetting, Latch::ClearFirst, closeTitleSetting},
    {State::PlayGamePause, Latch::ClearFirst, closePause},
    {State::PlayGameShop, Latch::ClearFirst, closeLevelShop},
    {State::GiftGet, Latch::ClearFirst, takeGift},
    {State::GiftGetx3, Latch::ClearFirst, takeGiftX3},
    {State::Nothing, Latch::ClearAfter, nothingOpen},
    {State::TitleQuit, Latch::ClearAfter, closeQuitPanel},
    {State::DoneCare, Latch::ClearFirst, ignore},
    {State::Help, Latch::ClearFirst, closeHelp},
    {State::PlayGameSkill, Latch::ClearFirst, cancelSkill},
    {State::WatchBest, Latch::ClearFirst, closeWatchBest},
}};

constexpr bool tableInStateOrder() {
    for (std::size_t i = 0; i < kBackTable.size(); ++i) {
        if (static_cast<std::size_t>(kBackTable[i].state) != i) return false;
    }
    return true;
}
static_assert(tableInStateOrder(), "the Back table is indexed by state value");

}  // namespace

void GameData::Update() {
    SetGift();
    BtBack();
    followSystemMotionWish();
    // Whatever wrote them (a switch, the console), the display switches are in effect this frame.
    applyDisplaySettings(*this, engine());
}

void GameData::BtBack() {
    // A pause pop that can no longer finish would otherwise hold the latch for the rest of the run.
    if (isBack && latchPop_ && !engine().tweens().isTweening(latchPop_)) {
        isBack = false;
        latchPop_ = {};
    }
    if (!engine().input().keyDown(key::kBack) || isBack) return;
    isBack = true;
    Back();
}

void GameData::SetBack() {
    Back();
}

void GameData::Back() {
    const auto index = static_cast<std::size_t>(backAndroid);
    if (index >= kBackTable.size()) {
        // Not a state any panel sets: nothing to close, and the key must keep working.
        isBack = false;
        return;
    }
    const BackRow& row = kBackTable[index];
    if (row.latch == Latch::ClearFirst) isBack = false;
    switch (row.action(*this)) {
        case Outcome::Done:
            isBack = false;
            break;
        case Outcome::KeepLatch:
            if (GameManager* level = levelScene()) latchPop_ = scene::child(*this, level->panelPause, 0);
            break;
        case Outcome::Gone:
            backAndroid = BackAndroid::Nothing;
            isBack = false;
            break;
    }
}

void GameData::ShowPanelQuit() {
    isBack = false;
    PlayGame* menu = titleScene();
    // Before the title scene exists (the boot screen) there is no panel to ask with.
    if (menu == nullptr) return;
    // A scene built without a rate panel asks to quit instead of swallowing the request.
    if (get(isRate) != 1 && object().world().get(menu->panelRate) != nullptr) {
        checkRateQuit += 1;
        if (checkRateQuit == 2) {
            menu->PopUpPanel(menu->panelRate);
            backAndroid = BackAndroid::TitleRate;
            return;
        }
    }
    backAndroid = BackAndroid::TitleQuit;
    scene::setActive(*this, menu->PanelQuit, true);
}

void GameData::QuitGame() {
    engine().requestQuit();
}

void GameData::SetGift() {
    const double now = engine().time().time;
    if (now - timeGift <= kGiftPeriod || get(title) != 0) return;
    timeGift = now;
    World& world = object().world();
    const Object* parent = world.get(giftTrans);
    if (parent == nullptr || parent->destroyed() || checkGift || world.get(gift) == nullptr) return;
    giftClone = world.instantiate(gift, giftTrans);
    if (AudioControl* audio = liveInstance(AudioControl::Instance))
        audio->SetAudioGift(audio->gift_appear, 1, false);
}

void GameData::DestroyGiff() {
    checkGift = false;
    timeGift = engine().time().time;
    object().world().destroy(giftClone);
}

}  // namespace ck
