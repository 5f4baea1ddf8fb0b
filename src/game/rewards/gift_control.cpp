#include "game/rewards/gift_control.hpp"

#include <array>
#include <limits>
#include <optional>
#include <vector>

#include "engine/audio/audio_source.hpp"
#include "engine/runtime/engine.hpp"
#include "engine/tween/calm_motion.hpp"
#include "game/audio/audio_control.hpp"
#include "game/progress/game_data.hpp"
#include "game/rewards/copied_template.hpp"
#include "game/rewards/gift_spot.hpp"
#include "game/rewards/reward_sound.hpp"
#include "game/rewards/rewarded_video.hpp"
#include "game/rewards/saved_gold.hpp"
#include "game/scene_access.hpp"

namespace ck {

namespace {

constexpr std::size_t kRewardSound = 0;
constexpr std::size_t kTickSound = 1;
// How far the box hops; y grows downwards, so the hop subtracts it.
constexpr float kHopHeight = 30;
// How far past its own half size the moving box reaches: the opening shake turns it up to 20
// degrees (cos 20 + sin 20 = 1.28), more than the bounce's 1.1 stretch or its 3 degree shake.
constexpr float kReach = 1.29f;
// Where the box first looks for a place, as offsets from its parent (the canvas centre).
constexpr Area kMiddle{{-260, -500}, {250, 490}};
// Candidate places lie on a grid this many design units apart (at full size).
constexpr float kSpotStep = 10;
// A pointer target larger than this share of the canvas is a surface under everything (a panel's
// backdrop, the board's touch area, the stage grid's scroll view), not something to keep clear.
constexpr float kSurfaceShare = 0.25f;

// What the moving box can cover at `scale`, around its holder's place: shaken, stretched, and
// raised by the hop.
Area boxFootprint(Vec2 size, float scale) {
    const Vec2 half = size * (0.5f * kReach * scale);
    return {{-half.x, -half.y - kHopHeight * scale}, {half.x, half.y}};
}

// The design canvas the gift shows on: the size of the root it hangs under, spanning from the
// root's origin. None when the gift hangs under no sized root (then only the middle is used).
std::optional<Area> canvasArea(const World& world, ObjectId from) {
    const Object* at = world.get(from);
    while (at != nullptr && world.get(at->parent()) != nullptr) at = world.get(at->parent());
    if (at == nullptr || at->size.x <= 0 || at->size.y <= 0) return std::nullopt;
    const Vec2 origin = world.worldPosition(at->id());
    return Area{origin, origin + at->size};
}

GameData* gameData() {
    return liveInstance(GameData::Instance);
}

}  // namespace

void GiftControl::Awake() {
    const World& world = object().world();
    const ObjectId self = objectId();
    for (ObjectId* id : {&giftBox, &giftBoxtrans, &effectStar, &PanelX3, &textX3, &btSpin, &btLater, &btX,
                         &btX3, &arrow, &loadingGift, &loadingX3, &overlay})
        *id = relinkToCopy(world, self, *id);
    relinkAllToCopy(world, self, panelSelect);
    relinkAllToCopy(world, self, textCoin);
    relinkAllToCopy(world, self, arrowPos);
    relinkAllToCopy(world, self, boxPanel2);
    for (Control& control : controls) {
        control.button = relinkToCopy(world, self, control.button);
        wireButton(*this, control.button, control.operation);
    }
}

void GiftControl::Start() {
    RandomBoxGift();
    audioReward.clear();
    for (const auto& component : object().components()) {
        if (auto* source = dynamic_cast<AudioSource*>(component.get())) audioReward.emplace_back(source);
    }
    engine().scheduler().invoke(*this, "DesTroyGift", kLifeSeconds);
    const World& world = object().world();
    textCoint = world.find("CoinOutShop");
    textCoint1 = world.find("CoinInShop");
    AnimatonBoxFirt(giftBox);
}

void GiftControl::OnDestroy() {
    // A wheel that goes with its scene mid-spin must not leave the Back key doing nothing.
    if (!spinning_) return;
    if (GameData* data = gameData(); data != nullptr && data->backAndroid == GameData::BackAndroid::DoneCare)
        data->backAndroid = GameData::BackAndroid::Nothing;
}

bool GiftControl::call(std::string_view method, std::string_view argument) {
    (void)argument;
    if (method == "DesTroyGift") {
        DesTroyGift();
        return true;
    }
    if (method == "Hide") {
        Hide();
        return true;
    }
    return false;
}

void GiftControl::RandomBoxGift() {
    Object* holder = scene::get(*this, giftBoxtrans);
    const Object* box = scene::get(*this, giftBox);
    if (holder == nullptr || box == nullptr) return;
    World& world = object().world();
    const Affine2 toWorld = world.worldMatrix(holder->parent());
    const std::optional<Area> canvas = canvasArea(world, objectId());

    // Around the middle first, then anywhere on the canvas, then smaller: the first place that
    // covers nothing a finger could mean to touch wins.
    struct Tier {
        bool wholeCanvas;
        float scale;
    };
    constexpr std::array<Tier, 4> kTiers{{{false, 1}, {true, 1}, {true, 0.75f}, {true, 0.5f}}};
    const Area middle{toWorld.apply(kMiddle.min), toWorld.apply(kMiddle.max)};
    const Area within = canvas.value_or(Area{middle.min - box->size * 2, middle.max + box->size * 2});
    const float largest =
        canvas ? kSurfaceShare * canvas->width() * canvas->height() : std::numeric_limits<float>::max();
    const std::vector<Area> keepClear = touchTargets(world, objectId(), within, largest);
    Random& random = engine().random();
    std::optional<Spot> spot;
    float scale = 1;
    for (const Tier& tier : kTiers) {
        if (tier.wholeCanvas && !canvas) break;
        const Area footprint = boxFootprint(box->size, tier.scale);
        const Area centres =
            tier.wholeCanvas ? Area{canvas->min - footprint.min, canvas->max - footprint.max} : middle;
        const std::optional<Spot> found =
            chooseSpot(centres, kSpotStep * tier.scale, footprint, keepClear, random);
        if (!found) continue;
        // Where nothing is clear, the last tier's least covered place is the best there is.
        spot = found;
        scale = tier.scale;
        if (found->clear) break;
    }
    if (!spot) return;
    const Vec2 local = toWorld.inverse().apply(spot->centre);
    holder->transform.localPosition = {local.x, local.y, 0};
    holder->transform.localScale = {scale, scale, 1};
}

void GiftControl::AnimatonBoxFirt(ObjectId t) {
    engine().tweens().shakeRotation(t, 1.0f, 20, 50, 90, true).onComplete([this, t] {
        if (Object* box = scene::get(*this, t)) box->transform.localRotation = {};
        AimationGift(t);
    });
}

void GiftControl::AimationGift(ObjectId t) {
    if (scene::calmMotion(*this)) return;
    // Each step chains from the tween named for it; the tweens act on t, a part of this gift,
    // so they die with the gift and `this` is never called after it is gone.
    TweenManager& tweens = engine().tweens();
    tweens.scale(t, Vec3{1.1f, 0.8f, 1}, 0.25f).onComplete([this, t] {
        Object* box = scene::get(*this, t);
        if (box == nullptr) return;
        TweenManager& tw = engine().tweens();
        const Vec3 at = box->transform.localPosition;
        tw.scale(t, Vec3{0.8f, 1.1f, 1}, 0.2f).ease(Ease::OutCubic);
        tw.move(t, {at.x, at.y - kHopHeight, 0}, 0.2f).onComplete([this, t] {
            Object* up = scene::get(*this, t);
            if (up == nullptr) return;
            TweenManager& tw2 = engine().tweens();
            const Vec3 high = up->transform.localPosition;
            tw2.scale(t, Vec3{1, 1, 1}, 0.1f);
            tw2.move(t, {high.x, high.y + kHopHeight, 0}, 0.1f).onComplete([this, t] {
                engine().tweens().shakeRotation(t, 0.2f, 3, 10, 90, true).onComplete([this, t] {
                    if (Object* back = scene::get(*this, t)) back->transform.localRotation = {};
                    AimationGift(t);
                });
            });
        });
    });
}

void GiftControl::AnimatonBoxHalo(ObjectId t) {
    if (scene::calmMotion(*this)) return;
    engine().tweens().shakeRotation(t, 1.0f, 10, 20, 180, true).onComplete([this, t] {
        if (Object* box = scene::get(*this, t)) box->transform.localRotation = {};
        AnimatonBoxHalo(t);
    });
}

void GiftControl::DesTroyGift() {
    if (select == -1) object().world().destroy(objectId());
}

void GiftControl::ClickGift() {
    if (!click || ended()) return;
    click = false;
    engine().tweens().kill(giftBox);
    scene::setActive(*this, giftBox, false);
    select = engine().random().range(0, 3);
    if (GameData* data = gameData()) data->checkGift = true;
    switch (select) {
        case 0:
            Select();
            break;
        case 1:
            // Shown before asking: the answer may come inside the request and take it away again.
            LOadingGift();
            requestRewardedVideo(*this, &GiftControl::CloseVideo, &GiftControl::videoFailed);
            break;
        default:
            scene::setActive(*this, panelSelect[2], true);
            break;
    }
}

void GiftControl::Select() {
    if (select < 0 || select > 2) return;
    if (GameData* data = gameData()) data->backAndroid = GameData::BackAndroid::GiftGet;
    const auto shown = static_cast<std::size_t>(select);
    scene::setActive(*this, panelSelect[shown], true);
    if (select != 2) scene::setActive(*this, effectStar, true);
    const int r = engine().random().range(0, 4);
    coin += coinNumber[static_cast<std::size_t>(r)];
    if (shown < textCoin.size()) scene::setNumber(*this, textCoin[shown], coin);
    playSound(kRewardSound);
}

void GiftControl::Get() {
    take(1);
}

void GiftControl::X3() {
    take(3);
}

void GiftControl::take(std::int32_t times) {
    // The Back key and a button can both land in one frame, before the destroy is swept: the
    // gift pays once.
    if (ended()) return;
    if (GameData* data = gameData()) {
        data->backAndroid = GameData::BackAndroid::Nothing;
        const std::int32_t gold = addSavedGold(*data, std::int64_t{coin} * times);
        scene::setNumber(*this, textCoint, gold);
        scene::setNumber(*this, textCoint1, gold);
    }
    endGift();
}

void GiftControl::NoWait() {
    if (ended()) return;
    endGift();
}

void GiftControl::endGift() {
    if (GameData* data = gameData()) {
        data->checkGift = false;
        data->timeGift = engine().time().time;
    }
    object().world().destroy(objectId());
}

bool GiftControl::ended() const {
    return object().destroyed();
}

void GiftControl::GetX3() {
    if (!x3) return;
    x3 = false;
    LoadingX3();
    requestRewardedVideo(*this, &GiftControl::CloseX3, &GiftControl::x3VideoFailed);
}

void GiftControl::X3panel() {
    if (select < 0 || select > 2) return;
    if (GameData* data = gameData()) data->backAndroid = GameData::BackAndroid::GiftGetx3;
    scene::setNumber(*this, textX3, std::int64_t{coin} * 3);
    scene::setActive(*this, panelSelect[static_cast<std::size_t>(select)], false);
    scene::setActive(*this, PanelX3, true);
    if (select == 2) scene::setActive(*this, effectStar, true);
    playSound(kRewardSound);
}

void GiftControl::Spin() {
    if (checkSpin) return;
    checkSpin = true;
    LoadingX3();
    requestRewardedVideo(*this, &GiftControl::CloseSpin, &GiftControl::spinVideoFailed);
}

void GiftControl::CloseVideo() {
    LoadingOFF();
    Select();
}

void GiftControl::CloseX3() {
    LoadingOFF();
    X3panel();
}

void GiftControl::CloseSpin() {
    LoadingOFF();
    SpinLogic();
}

void GiftControl::SpinLogic() {
    Random& random = engine().random();
    const float timeNext = random.range(0.005f, 0.015f);
    const float timeDelay = random.range(0.01f, 0.02f);
    // A paid spin must not be thrown away by the Back key while the wheel turns.
    if (GameData* data = gameData()) data->backAndroid = GameData::BackAndroid::DoneCare;
    spinning_ = true;
    // With less motion the pointer does not race round the wheel: it fades away while the wheel
    // turns and fades in on the slot it stops at.
    if (scene::calmMotion(*this)) engine().tweens().fade(arrow, 0, kCalmFade);
    SpinBox(0, timeNext, timeDelay, kSpinEnd);
    scene::setActive(*this, btSpin, false);
    scene::setActive(*this, btLater, false);
}

void GiftControl::SpinBox(std::int32_t i, float timeNext, float timeDelay, float timeEnd) {
    playSound(kTickSound);
    scene::wait(*this, timeNext, [this, i, timeNext, timeDelay, timeEnd] {
        const auto slot = static_cast<std::size_t>(i) % arrowPos.size();
        Object* pointer = scene::get(*this, arrow);
        if (const Object* mark = scene::get(*this, arrowPos[slot]); pointer != nullptr && mark != nullptr)
            pointer->transform.localPosition = mark->transform.localPosition;
        const float grown = timeNext + timeDelay;
        if (grown <= timeEnd) {
            std::int32_t next = i + 1;
            float delay = timeDelay;
            if (next == 4) {
                next = 0;
                delay = engine().random().range(0.01f, 0.02f);
            }
            SpinBox(next, grown, delay, timeEnd);
            return;
        }
        coin = coinNumber[slot];
        if (scene::calmMotion(*this)) engine().tweens().fade(arrow, 1, kCalmFade);
        // As on the reward panels, the Back key now takes what the wheel stopped on.
        spinning_ = false;
        if (GameData* data = gameData()) data->backAndroid = GameData::BackAndroid::GiftGet;
        if (Object* box = scene::get(*this, boxPanel2[slot])) box->size = boxHaloSize;
        scene::setSprite(*this, boxPanel2[slot], BoxHalo);
        AnimatonBoxHalo(boxPanel2[slot]);
        scene::setActive(*this, btX, true);
        scene::setActive(*this, btX3, true);
        playSound(kRewardSound);
        scene::setLocalScale(*this, effectStar, {5, 5, 5});
    });
}

void GiftControl::videoFailed() {
    LoadingOFF();
    if (ended() || select != 1) return;
    // No video came: the box is offered again as if it had never been opened.
    select = -1;
    click = true;
    if (GameData* data = gameData()) data->checkGift = false;
    if (Object* box = scene::get(*this, giftBox)) {
        box->setActive(true);
        box->transform.localScale = {1, 1, 1};
        box->transform.localRotation = {};
    }
    AimationGift(giftBox);
    engine().scheduler().cancelInvokes(*this);
    engine().scheduler().invoke(*this, "DesTroyGift", kLifeSeconds);
}

void GiftControl::x3VideoFailed() {
    LoadingOFF();
    x3 = true;
}

void GiftControl::spinVideoFailed() {
    LoadingOFF();
    checkSpin = false;
}

void GiftControl::DragBox(Vec2 pointer) {
    click = false;
    if (scene::get(*this, giftBoxtrans) != nullptr) object().world().setWorldPosition(giftBoxtrans, pointer);
}

void GiftControl::EndragBox() {
    // An opened box stays closed to taps; only an untouched one can be opened after a drag.
    click = select == -1;
}

void GiftControl::LOadingGift() {
    scene::setActive(*this, loadingGift, true);
    scene::setActive(*this, overlay, true);
}

void GiftControl::LoadingX3() {
    scene::setActive(*this, loadingX3, true);
}

void GiftControl::LoadingOFF() {
    scene::setActive(*this, loadingGift, false);
    scene::setActive(*this, loadingX3, false);
    scene::setActive(*this, overlay, false);
}

void GiftControl::Hide() {
    object().setActive(false);
}

void GiftControl::AudioClick() {
    if (AudioControl* audio = liveInstance(AudioControl::Instance)) audio->AudioClick();
}

void GiftControl::playSound(std::size_t index) {
    if (index < audioReward.size()) playRewardSound(audioReward[index].get());
}

bool GiftBoxTouch::handles(PointerEventType type) const {
    return type == PointerEventType::Click || type == PointerEventType::Drag;
}

GiftControl* GiftBoxTouch::gift() const {
    const World& world = object().world();
    for (const Object* at = &object(); at != nullptr; at = world.get(at->parent())) {
        if (auto* control = at->getComponent<GiftControl>()) return control;
    }
    return nullptr;
}

void GiftBoxTouch::onPointerClick(const PointerData& data) {
    (void)data;
    if (GiftControl* control = gift()) control->ClickGift();
}

void GiftBoxTouch::onBeginDrag(const PointerData& data) {
    if (GiftControl* control = gift()) control->DragBox(data.position);
}

void GiftBoxTouch::onDrag(const PointerData& data) {
    if (GiftControl* control = gift()) control->DragBox(data.position);
}

void GiftBoxTouch::onEndDrag(const PointerData& data) {
    (void)data;
    if (GiftControl* control = gift()) control->EndragBox();
}

}  // namespace ck
