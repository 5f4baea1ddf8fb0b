/*
 * Builds the engine's services around one World and drives them frame by frame. Input gathers in a
 * queue that frame() drains before game code runs, and prefs written during the frame are
 * committed near its end. frameDemand() reads the same queue and services to tell a waiting loop
 * how long nothing will change. Prefs live in memory until setPrefs() installs another store.
 */
#include "engine/runtime/engine.hpp"

#include <algorithm>

#include "engine/audio/audio_device.hpp"
#include "engine/interop/java_bridge.hpp"
#include "engine/prefs/memory_store.hpp"

namespace ck {

Engine::Engine(std::uint64_t seed)
    : random_(seed),
      prefs_(std::make_unique<MemoryPrefsStore>()),
      world_(std::make_unique<World>(*this)),
      scheduler_(std::make_unique<Scheduler>(*world_)),
      scenes_(std::make_unique<SceneManager>(*world_)),
      tweens_(std::make_unique<TweenManager>(*world_, random_)),
      animations_(std::make_unique<AnimationSystem>(*world_)),
      ui_(std::make_unique<UiSystem>(*world_)) {
    Services& services = world_->services();
    services.provide(&log_);
    services.provide<const Time>(&time_);
    services.provide(&screen_);
    services.provide(&pictureSet_);
    services.provide(animations_.get());
    services.provide(scheduler_.get());
}

Engine::~Engine() {
    // Scene objects go first: their OnDestroy may still use the services.
    scenes_.reset();
    // Members die in reverse declaration order, which would take the scheduler, tweens, animations
    // and UI before the world; this reset keeps them alive while its objects go.
    world_.reset();
}

PrefsStore& Engine::prefs() {
    return *prefs_;
}

void Engine::setPrefs(std::unique_ptr<PrefsStore> prefs) {
    // Nothing is carried over: the old store goes with its uncommitted writes, and references from
    // prefs() dangle. Null is not allowed, as each frame commits through this pointer.
    prefs_ = std::move(prefs);
}
void Engine::setAudioDevice(std::unique_ptr<AudioDevice> device) {
    audio_ = std::move(device);
    world_->services().provide(audio_.get());
}
void Engine::setBridge(std::unique_ptr<JavaBridge> bridge) {
    bridge_ = std::move(bridge);
}

void Engine::frame(float dt) {
    time_.advance(dt);
    scheduler_->beginFrame();
    if (bridge_) {
        bridge_->deliverMessages(
            log_, [this](std::string_view object, std::string_view method, std::string_view argument) {
                return sendMessage(object, method, argument);
            });
    }
    while (!inputQueue_.empty()) {
        // Copied and popped before handling, so input pushed by a handler joins the queue and is
        // handled in this same loop.
        const InputEvent event = inputQueue_.front();
        inputQueue_.pop_front();
        if (const auto* key = std::get_if<KeyEvent>(&event)) input_.onKey(*key);
        ui_->handle(event);
    }
    world_->startAndUpdate();
    scheduler_->update(dt);
    tweens_->update(dt);
    animations_->update(dt);
    if (audio_) audio_->update(dt);
    scenes_->update();
    world_->sweepDestroyed();
    (void)commitPrefs();
    input_.endFrame();
}

Engine::FrameDemand Engine::frameDemand() const {
    const TweenManager::Demand tweens = tweens_->demand();
    FrameDemand demand;
    demand.now = !inputQueue_.empty() || input_.anyKeyHeld() || ui_->anyHeld() || scenes_->loading() ||
                 scheduler_->routinesRunning() || tweens.shown || animations_->moving();
    // A tween event due in 2 s and an invoke in 0.5 s give a wait of 0.5.
    demand.wait = demand.now ? 0.0 : std::min(tweens.nextEvent, scheduler_->secondsUntilNextInvoke());
    return demand;
}

Status Engine::commitPrefs() {
    Status status = prefs_->commit();
    // Said once per distinct failure: a full disk would otherwise flood the log every frame.
    if (!status && status.error() != lastCommitError_) log_.error("progress not saved: " + status.error());
    // Success clears the text, so the same failure is logged again if it returns after a good
    // commit.
    lastCommitError_ = status ? std::string{} : status.error();
    return status;
}

bool Engine::sendMessage(std::string_view objectName, std::string_view method, std::string_view argument) {
    const ObjectId id = world_->find(objectName);
    Object* object = world_->get(id);
    if (object == nullptr) return false;
    bool handled = false;
    for (const auto& component : object->components()) {
        // call() stands left of || so that later components still get the message once one has
        // handled it.
        if (component->awoken()) handled = component->call(method, argument) || handled;
    }
    return handled;
}

void Engine::requestQuit() {
    // Set before the hook runs, so quitRequested() is already true inside it.
    quitRequested_ = true;
    if (platform_.quit) platform_.quit();
}

}  // namespace ck
