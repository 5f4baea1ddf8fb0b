/*
 * Creates offscreen targets and windows and checks their sizes, the errors they return and a
 * screenshot taken through one. A window needs an SdlContext that outlives it, so each test makes
 * the context first or gets it from the fixture. The video driver is picked by a process-wide SDL
 * hint, which has to be set before the context is created and reset afterwards, or later tests
 * would inherit it.
 */
#include "engine/sdl/window.hpp"

#include <SDL_image.h>

#include <gtest/gtest.h>

#include <algorithm>

#include "sdl_test_support.hpp"

namespace ck {
namespace {

TEST(WindowTest, OffscreenTargetHasThePixelSizeAskedFor) {
    auto context = SdlContext::create(VideoMode::Offscreen);
    ASSERT_TRUE(context.ok()) << context.error();
    for (const PixelSize size : {kOffscreenSize, PixelSize{1600, 900}, PixelSize{1, 1}}) {
        auto window = Window::offscreen(size);
        ASSERT_TRUE(window.ok()) << window.error();
        EXPECT_EQ(window.value()->pixelSize(), size);
        EXPECT_TRUE(window.value()->isOffscreen());
        EXPECT_EQ(window.value()->pixelsPerPoint(), (Vec2{1, 1}));
    }
    // Zero, negative and oversized widths must each fail with a message that contains the rejected
    // number.
    for (const PixelSize size : {PixelSize{0, 100}, PixelSize{-5, 10}, PixelSize{100000, 10}}) {
        auto window = Window::offscreen(size);
        ASSERT_FALSE(window.ok());
        EXPECT_NE(window.error().find(std::to_string(size.width)), std::string::npos) << window.error();
    }
}

TEST(WindowTest, AWindowNeedsTheVideoSubsystem) {
    auto context = SdlContext::create(VideoMode::Offscreen);
    ASSERT_TRUE(context.ok()) << context.error();
    // The context was made for offscreen use, so opening a window must return an error value here.
    auto window = Window::open({});
    ASSERT_FALSE(window.ok());
    EXPECT_NE(window.error().find("window"), std::string::npos) << window.error();
}

TEST(WindowTest, NoUsableDisplayIsAnErrorValue) {
    // Over SDL_VIDEODRIVER, which the test run sets.
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "no-such-driver", SDL_HINT_OVERRIDE);
    auto context = SdlContext::create(VideoMode::Display);
    // Reset before the assertion, because a failed ASSERT leaves the test at once and the bad
    // driver name would stay set.
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    ASSERT_FALSE(context.ok());
    EXPECT_NE(context.error().find("no display"), std::string::npos) << context.error();
}

// The dummy video driver opens windows that show nothing: enough to run the real window path.
class DummyWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "dummy", SDL_HINT_OVERRIDE);
        auto context = SdlContext::create(VideoMode::Display);
        ASSERT_TRUE(context.ok()) << context.error();
        context_ = std::move(context).value();
    }
    // GoogleTest calls this even when SetUp stopped at a failed assertion, so the hint does not
    // leak. The context is still alive here, as members are destroyed later.
    void TearDown() override { SDL_ResetHint(SDL_HINT_VIDEODRIVER); }

    std::unique_ptr<SdlContext> context_;
};

TEST_F(DummyWindowTest, OpensAtThePortraitDefaultAndTakesScreenshots) {
    // The dummy display is 1024x768: the 540x960 default shrinks to fit it, keeping its shape.
    SDL_Rect usable{};
    ASSERT_EQ(SDL_GetDisplayUsableBounds(0, &usable), 0) << SDL_GetError();
    // With 1024x768 usable, the width would allow 0.95 * 1024 / 540 = 1.80 and the height 0.95 *
    // 768 / 960 = 0.76. The smaller one wins, and the casts cut 410.4 x 729.6 down to 410 x 729.
    const double fit = std::min({1.0, 0.95 * usable.w / 540, 0.95 * usable.h / 960});
    const PixelSize expected{static_cast<int>(540 * fit), static_cast<int>(960 * fit)};
    auto window = Window::open({});
    ASSERT_TRUE(window.ok()) << window.error();
    EXPECT_FALSE(window.value()->isOffscreen());
    EXPECT_EQ(window.value()->pixelSize(), expected);
    EXPECT_LE(expected.height, usable.h);
    EXPECT_NE(window.value()->id(), 0u);

    Engine engine;
    engine.log().setEcho(false);
    const test::TempDir dir;
    Renderer renderer(*window.value(), engine.log(), dir.path());
    const ObjectId id = engine.world().create("dot");
    engine.world().at(id).transform.localPosition = {360, 640, 0};
    engine.world().at(id).size = {100, 100};
    engine.world().at(id).addComponent<Image>().color = {0, 255, 0, 255};
    engine.frame(kFixedFrameTime);

    ASSERT_TRUE(renderer.screenshot(engine.world(), dir / "window.png").ok());
    renderer.present();
    SurfacePtr shot{IMG_Load((dir / "window.png").string().c_str())};
    ASSERT_TRUE(shot) << IMG_GetError();
    // The picture has the window's own pixel size, not the size of the canvas the scene is laid
    // out in.
    EXPECT_EQ(shot->w, expected.width);
    EXPECT_EQ(shot->h, expected.height);
}

TEST_F(DummyWindowTest, FullscreenTogglesBackAndForth) {
    auto window = Window::open({});
    ASSERT_TRUE(window.ok()) << window.error();
    Window& w = *window.value();
    // Compared with the state found at the start, so the test does not depend on which mode a
    // window opens in.
    const bool before = w.fullscreen();
    w.toggleFullscreen();
    EXPECT_NE(w.fullscreen(), before);
    w.toggleFullscreen();
    EXPECT_EQ(w.fullscreen(), before);
}

}  // namespace
}  // namespace ck
