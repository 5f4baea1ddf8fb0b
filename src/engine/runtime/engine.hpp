// The composition root of one game run: the object world and every engine service, and the
// order of one frame:
//   Java-side messages -> input events -> Start/Update -> invokes and routines -> tweens ->
//   animation -> sound device -> scene load and switch -> deferred destroys -> prefs commit.
// Drawing is the platform backend's, after frame().
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/anim/animation_system.hpp"
#include "engine/assets/picture_set.hpp"
#include "engine/assets/text_assets.hpp"
#include "engine/core/clipboard.hpp"
#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/core/scene_manager.hpp"
#include "engine/core/scheduler.hpp"
#include "engine/core/time.hpp"
#include "engine/core/world.hpp"
#include "engine/tween/tween_manager.hpp"
#include "engine/ui/input.hpp"
#include "engine/ui/input_event.hpp"
#include "engine/ui/screen.hpp"
#include "engine/ui/ui_system.hpp"

namespace ck {

class AudioDevice;
class JavaBridge;
class PicturePreloader;
class PrefsStore;

// What only the platform can do.
struct PlatformHooks {
    std::function<bool(const std::string& url)> openUrl;  // returns false when it could not
    std::function<void()> quit;
    // The system asks programs to keep animation down; it may be learnt a moment after the start.
    bool prefersReducedMotion = false;
};

class Engine {
public:
    explicit Engine(std::uint64_t seed = 1);
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;
    ~Engine();

    [[nodiscard]] World& world() noexcept { return *world_; }
    [[nodiscard]] Scheduler& scheduler() noexcept { return *scheduler_; }
    [[nodiscard]] SceneManager& scenes() noexcept { return *scenes_; }
    [[nodiscard]] TweenManager& tweens() noexcept { return *tweens_; }
    [[nodiscard]] AnimationSystem& animations() noexcept { return *animations_; }
    [[nodiscard]] UiSystem& ui() noexcept { return *ui_; }
    [[nodiscard]] Input& input() noexcept { return input_; }
    // The shape the interface is laid out for; the front end sets it before each frame.
    [[nodiscard]] Screen& screen() noexcept { return screen_; }
    // Which look the pictures are drawn in; the renderer follows it.
    [[nodiscard]] PictureSet& pictureSet() noexcept { return pictureSet_; }
    [[nodiscard]] Log& log() noexcept { return log_; }
    [[nodiscard]] const Time& time() const noexcept { return time_; }
    [[nodiscard]] Random& random() noexcept { return random_; }
    [[nodiscard]] TextAssets& textAssets() noexcept { return textAssets_; }
    [[nodiscard]] PrefsStore& prefs();
    [[nodiscard]] AudioDevice* audioDevice() noexcept { return audio_.get(); }
    [[nodiscard]] JavaBridge* bridge() noexcept { return bridge_.get(); }
    [[nodiscard]] PlatformHooks& platform() noexcept { return platform_; }
    // In memory until a platform backend sets the system's.
    [[nodiscard]] Clipboard& clipboard() noexcept { return *clipboard_; }
    void setClipboard(std::unique_ptr<Clipboard> clipboard) { clipboard_ = std::move(clipboard); }
    // Decodes pictures for scene loads' background jobs; null without a renderer.
    [[nodiscard]] PicturePreloader* picturePreloader() noexcept { return preloader_; }
    void setPicturePreloader(PicturePreloader* preloader) noexcept { preloader_ = preloader; }

    void setPrefs(std::unique_ptr<PrefsStore> prefs);
    void setAudioDevice(std::unique_ptr<AudioDevice> device);
    void setBridge(std::unique_ptr<JavaBridge> bridge);

    // Queued for the next frame, in arrival order.
    void pushInput(const InputEvent& event) { inputQueue_.push_back(event); }
    void frame(float dt);

    // Delivers a message (from the Java side) to every component of the named active object;
    // false when no object or no component takes it.
    bool sendMessage(std::string_view objectName, std::string_view method, std::string_view argument);

    // What the coming frames need, for a windowed loop that waits while nothing changes.
    // `now`: the next frame is due at once (input waits or is held, a scene loads, a routine
    // runs, a tween or a skeletal animation changes what is drawn). Otherwise nothing the engine
    // runs changes before `wait` game seconds (infinity: never) unless input arrives. Components
    // that change what is drawn from their own Update are not seen here: a loop also keeps going
    // while frames keep changing.
    struct FrameDemand {
        bool now = false;
        double wait = 0;
    };
    [[nodiscard]] FrameDemand frameDemand() const;

    // Commits pending prefs; the error is also logged.
    Status commitPrefs();
    void requestQuit();
    [[nodiscard]] bool quitRequested() const noexcept { return quitRequested_; }

private:
    Log log_;
    Time time_;
    Random random_;
    Input input_;
    Screen screen_;
    PictureSet pictureSet_;
    TextAssets textAssets_;
    PlatformHooks platform_;
    std::unique_ptr<Clipboard> clipboard_ = std::make_unique<MemoryClipboard>();
    PicturePreloader* preloader_ = nullptr;  // owned by the renderer, which outlives the engine's use
    std::unique_ptr<PrefsStore> prefs_;
    std::unique_ptr<AudioDevice> audio_;
    std::unique_ptr<JavaBridge> bridge_;
    std::unique_ptr<World> world_;
    std::unique_ptr<Scheduler> scheduler_;
    std::unique_ptr<SceneManager> scenes_;
    std::unique_ptr<TweenManager> tweens_;
    std::unique_ptr<AnimationSystem> animations_;
    std::unique_ptr<UiSystem> ui_;
    std::deque<InputEvent> inputQueue_;
    std::string lastCommitError_;
    bool quitRequested_ = false;
};

}  // namespace ck
