// The title scene controller's stage select: the start sequence, the grid of stage icons with
// their locks and stars, the bounce of the newest stage, and the switch between the title
// overlay and the grid.
#include "game/title/play_game.hpp"

#include <algorithm>

#include "engine/core/component_ref.hpp"
#include "engine/runtime/engine.hpp"
#include "engine/tween/ease.hpp"
#include "engine/ui/grid_layout.hpp"
#include "engine/ui/scroll_view.hpp"
#include "game/audio/audio_control.hpp"
#include "game/platform/android_agent.hpp"
#include "game/platform/load_scene.hpp"
#include "game/progress/game_data.hpp"
#include "game/rewards/copied_template.hpp"
#include "game/scene_access.hpp"
#include "game/scene_index.hpp"
#include "game/title/stage_setup.hpp"
#include "game/title/watch_best_offer.hpp"

namespace ck {

namespace {

constexpr const char* kGiftParent = "GiftTrans";
// How far the newest stage's icon hops; y grows downwards, so the hop subtracts it.
constexpr float kHopHeight = 30;

GameData* gameData() {
    return liveInstance(GameData::Instance);
}
AndroidAgent* agent() {
    return liveInstance(AndroidAgent::instance);
}

// Instantiate copies handles as they are; the copy's parts must be its own, not the template's.
void relink(const World& world, StageSetup& setup, ObjectId copy) {
    relinkAllToCopy(world, copy, setup.star);
    setup.textStage = relinkToCopy(world, copy, setup.textStage);
    setup.stars = relinkToCopy(world, copy, setup.stars);
}

// The saved lock value as the grid reads it: a negative value would lock even the first stage.
std::int32_t lockValue(const GameData& data) {
    return std::max(0, data.get(data.lockStage));
}

// One icon per stage this run plays: a pack of five levels shows five.
std::int32_t iconCount(const GameData& data) {
    return std::clamp(data.stageCount, 1, PlayGame::kStageIcons);
}

}  // namespace

void PlayGame::Awake() {
    Instance = this;
}

void PlayGame::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void PlayGame::Start() {
    GameData* data = gameData();
    if (data == nullptr) return;  // nothing to read the saved values from
    data->backAndroid = GameData::BackAndroid::Nothing;
    data->numberStage = -1;
    if (AudioControl* audio = liveInstance(AudioControl::Instance)) audio->SetAudioBG();
    if (data->get(data->title) == 0) scene::setActive(*this, titleGame, false);
    scene::setActive(*this, PanelShop, false);
    scene::setActive(*this, panelSetting, false);
    showSwitches();
    if (!data->stageSetName.empty()) scene::setText(*this, gridTitle, data->stageSetName);
    const std::int32_t coins = data->get(data->gold);
    scene::setNumber(*this, textCoinInShop, coins);
    scene::setNumber(*this, textCointOutShop, coins);
    listStar.clear();
    const std::int32_t icons = iconCount(*data);
    listStar.reserve(static_cast<std::size_t>(icons));
    for (std::int32_t i = 0; i < icons; ++i) listStar.push_back(GameData::stageKey(data->starInStage, i));
    CreatStage();
    SetBtItemInShop();
    const std::int32_t newest = lockValue(*data);
    if (newest < icons) AimationBox(newest);
    holdHopUnderOverlay();
    scrollToStage(std::min(newest, icons - 1));
    data->giftTrans = object().world().find(kGiftParent);
    data->checkGift = false;
}

void PlayGame::CreatStage() {
    GameData* data = gameData();
    World& world = object().world();
    if (data == nullptr || world.get(stageIcon) == nullptr || world.get(stageTrans) == nullptr) return;
    const std::int32_t lock = lockValue(*data);
    const std::int32_t icons = iconCount(*data);
    listStageIcon.clear();
    listStageIcon.reserve(static_cast<std::size_t>(icons));
    for (std::int32_t j = 0; j < icons; ++j) {
        const ObjectId icon = world.instantiate(stageIcon, stageTrans);
        const ObjectId box = scene::child(*this, icon, 0);
        listStageIcon.push_back(box);
        Object* boxObject = world.get(box);
        if (boxObject == nullptr) continue;
        if (auto* setup = boxObject->getComponent<StageSetup>()) {
            relink(world, *setup, icon);
            scene::setNumber(*this, setup->textStage, j + 1);
            // A locked tile shows its padlock instead of its number; only a completed stage
            // shows its stars (ShowStar brings the row back).
            scene::setActive(*this, setup->textStage, j <= lock);
            scene::setActive(*this, setup->stars, false);
        }
        if (Button* button = boxObject->getComponent<Button>()) {
            button->addListener([self = ComponentRef<PlayGame>(this), j] {
                if (PlayGame* title = self.get()) title->SelectStage(j);
            });
            // A completed stage also offers its best run again, by a long press or a right click.
            if (j < lock) {
                button->addLongPressListener([j] {
                    if (WatchBestOffer* offer = liveInstance(WatchBestOffer::Instance)) offer->Offer(j);
                });
            }
        }
        if (j < lock) {
            ShowStar(j);
        } else if (j == lock) {
            scene::setInteractable(*this, box, true);
            scene::setSprite(*this, box, boxOpen);
        }
    }
}

void PlayGame::ShowStar(std::int32_t j) {
    GameData* data = gameData();
    if (data == nullptr || j < 0 || static_cast<std::size_t>(j) >= listStageIcon.size()) return;
    const ObjectId box = listStageIcon[static_cast<std::size_t>(j)];
    scene::setInteractable(*this, box, true);
    scene::setSprite(*this, box, boxDone);
    const Object* boxObject = scene::get(*this, box);
    const StageSetup* setup = boxObject != nullptr ? boxObject->getComponent<StageSetup>() : nullptr;
    if (setup == nullptr) return;
    scene::setActive(*this, setup->stars, true);
    // Star 0 is gold in the template, so n stars show as n gold stars; a saved value beyond the
    // row's pictures shows them all.
    const std::int32_t earned = data->get(listStar[static_cast<std::size_t>(j)]);
    for (std::int32_t i = 1; i < earned && static_cast<std::size_t>(i) < setup->star.size(); ++i)
        scene::setSprite(*this, setup->star[static_cast<std::size_t>(i)], starVang);
}

void PlayGame::AimationBox(std::int32_t j) {
    if (j < 0 || static_cast<std::size_t>(j) >= listStageIcon.size() || scene::calmMotion(*this)) return;
    const ObjectId icon = listStageIcon[static_cast<std::size_t>(j)];
    TweenManager& tweens = engine().tweens();
    World& world = object().world();
    // Each step starts from the icon's place when the step before ends; the chain dies with the
    // icon (a tween on a destroyed object never runs), so it never outlives the scene.
    tweens.scale(icon, {1.1f, 0.8f, 1}, 0.25f)
        .onComplete([&tweens, &world, icon, self = ComponentRef<PlayGame>(this), j] {
            const Vec3 at = world.at(icon).transform.localPosition;
            tweens.scale(icon, {0.8f, 1.1f, 1}, 0.2f).ease(Ease::OutCubic);
            tweens.move(icon, {at.x, at.y - kHopHeight, 1}, 0.2f)
                .onComplete([&tweens, &world, icon, self, j] {
                    const Vec3 high = world.at(icon).transform.localPosition;
                    tweens.scale(icon, {1, 1, 1}, 0.1f);
                    tweens.move(icon, {high.x, high.y + kHopHeight, 1}, 0.1f)
                        .onComplete([&tweens, &world, icon, self, j] {
                            tweens.shakeRotation(icon, 0.2f, 1.5f, 10, 90, true)
                                .onComplete([&world, icon, self, j] {
                                    world.at(icon).transform.localRotation = Quat{};
                                    if (PlayGame* title = self.get()) title->AimationBox(j);
                                });
                        });
                });
        });
}

void PlayGame::SelectStage(std::int32_t k) {
    if (AndroidAgent* bridge = agent()) bridge->hideBanner();
    if (GameData* data = gameData()) data->numberStage = k;
    LoadScenes();
}

void PlayGame::LoadScenes() {
    if (LoadScene* loader = liveInstance(LoadScene::Instance)) {
        loader->LoadAsynScene(*this, scenes::kLevel);
        return;
    }
    // A scene without a loader still goes to the stage, only without the loading screen.
    (void)engine().scenes().loadAsync(scenes::kLevel);
}

void PlayGame::StartGame() {
    closeFoldOut();
    GameData* data = gameData();
    if (data == nullptr) return;
    data->set(data->title, 0);
    scene::setNumber(*this, textCointOutShop, data->get("_gold"));
    scene::setActive(*this, titleGame, false);
    holdHopUnderOverlay();
    if (AndroidAgent* bridge = agent()) bridge->showBanner();
}

void PlayGame::TitleOn() {
    GameData* data = gameData();
    if (data != nullptr) data->DestroyGiff();
    scene::setActive(*this, titleGame, true);
    holdHopUnderOverlay();
    if (data != nullptr) data->set(data->title, 1);
}

void PlayGame::holdHopUnderOverlay() {
    GameData* data = gameData();
    if (data == nullptr) return;
    const auto newest = static_cast<std::size_t>(lockValue(*data));
    if (newest >= listStageIcon.size()) return;
    const Object* overlay = object().world().get(titleGame);
    TweenManager& tweens = engine().tweens();
    if (overlay != nullptr && overlay->activeInHierarchy()) {
        tweens.pause(listStageIcon[newest]);
    } else {
        tweens.play(listStageIcon[newest]);
    }
}

void PlayGame::scrollToStage(std::int32_t j) {
    World& world = object().world();
    Object* content = world.get(stageTrans);
    if (content == nullptr || j < 0) return;
    Object* view = world.get(content->parent());
    auto* scroll = view != nullptr ? view->getComponent<ScrollView>() : nullptr;
    auto* grid = content->getComponent<GridLayout>();
    if (scroll == nullptr || grid == nullptr) return;
    grid->layout();
    // Offsets count from the content's top; the stage's cell centre goes to the view's middle.
    const float fromTop = grid->cellCentre(static_cast<std::size_t>(j)).y + content->size.y * 0.5f;
    scroll->scrollTo(fromTop - view->size.y * 0.5f);
}

}  // namespace ck
