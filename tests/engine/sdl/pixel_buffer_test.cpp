/*
 * Renders a frame offscreen, saves it as a PNG and reads it back with SDL_image to check its size
 * and colours. Saving must report failure through its status, naming the path, whether the file
 * cannot be opened, cannot be written or has no pixels to hold.
 */
#include "engine/sdl/pixel_buffer.hpp"

#include <SDL_image.h>

#include <gtest/gtest.h>

#include "sdl_test_support.hpp"

namespace ck {
namespace {

using test::near;

class ScreenshotTest : public test::OffscreenScene {};

TEST_F(ScreenshotTest, WritesThePngOfTheCurrentFrame) {
    rect({100, 200}, {80, 80}, {255, 0, 0, 255});
    engine_.frame(kFixedFrameTime);
    const std::filesystem::path file = art_ / "shots/frame.png";
    std::filesystem::create_directories(file.parent_path());
    const Status status = renderer_->screenshot(world(), file);
    ASSERT_TRUE(status.ok()) << status.error();

    SurfacePtr loaded{IMG_Load(file.string().c_str())};
    ASSERT_TRUE(loaded) << IMG_GetError();
    EXPECT_EQ(loaded->w, 720);
    EXPECT_EQ(loaded->h, 1280);
    // Brings whatever format the PNG loaded as to bytes in the order red, green, blue, alpha,
    // which the lambda below relies on.
    SurfacePtr rgba{SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0)};
    ASSERT_TRUE(rgba);
    const auto* bytes = static_cast<const std::uint8_t*>(rgba->pixels);
    const auto at = [&](int x, int y) {
        const std::uint8_t* p = bytes + y * rgba->pitch + x * 4;
        return Color{p[0], p[1], p[2], p[3]};
    };
    EXPECT_TRUE(near(at(100, 200), {255, 0, 0, 255}));
    // Lies well clear of the 80-wide rectangle at 100, so it shows the bare canvas.
    EXPECT_TRUE(near(at(300, 200), Renderer::kCanvasColor));
    EXPECT_EQ(at(300, 200).a, 255);
}

TEST_F(ScreenshotTest, AnUnwritablePathIsAnErrorNamingIt) {
    engine_.frame(kFixedFrameTime);
    // The first two paths fail on opening. /dev/full opens normally and fails only when data is
    // written, so write errors must be noticed too.
    for (const std::filesystem::path& file :
         {art_ / "no-such-folder/shot.png", art_.path() /* a folder, not a file */,
          std::filesystem::path("/dev/full") /* a disk with no room left */}) {
        const Status status = renderer_->screenshot(world(), file);
        ASSERT_FALSE(status.ok()) << file;
        EXPECT_NE(status.error().find(file.string()), std::string::npos) << status.error();
    }
}

TEST(PixelBufferTest, SavingNothingIsAnErrorNotACrash) {
    const test::TempDir dir;
    EXPECT_FALSE(savePng(PixelBuffer{}, dir / "empty.png").ok());
    // The buffer claims 4x4 but holds no pixels, so its size has to be checked against its data
    // before anything is read.
    EXPECT_FALSE(savePng(PixelBuffer{4, 4, {}}, dir / "short.png").ok());
    EXPECT_FALSE(std::filesystem::exists(dir / "empty.png"));
}

}  // namespace
}  // namespace ck
