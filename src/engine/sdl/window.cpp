/*
 * Creates the SDL window and renderer the game draws with, or a software renderer on a plain
 * surface when no window is wanted. open() guesses between GPU and CPU drawing, fits the window to
 * the screen and records what the renderer really provides; offscreen() fills the same class
 * without a window. The other methods therefore test window_ where they need one and answer with a
 * neutral value or do nothing without it. SDL's video part must be started before open().
 */
#include "engine/sdl/window.hpp"

#include <filesystem>
#include <system_error>

#include <algorithm>
#include <cmath>
#include <string>

namespace ck {

namespace {

constexpr const char* kTitle = "Crate Keeper";
constexpr int kIconPixels = 64;

}  // namespace

Window::Window(Key, WindowPtr window, SurfacePtr target, RendererPtr renderer, bool vsync, bool keepsFrame)
    : window_(std::move(window)),
      target_(std::move(target)),
      renderer_(std::move(renderer)),
      vsync_(vsync),
      keepsFrame_(keepsFrame) {}

Window::~Window() = default;

namespace {

// Without a GPU device the only OpenGL is a software rasteriser, which costs a few hundred
// milliseconds and about 80 MB to start, more than SDL's own software renderer needs to draw
// the whole game. CK_RENDERER=software or =accelerated overrides the guess.
bool preferSoftwareRendering() {
    // Any value other than "software" counts as a wish for acceleration.
    if (const char* choice = SDL_getenv("CK_RENDERER")) return SDL_strcmp(choice, "software") == 0;
    std::error_code ec;
    // Looks for a render node such as renderD128; a card0 entry alone does not count. If the
    // folder cannot be opened the loop has nothing to visit and software drawing is chosen.
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec)) {
        if (entry.path().filename().string().rfind("renderD", 0) == 0) return false;
    }
    return true;
}

}  // namespace

Result<std::unique_ptr<Window>> Window::open(const WindowOptions& options) {
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return Error{"cannot open the game window: video is not started"};
    const bool software = preferSoftwareRendering();
    // Keeps SDL from putting the window's surface on screen through an accelerated renderer, which
    // would start OpenGL after all. It has to be set before the software renderer first asks for
    // that surface.
    if (software) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    std::uint32_t flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    // A window taller or wider than the screen would hide the top bar: shrink it to fit, keeping
    // its shape.
    int width = std::max(1, options.width);
    int height = std::max(1, options.height);
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0) {
        // The 1.0 means a window is never enlarged. A 1000x2000 request on a usable area of
        // 1920x1000 gives min(1, 1.824, 0.475), so the window opens at about 475x950. When the
        // usable area cannot be read, the requested size stands.
        const double fit = std::min({1.0, 0.95 * usable.w / width, 0.95 * usable.h / height});
        width = std::max(1, static_cast<int>(width * fit));
        height = std::max(1, static_cast<int>(height * fit));
    }
    WindowPtr window{SDL_CreateWindow(kTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags)};
    if (!window) return Error{std::string("cannot open the game window: ") + SDL_GetError()};

    const std::uint32_t vsyncFlag =
        options.vsync ? static_cast<std::uint32_t>(SDL_RENDERER_PRESENTVSYNC) : 0u;
    RendererPtr renderer;
    // A failure here is not reported: renderer stays null and the software attempt below follows.
    if (!software) renderer.reset(SDL_CreateRenderer(window.get(), -1, SDL_RENDERER_ACCELERATED | vsyncFlag));
    // Machines without a GPU driver still get a picture, drawn by the CPU.
    if (!renderer) renderer.reset(SDL_CreateRenderer(window.get(), -1, SDL_RENDERER_SOFTWARE));
    if (!renderer)
        return Error{std::string("cannot create a renderer for the game window: ") + SDL_GetError()};

    SDL_RendererInfo info{};
    const bool known = SDL_GetRendererInfo(renderer.get(), &info) == 0;
    // Read back from the renderer, because vsync may have been asked for and not granted, and the
    // software fallback is created without asking.
    const bool vsync = known && (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    // The software renderer draws into a surface that still holds the last frame after presenting,
    // while an accelerated back buffer is undefined then. If the renderer cannot be queried, the
    // cautious answer is false.
    const bool keepsFrame = known && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    // Applies to fills and lines, so colours with alpha blend; textures carry a blend mode of
    // their own.
    SDL_SetRenderDrawBlendMode(renderer.get(), SDL_BLENDMODE_BLEND);
    return std::make_unique<Window>(Key{}, std::move(window), nullptr, std::move(renderer), vsync, keepsFrame);
}

