// Where the game draws: a desktop window with its renderer, or an offscreen target for headless
// runs and tests.
//
// A window is resizable, HiDPI-aware (pixelSize() is the renderer's output in real pixels, which
// can be larger than the window's size in screen points), titled "Crate Keeper", and presents
// with vsync when the driver offers it (vsync() says whether the driver claims it; the frame
// pacer checks the claim). The offscreen target is a software renderer drawing into a surface of a chosen
// pixel size; it needs no display and no video driver.
//
// Failures (no display, no renderer) are error values with a message for the player. Textures
// made with renderer() must be freed before the Window goes.
#pragma once

#include <SDL.h>

#include <filesystem>
#include <memory>

#include "engine/core/math.hpp"
#include "engine/core/result.hpp"
#include "engine/sdl/picture_decoder.hpp"
#include "engine/sdl/sdl_handles.hpp"
#include "engine/ui/design_canvas.hpp"
#include "engine/ui/screen.hpp"

namespace ck {

struct WindowOptions {
    int width = 540;  // screen points
    int height = 960;
    bool fullscreen = false;  // desktop fullscreen
    bool vsync = true;
};

// One pixel per design unit.
inline constexpr PixelSize kOffscreenSize{static_cast<int>(kDesignCanvas.x), static_cast<int>(kDesignCanvas.y)};
// An offscreen target shaped like a window of that size, at one pixel per design unit of the canvas
// that fills it.
[[nodiscard]] PixelSize offscreenSizeFor(int windowWidth, int windowHeight) noexcept;

class Window {
public:
    [[nodiscard]] static Result<std::unique_ptr<Window>> open(const WindowOptions& options);
    [[nodiscard]] static Result<std::unique_ptr<Window>> offscreen(PixelSize size = kOffscreenSize);

private:
    // Only open() and offscreen() can make one (explicit: `{}` does not stand in for it).
    struct Key {
        explicit Key() = default;
    };

public:
    Window(Key, WindowPtr window, SurfacePtr target, RendererPtr renderer, bool vsync, bool keepsFrame);
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;
    ~Window();

    [[nodiscard]] SDL_Renderer* renderer() const noexcept { return renderer_.get(); }
    [[nodiscard]] bool isOffscreen() const noexcept { return window_ == nullptr; }
    [[nodiscard]] bool vsync() const noexcept { return vsync_; }
    // Whether what was drawn stays in the target after a present, so a frame may draw only what
    // changed: true offscreen and for SDL's software renderer, whose window surface persists;
    // a GPU renderer's back buffer is undefined after a present.
    [[nodiscard]] bool keepsFrame() const noexcept { return keepsFrame_; }
    // The refresh rate of the display the window is on, in Hz; 0 when unknown or offscreen.
    [[nodiscard]] int refreshRate() const noexcept;
    // The drawable size in pixels (0 x 0 while minimised).
    [[nodiscard]] PixelSize pixelSize() const noexcept;
    // Pixels per screen point on each axis: mouse positions come in points.
    [[nodiscard]] Vec2 pixelsPerPoint() const noexcept;
    // SDL's id of the window, to tell its events apart; 0 offscreen.
    [[nodiscard]] std::uint32_t id() const noexcept;

    void toggleFullscreen() noexcept;
    // An .svg or .png; an unreadable one leaves the system's default icon. Rasterising it costs a
    // start about a millisecond, so the game sets it once its first frame shows.
    void setIcon(const std::filesystem::path& icon);
    [[nodiscard]] bool fullscreen() const noexcept;
    // Shows what was drawn (a no-op offscreen: the target keeps the pixels).
    void present() noexcept;

private:
    WindowPtr window_;
    SurfacePtr target_;
    RendererPtr renderer_;  // after the window and target: destroyed before them
    bool vsync_ = false;
    bool keepsFrame_ = false;
};

}  // namespace ck
