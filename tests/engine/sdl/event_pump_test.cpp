/*
 * Checks the path from SDL's event queue through the pump into the engine, on an offscreen window.
 * The tests push events or wake the pump from another thread, pump once, and look at the engine's
 * state. Key state is read only after a frame has run, since that is when the engine takes in
 * queued input.
 */
#include "engine/sdl/event_pump.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/runtime/engine.hpp"
#include "engine/sdl/sdl_context.hpp"
#include "engine/sdl/window.hpp"

namespace ck {
namespace {

class EventPumpTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto context = SdlContext::create(VideoMode::Offscreen);
        ASSERT_TRUE(context.ok()) << context.error();
        context_ = std::move(context).value();
        auto window = Window::offscreen({540, 960});
        ASSERT_TRUE(window.ok()) << window.error();
        window_ = std::move(window).value();
        // Creating the window may queue events of its own. They are dropped here because one test
        // counts what is in the queue.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }

    // Members are destroyed in reverse order, so the window goes before the SDL context it was
    // created under.
    std::unique_ptr<SdlContext> context_;
    std::unique_ptr<Window> window_;
    Engine engine_;
};

TEST_F(EventPumpTest, QueuedQuitRequestsTheEngineToQuit) {
    EventPump pump(*window_);
    bool platformQuit = false;
    engine_.platform().quit = [&] { platformQuit = true; };
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    ASSERT_EQ(SDL_PushEvent(&quit), 1) << SDL_GetError();
    pump.pump(engine_);
    EXPECT_TRUE(engine_.quitRequested());
    EXPECT_TRUE(platformQuit);
}

TEST_F(EventPumpTest, KeysReachTheEngineInOrder) {
    EventPump pump(*window_);
    // Order matters here: z must end up released because its release comes after its press, while
    // Escape stays held and reads as the back key.
    for (const auto& [type, sym] :
         {std::pair{SDL_KEYDOWN, SDLK_z}, {SDL_KEYDOWN, SDLK_ESCAPE}, {SDL_KEYUP, SDLK_z}}) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = sym;
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    }
    pump.pump(engine_);
    engine_.frame(kFixedFrameTime);
    EXPECT_TRUE(engine_.input().keyHeld(key::kBack));
    EXPECT_FALSE(engine_.input().keyHeld('z'));
    EXPECT_FALSE(engine_.quitRequested());
}

TEST_F(EventPumpTest, PointerSpaceFollowsTheOutput) {
    EventPump pump(*window_);
    // The window is 540 by 960 and the canvas 720 by 1280, so both sides give 0.75.
    EXPECT_FLOAT_EQ(pump.pointerSpace().letterbox.scale(), 0.75f);
    EXPECT_EQ(pump.pointerSpace().pixelsPerPoint, (Vec2{1, 1}));
}

TEST_F(EventPumpTest, WakeFromAnotherThreadEndsAWaitAndMeansNothingToTheGame) {
    EventPump pump(*window_);
    const auto start = std::chrono::steady_clock::now();
    std::thread waker([] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        EventPump::wake();
    });
    pump.waitForEvent(60);
    waker.join();
    // The wait could last 60 s and the wake comes after about 20 ms. A limit of 30 s tells the two
    // apart even on a very slow machine.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(30))
        << "the wait ran its course";
    // Without a buffer, peeking only counts the events and leaves them queued.
    EXPECT_EQ(SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT), 1)
        << "left for the pump";
    pump.pump(engine_);
    engine_.frame(kFixedFrameTime);
    EXPECT_FALSE(engine_.quitRequested());
    EXPECT_EQ(SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT), 0);
}

}  // namespace
}  // namespace ck