Result<std::unique_ptr<Window>> Window::offscreen(PixelSize size) {
    if (size.width <= 0 || size.height <= 0 || size.width > 16384 || size.height > 16384)
        return Error{"offscreen size " + std::to_string(size.width) + "x" + std::to_string(size.height) +
                     " is out of range"};
    SurfacePtr target{
        SDL_CreateRGBSurfaceWithFormat(0, size.width, size.height, 32, SDL_PIXELFORMAT_ARGB8888)};
    if (!target) return Error{std::string("cannot create the offscreen target: ") + SDL_GetError()};
    // The renderer draws straight into target's pixels, so the surface must live as long as the
    // renderer; both are handed to the same Window.
    RendererPtr renderer{SDL_CreateSoftwareRenderer(target.get())};
    if (!renderer) return Error{std::string("cannot create the offscreen renderer: ") + SDL_GetError()};
    SDL_SetRenderDrawBlendMode(renderer.get(), SDL_BLENDMODE_BLEND);
    return std::make_unique<Window>(Key{}, nullptr, std::move(target), std::move(renderer), false, true);
}

PixelSize offscreenSizeFor(int windowWidth, int windowHeight) noexcept {
    const Vec2 canvas = fillingCanvas({static_cast<float>(windowWidth), static_cast<float>(windowHeight)});
    return {static_cast<int>(std::lround(canvas.x)), static_cast<int>(std::lround(canvas.y))};
}

PixelSize Window::pixelSize() const noexcept {
    PixelSize size;
    // A failed query gives a default PixelSize, not a half-written one.
    if (SDL_GetRendererOutputSize(renderer_.get(), &size.width, &size.height) != 0) return {};
    return size;
}

Vec2 Window::pixelsPerPoint() const noexcept {
    if (!window_) return {1, 1};
    int w = 0;
    int h = 0;
    SDL_GetWindowSize(window_.get(), &w, &h);
    const PixelSize pixels = pixelSize();
    // Avoids dividing by zero. Otherwise a window of 800x600 points with an output of 1600x1200
    // pixels gives {2, 2}.
    if (w <= 0 || h <= 0) return {1, 1};
    return {static_cast<float>(pixels.width) / static_cast<float>(w),
            static_cast<float>(pixels.height) / static_cast<float>(h)};
}

int Window::refreshRate() const noexcept {
    SDL_DisplayMode mode{};
    // 0 stands for unknown; SDL uses the same value for a display mode without a stated rate.
    if (!window_ || SDL_GetWindowDisplayMode(window_.get(), &mode) != 0) return 0;
    return mode.refresh_rate;
}

std::uint32_t Window::id() const noexcept {
    // SDL gives no window the id 0, so it can stand for having none.
    return window_ ? SDL_GetWindowID(window_.get()) : 0;
}

bool Window::fullscreen() const noexcept {
    // SDL_WINDOW_FULLSCREEN_DESKTOP contains the bit of SDL_WINDOW_FULLSCREEN, so either kind of
    // fullscreen answers true.
    return window_ && (SDL_GetWindowFlags(window_.get()) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

void Window::toggleFullscreen() noexcept {
    if (!window_) return;
    // The state is asked from SDL each time and not remembered here, so the toggle starts from
    // what the window is now.
    SDL_SetWindowFullscreen(window_.get(), fullscreen() ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

void Window::setIcon(const std::filesystem::path& icon) {
    if (!window_ || icon.empty()) return;
    // A missing icon is cosmetic: the window keeps the system's default one.
    Result<SurfacePtr> picture = decodePictureFile(icon, {kIconPixels, kIconPixels});
    if (picture) SDL_SetWindowIcon(window_.get(), picture.value().get());
}

void Window::present() noexcept {
    // Without a window there is nothing to show, and the frame stays in the offscreen surface.
    if (window_) SDL_RenderPresent(renderer_.get());
}

}  // namespace ck
