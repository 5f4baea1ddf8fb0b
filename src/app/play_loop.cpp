#include "app/play_loop.hpp"

#include <sched.h>

#include <algorithm>
#include <cstdio>
#include <istream>
#include <optional>
#include <ostream>
#include <string>
#include <utility>

#include "app/asset_folder.hpp"
#include "app/console/console.hpp"
#include "app/console_hooks.hpp"
#include "app/data_folder.hpp"
#include "app/desktop_motion.hpp"
#include "app/frame_log.hpp"
#include "app/game_run.hpp"
#include "app/gnome_motion_question.hpp"
#include "engine/audio/null_audio_device.hpp"
#include "engine/sdl/event_pump.hpp"
#include "engine/sdl/frame_pacer.hpp"
#include "engine/sdl/mixer_audio_device.hpp"
#include "engine/sdl/platform_hooks.hpp"
#include "engine/sdl/renderer.hpp"
#include "engine/sdl/sdl_clipboard.hpp"
#include "engine/sdl/sdl_context.hpp"
#include "engine/sdl/window.hpp"
#include "game/platform/player_notice.hpp"

namespace ck {

namespace {

int fail(const std::string& message, int exitCode = 1) {
    std::fprintf(stderr, "cratekeeper: %s\n", message.c_str());
    return exitCode;
}

int fail(const StartFailure& failure) {
    return fail(failure.message, failure.exitCode);
}

// A thread beside the start pays only where it gets a core of its own: on one it would take
// turns with the start.
bool startsOnSeveralCores() {
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    return ::sched_getaffinity(0, sizeof allowed, &allowed) == 0 && CPU_COUNT(&allowed) > 1;
}

// The renderer with the shipped fonts. In a window it lends its picture preloader to scene
// loads and keeps rasterised pictures beside the saved progress, so that every start after the
// first skips the SVG renderer; a headless run draws only for screenshots, so decoding pictures
// ahead, or keeping them, would be waste.
std::unique_ptr<Renderer> makeRenderer(Window& window, Engine& engine, const Options& options,
                                       bool windowed) {
    std::filesystem::path pictureCache;
    const auto data = dataFolder(options.dataDir);
    if (windowed && data) pictureCache = *data / "picture-cache";
    auto renderer = std::make_unique<Renderer>(window, engine.log(), assetFolder() / "art", pictureCache);
    const auto fonts = assetFolder() / "fonts";
    renderer->setFonts(fonts / "Quicksand-Medium.ttf", fonts / "Quicksand-Bold.ttf");
    if (windowed) engine.setPicturePreloader(&renderer->preloader());
    return renderer;
}

// Before the boot scene is built, so its first frame is already laid out for the window.
void takeShape(Engine& engine, const Window& window) {
    const PixelSize pixels = window.pixelSize();
    engine.screen().set(
        shapeForOutput({static_cast<float>(pixels.width), static_cast<float>(pixels.height)}));
}

// Draws what changed, without showing it yet; false when nothing did.
bool drawFrame(Engine& engine, Renderer& renderer, EventPump& events) {
    const bool drawn = renderer.drawChanges(engine.world());
    if (events.takeExposed() && !drawn) {
        renderer.draw(engine.world());
        return true;
    }
    return drawn;
}

// After a frame that changed nothing on screen: sleeps until input arrives or the engine's next
// timer is due, instead of making frames that draw the same. It still wakes every tenth of a
// second, so that a component that changes what is drawn from its own Update (a countdown, a
// notice that times out) is seen soon, and no frame's time reaches the clamp of real frame time
// (engine time stays the real time).
void waitForChange(const Engine::FrameDemand& demand, const FramePacer& pacer, EventPump& events) {
    if (demand.now) return;
    // capFrame has already slept to a period after the frame before.
    events.waitForEvent(std::min(demand.wait, static_cast<double>(kMaxFrameTime)) - pacer.period());
}

}  // namespace

int runWindow(const Options& options, const StopSignals& stop) {
    // Opening the saved progress takes a few milliseconds, which SDL's video start hides on a
    // second core; the boot scene is the first to read it. The thread that opens it reads no
    // environment, which the video start changes for a moment: any other thread must wait until
    // it is done.
    SavedProgress saved = savedProgressFor(
        options, startsOnSeveralCores() ? SavedProgress::Open::Ahead : SavedProgress::Open::WhenTaken);
    auto context = SdlContext::create(VideoMode::Display);
    if (!context) return fail(saved.withUntakenNotice(context.error()));
    WindowOptions windowOptions;
    windowOptions.width = options.windowWidth;
    windowOptions.height = options.windowHeight;
    windowOptions.fullscreen = options.fullscreen;
    auto window = Window::open(windowOptions);
    if (!window) return fail(saved.withUntakenNotice(window.error()));

    std::unique_ptr<Renderer> renderer;  // declared before the run: the engine goes first
    MixerAudioDevice* mixer = nullptr;
    // A muted run plays nothing, so it does not load the mixer or open the sound card either.
    auto started = startGame(
        options, std::move(saved),
        [&options, &mixer](Log& log) -> std::unique_ptr<AudioDevice> {
            if (options.mute) return std::make_unique<NullAudioDevice>(assetFolder() / "sounds", log);
            auto device = std::make_unique<MixerAudioDevice>(assetFolder() / "sounds", log);
            mixer = device.get();
            return device;
        },
        [&](Engine& engine) {
            engine.platform() = desktopPlatformHooks(engine);
            engine.platform().prefersReducedMotion =
                desktopPrefersReducedMotion(desktopConfigFolder(), std::nullopt);
            takeShape(engine, *window.value());
            renderer = makeRenderer(*window.value(), engine, options, true);
        });
    if (const auto* failure = std::get_if<StartFailure>(&started)) return fail(*failure);
    GameRun& run = std::get<GameRun>(started);
    Engine& engine = *run.engine;
    engine.setClipboard(std::make_unique<SdlClipboard>());
    EventPump events(*window.value());
    FrameLog frameLog;
    FramePacer pacer(window.value()->vsync(), window.value()->refreshRate());

    if (!run.notice.empty()) showPlayerNotice(engine.world(), run.notice);
    std::optional<GnomeMotionQuestion> gnome;
    bool first = true;
    while (!engine.quitRequested() && !stop.requested()) {
        events.pump(engine);
        if (gnome && gnome->hear(engine.platform().prefersReducedMotion)) gnome.reset();
        const float dt = pacer.nextFrame();
        frameLog.began();
        engine.frame(dt);
        if (first) openRequestedStage(engine, options);
        first = false;
        const bool drawn = drawFrame(engine, *renderer, events);
        pacer.capFrame();
        if (drawn) {
            frameLog.presenting();
            renderer->present();
            frameLog.presented();
        }
        // The startup benchmark waits for this line.
        if (engine.time().frameCount == 1) {
            engine.log().info("first frame presented");
            window.value()->setIcon(assetFolder() / "art/box.svg");
            gnome.emplace();
            // The mixer and the libraries it brings take longer to load than the first frame
            // takes to make; sounds asked for before then start once it is there, and a loop
            // asleep on a still screen is woken to start them.
            if (mixer != nullptr) mixer->loadInBackground(EventPump::wake);
        }
        if (!drawn) waitForChange(engine.frameDemand(), pacer, events);
    }
    (void)engine.commitPrefs();
    return stop.requested() ? stop.exitCode() : 0;
}

int runHeadless(const Options& options, std::istream& in, std::ostream& out, const StopSignals& stop) {
    auto context = SdlContext::create(VideoMode::Offscreen);
    if (!context) return fail(context.error());
    // Shaped like the window it stands in for, so the canvas follows --window as a window's would.
    auto target = Window::offscreen(offscreenSizeFor(options.windowWidth, options.windowHeight));
    if (!target) return fail(target.error());
    NullAudioDevice* audio = nullptr;
    std::unique_ptr<Renderer> renderer;
    auto started = startGame(
        options, savedProgressFor(options, SavedProgress::Open::WhenTaken),
        [&audio](Log& log) -> std::unique_ptr<AudioDevice> {
            auto device = std::make_unique<NullAudioDevice>(assetFolder() / "sounds", log);
            audio = device.get();
            return device;
        },
        [&](Engine& engine) {
            takeShape(engine, *target.value());
            renderer = makeRenderer(*target.value(), engine, options, false);
        });
    if (const auto* failure = std::get_if<StartFailure>(&started)) return fail(*failure);
    GameRun& run = std::get<GameRun>(started);
    Engine& engine = *run.engine;
    if (!run.notice.empty()) showPlayerNotice(engine.world(), run.notice);
    engine.frame(kFixedFrameTime);
    openRequestedStage(engine, options);

    ConsoleHooks hooks = consoleHooks(engine, *renderer, *audio);
    hooks.stopRequested = [&stop] { return stop.requested(); };
    Console console(engine, std::move(hooks));
    const int code = console.run(in, out);
    return stop.requested() ? stop.exitCode() : code;
}

}  // namespace ck
