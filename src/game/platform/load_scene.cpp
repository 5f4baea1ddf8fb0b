#include "game/platform/load_scene.hpp"

#include <algorithm>
#include <memory>
#include <string>

#include "engine/core/component_ref.hpp"
#include "engine/runtime/engine.hpp"
#include "engine/ui/progress_bar.hpp"
#include "game/scene_access.hpp"
#include "game/scene_index.hpp"

namespace ck {

namespace {

// The engine reports at most this much until the new scene switches in.
constexpr float kLoadedBeforeSwitch = 0.9f;
// The part of the boot bar that the boot timer fills before the real load takes over.
constexpr float kBootShare = 0.4f;
// Progress arrives as float fractions of build steps: 0.36 / 0.9 comes out a hair above 0.4, and
// that must still count as "not past the timer's share".
constexpr float kShareSlack = 1e-4f;

ProgressBar* barOf(World& world, ObjectId slider) {
    Object* object = world.get(slider);
    return object != nullptr && !object->destroyed() ? object->getComponent<ProgressBar>() : nullptr;
}

// Runs the load as a routine of caller: the bar follows the load's progress every frame until it
// is done. The boot variant writes the bar only above the boot timer's share, so the bar never
// falls back below what the timer already showed.
void startLoad(Component& loader, ObjectId slider, Component& caller, std::int32_t indext, bool boot) {
    Engine& engine = loader.engine();
    // An index nobody registered is a programming error in scene data; refusing it (before the
    // loading screen covers everything) keeps the current scene playable instead of stopping the game.
    if (!engine.scenes().hasScene(indext)) {
        engine.log().error("no scene with build index " + std::to_string(indext));
        return;
    }
    scene::setActive(loader, scene::child(loader, loader.objectId(), 0), true);
    std::shared_ptr<const LoadProgress> load = engine.scenes().loadAsync(indext);
    World& world = engine.world();
    engine.scheduler().startRoutine(caller, [load, slider, boot, &world] {
        if (load->done) return false;
        const std::optional<float> shown = boot ? bootBarValue(load->progress) : loadBarValue(load->progress);
        if (ProgressBar* bar = barOf(world, slider); bar != nullptr && shown) bar->setValue(*shown);
        return true;
    });
}

}  // namespace

float loadBarValue(float progress) noexcept {
    if (!(progress > 0)) return 0;  // NaN included
    return std::min(progress / kLoadedBeforeSwitch, 1.0f);
}

std::optional<float> bootBarValue(float progress) noexcept {
    const float p = loadBarValue(progress);
    if (!(p > kBootShare + kShareSlack)) return std::nullopt;
    return p;
}

void LoadScene::LoadAsynScene(Component& caller, std::int32_t indext) {
    startLoad(*this, slider, caller, indext, false);
}

void LoadScene::LoadAsynSceneFirst(Component& caller, std::int32_t indext) {
    startLoad(*this, slider, caller, indext, true);
}

void LoadSceneControl::Update() {
    ProgressBar* bar = barOf(object().world(), slider);
    if (!check && bar != nullptr) {
        // A wait time of 0 or less means no timed share at all rather than a division by zero.
        const float raised = waittime > 0 ? bar->value() + kBootShare / waittime * engine().time().deltaTime
                                          : std::max(bar->value(), kBootShare);
        bar->setValue(raised);
    }
    if (check || bar == nullptr || bar->value() < kBootShare) return;
    // Without a loader the boot screen waits for one rather than marking a load it never started.
    LoadScene* loader = liveInstance(LoadScene::Instance);
    if (loader == nullptr) return;
    check = true;
    loader->LoadAsynSceneFirst(*this, scenes::kTitle);
}

}  // namespace ck
