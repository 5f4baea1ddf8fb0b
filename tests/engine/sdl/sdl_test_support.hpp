// Helpers for the SDL backend tests: a scratch folder, an offscreen scene with a real renderer,
// pictures written on the fly, and ways to look at the pixels that came out.
#pragma once

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <system_error>

#include <gtest/gtest.h>

#include "engine/runtime/engine.hpp"
#include "engine/sdl/pixel_buffer.hpp"
#include "engine/sdl/renderer.hpp"
#include "engine/sdl/sdl_context.hpp"
#include "engine/sdl/window.hpp"
#include "engine/ui/image.hpp"

namespace ck::test {

class TempDir {
public:
    TempDir() {
        static std::atomic<int> counter{0};
        std::random_device random;
        path_ = std::filesystem::temp_directory_path() /
                ("ck-sdl-" + std::to_string(::getpid()) + "-" + std::to_string(counter++) + "-" +
                 std::to_string(random()));
        std::filesystem::create_directories(path_);
    }
    ~TempDir() {
        std::error_code error;
        std::filesystem::remove_all(path_, error);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    [[nodiscard]] const std::filesystem::path& path() const { return path_; }
    [[nodiscard]] std::filesystem::path operator/(std::string_view name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

inline void writeFile(const std::filesystem::path& file, std::string_view text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

// A square drawing whose left half is one colour and right half another: shows position,
// mirroring and that a picture (not the flat colour) was drawn.
inline std::string twoToneSvg(std::string_view left, std::string_view right) {
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"20\" height=\"20\" viewBox=\"0 0 20 20\">"
           "<rect x=\"0\" y=\"0\" width=\"10\" height=\"20\" fill=\"" +
           std::string(left) + "\"/><rect x=\"10\" y=\"0\" width=\"10\" height=\"20\" fill=\"" +
           std::string(right) + "\"/></svg>";
}

// Red, blue / green, yellow quadrants (top-left, top-right / bottom-left, bottom-right): tells
// every turn and mirroring apart.
inline std::string quadrantSvg() {
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"20\" height=\"20\" viewBox=\"0 0 20 20\">"
           "<rect x=\"0\" y=\"0\" width=\"10\" height=\"10\" fill=\"#ff0000\"/>"
           "<rect x=\"10\" y=\"0\" width=\"10\" height=\"10\" fill=\"#0000ff\"/>"
           "<rect x=\"0\" y=\"10\" width=\"10\" height=\"10\" fill=\"#00ff00\"/>"
           "<rect x=\"10\" y=\"10\" width=\"10\" height=\"10\" fill=\"#ffff00\"/></svg>";
}

// The shipped bold face, or a common system face while the shipped one is missing.
inline std::filesystem::path testFont() {
    const std::filesystem::path shipped =
        std::filesystem::path(CK_SOURCE_DIR) / "assets/fonts/Quicksand-Bold.ttf";
    if (std::filesystem::exists(shipped)) return shipped;
    return "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
}

inline bool near(Color a, Color b, int tolerance = 6) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}

inline std::string describe(Color c) {
    return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ", " +
           std::to_string(c.a) + ")";
}

// Bounding box of the pixels that differ from the background, in pixels; empty when none do.
struct InkBox {
    int left = 0, top = 0, right = -1, bottom = -1;
    int count = 0;
    [[nodiscard]] bool empty() const { return count == 0; }
    [[nodiscard]] int width() const { return right - left + 1; }
};

inline InkBox inkBox(const PixelBuffer& pixels, Color background) {
    InkBox box{pixels.width, pixels.height, -1, -1, 0};
    for (int y = 0; y < pixels.height; ++y) {
        for (int x = 0; x < pixels.width; ++x) {
            if (near(pixels.at(x, y), background, 24)) continue;
            ++box.count;
            box.left = std::min(box.left, x);
            box.right = std::max(box.right, x);
            box.top = std::min(box.top, y);
            box.bottom = std::max(box.bottom, y);
        }
    }
    return box;
}

// An engine, an offscreen target and a renderer with an art folder of its own.
class OffscreenScene : public ::testing::Test {
protected:
    explicit OffscreenScene(PixelSize size = kOffscreenSize) : size_(size) {}

    void SetUp() override {
        auto context = SdlContext::create(VideoMode::Offscreen);
        ASSERT_TRUE(context.ok()) << context.error();
        context_ = std::move(context).value();
        auto window = Window::offscreen(size_);
        ASSERT_TRUE(window.ok()) << window.error();
        window_ = std::move(window).value();
        engine_.log().setEcho(false);
        renderer_ = std::make_unique<Renderer>(*window_, engine_.log(), art_.path());
    }
    void TearDown() override {
        renderer_.reset();
        window_.reset();
        context_.reset();
    }

    // A flat-colour (or sprite) rectangle centred at position, in design units.
    ObjectId rect(Vec2 position, Vec2 size, Color color, ObjectId parent = {}, std::string sprite = {}) {
        const ObjectId id = world().create("rect", parent);
        Object& object = world().at(id);
        object.transform.localPosition = {position.x, position.y, 0};
        object.size = size;
        Image& image = object.addComponent<Image>();
        image.color = color;
        image.sprite = std::move(sprite);
        return id;
    }

    // Lets the engine wake what was created, then draws and reads the frame back.
    PixelBuffer frame() {
        engine_.frame(kFixedFrameTime);
        renderer_->draw(world());
        auto pixels = renderer_->readPixels();
        EXPECT_TRUE(pixels.ok()) << pixels.error();
        return pixels.ok() ? std::move(pixels).value() : PixelBuffer{};
    }

    // Log lines that mention needle.
    [[nodiscard]] int logLinesWith(std::string_view needle) {
        const auto& lines = engine_.log().pending();
        return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const std::string& line) {
            return line.find(needle) != std::string::npos;
        }));
    }

    World& world() { return engine_.world(); }

    TempDir art_;
    PixelSize size_;
    std::unique_ptr<SdlContext> context_;
    std::unique_ptr<Window> window_;
    Engine engine_;
    std::unique_ptr<Renderer> renderer_;
};

}  // namespace ck::test
