#include "game/rewards/upgrade_control.hpp"

#include "engine/core/component_ref.hpp"
#include "engine/runtime/engine.hpp"
#include "game/audio/audio_control.hpp"
#include "game/rewards/copied_template.hpp"
#include "game/scene_access.hpp"

namespace ck {

namespace {

constexpr float kJumpTime = 0.5f;
constexpr float kStretchTime = 0.5f;
constexpr float kFlipTime = 0.3f;
constexpr int kFlipHalfTurns = 8;  // four full turns

}  // namespace

void UpgradeControl::Awake() {
    const World& world = object().world();
    for (ObjectId* id : {&bone, &topTextRed, &rock, &btGreat, &btX})
        *id = relinkToCopy(world, objectId(), *id);
    for (ObjectId control : {btGreat, btX}) wireButton(*this, control, &UpgradeControl::AudioClick);
    wireButton(*this, btGreat, &UpgradeControl::Great);
    wireButton(*this, btX, &UpgradeControl::X);
}

void UpgradeControl::Start() {
    if (GameData* data = liveInstance(GameData::Instance)) {
        b = data->backAndroid;
        data->backAndroid = GameData::BackAndroid::DoneCare;
    }
    scene::setInteractable(*this, btGreat, false);
    scene::setActive(*this, btX, false);
    AnimationUpgrade();
}

bool UpgradeControl::call(std::string_view method, std::string_view argument) {
    (void)argument;
    if (method != "ActiveBtx") return false;
    ActiveBtx();
    return true;
}

void UpgradeControl::AnimationUpgrade() {
    TweenManager& tweens = engine().tweens();
    const ObjectId body = scene::child(*this, objectId(), 1);
    tweens.rotate(scene::child(*this, body, 0), -360, kJumpTime);
    // The tweens act on parts of this panel and die with it, so `this` outlives every callback.
    tweens.jump(body, {0, 0, 0}, 50, 3, kJumpTime).onComplete([this] {
        TweenManager& tw = engine().tweens();
        tw.scaleX(topTextRed, 1, kStretchTime);
        tw.scaleX(bone, 1, kStretchTime).onComplete([this] {
            TweenManager& tw2 = engine().tweens();
            // Four turns about the horizontal axis, as a flat picture shows them: its height
            // swings through -1 and back, once per half turn, ending as it began.
            tw2.scaleY(bone, -1, kFlipTime / kFlipHalfTurns).loops(kFlipHalfTurns, LoopType::Yoyo);
            scene::setActive(*this, rock, true);
            tw2.scaleY(rock, 1, kFlipTime).onComplete([this] {
                scene::setInteractable(*this, btGreat, true);
                engine().scheduler().invoke(*this, "ActiveBtx", kCloseDelay);
            });
        });
    });
}

void UpgradeControl::ActiveBtx() {
    scene::setActive(*this, btX, true);
}

void UpgradeControl::X() {
    scene::setInteractable(*this, btX, false);
    close();
}

void UpgradeControl::Great() {
    close();
}

void UpgradeControl::close() {
    // Both buttons in one frame must restore the state once, not put DoneCare back over it.
    if (object().destroyed()) return;
    if (GameData* data = liveInstance(GameData::Instance)) data->backAndroid = b;
    object().world().destroy(objectId());
}

void UpgradeControl::AudioClick() {
    if (AudioControl* audio = liveInstance(AudioControl::Instance)) audio->AudioClick();
}

}  // namespace ck
