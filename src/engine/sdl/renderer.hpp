// Draws the live world each frame into a Window: the canvas that fills the output (the design
// canvas grown to the output's proportions, see screen.hpp), scaled to it.
//
// Objects are drawn in World::visitActive order (parents before children, earlier siblings
// first, so later is on top): an enabled Image, then an enabled Text, in the object's rectangle
// under its world matrix (position, rotation about z, scale; a negative scale mirrors). Pictures
// and text are rasterised at the real pixel size they cover, so they stay sharp at any output
// size. An enabled RectMask clips its descendants to its rectangle (its bounding box when
// rotated); objects entirely outside the canvas or their mask are skipped, and a mask entirely
// outside skips its whole subtree, so the cost of a frame follows what is on screen.
//
// A missing or broken picture is reported once per sprite in the engine's log and drawn as its
// flat colour; a missing font is reported once and its text is not drawn. Nothing here aborts.
//
// Main thread only, except preloader(), whose preload() is for worker threads.
#pragma once

#include <filesystem>
#include <optional>
#include <vector>

#include "engine/assets/picture_preloader.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/math.hpp"
#include "engine/core/result.hpp"
#include "engine/sdl/display_list.hpp"
#include "engine/sdl/letterbox.hpp"
#include "engine/sdl/pixel_buffer.hpp"
#include "engine/sdl/sprite_cache.hpp"
#include "engine/sdl/static_layer.hpp"
#include "engine/sdl/stretch_cache.hpp"
#include "engine/sdl/text_cache.hpp"

namespace ck {

class Image;
class Log;
class Object;
class RectMask;
class Text;
class Window;
class World;

// What an object has to draw, found in one look at its components: the title's grid alone has
// thousands of objects to look at in every frame.
struct Drawables {
    const Image* image = nullptr;
    const Text* text = nullptr;
    const RectMask* mask = nullptr;
};

struct RenderStats {
    int images = 0;  // pictures and flat colours drawn in the last frame
    int texts = 0;
    int skipped = 0;  // objects with something to draw that were outside the canvas or their mask
    bool partial = false;  // drawChanges drew only the region that changed
};

class Renderer {
public:
    static constexpr Color kBarColor{16, 16, 22, 255};
    static constexpr Color kCanvasColor{0, 0, 0, 255};

    // artDir is assets/art. Rasterised pictures are kept in pictureCacheDir when one is given,
    // so later runs skip rasterising them. The window and the log must outlive the renderer.
    Renderer(Window& window, Log& log, std::filesystem::path artDir,
             std::filesystem::path pictureCacheDir = {});
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;
    ~Renderer();

    void setFonts(const std::filesystem::path& regular, const std::filesystem::path& bold);

    // Draws a whole frame into the target without showing it.
    void draw(const World& world);
    // Draws what differs from the frame drawn last: only that part where the target keeps its
    // pixels between frames, else the whole frame. False when nothing differs: nothing was
    // drawn, and the frame last drawn still shows the world as it is.
    [[nodiscard]] bool drawChanges(const World& world);
    // Shows the frame drawn last.
    void present();
    // Draws a frame and writes it as a PNG. The error names the file.
    [[nodiscard]] Status screenshot(const World& world, const std::filesystem::path& file);
    // The pixels of the frame drawn last.
    [[nodiscard]] Result<PixelBuffer> readPixels() const;

    [[nodiscard]] PicturePreloader& preloader() noexcept { return sprites_.preloader(); }
    [[nodiscard]] Letterbox letterbox() const;
    [[nodiscard]] const RenderStats& stats() const noexcept { return stats_; }
    [[nodiscard]] const SpriteCache& sprites() const noexcept { return sprites_; }
    [[nodiscard]] const TextCache& texts() const noexcept { return texts_; }

private:
    // One object of the world's walk, kept while the world's structure stays the same, so that a
    // frame goes down a list instead of the object tree.
    struct WalkStep {
        const Object* object;
        Drawables drawables;
        std::size_t parent;  // the parent's step; kNoParent for a root
        std::size_t end;     // one past the last step of the object's subtree
    };
    static constexpr std::size_t kNoParent = static_cast<std::size_t>(-1);
    struct Level {
        Affine2 toPixels;  // local design units to output pixels
        PixelRect clip;
    };

    // Turns the world into list_; the draw* functions below add to it and draw nothing.
    void collect(const World& world);
    void listWalk(const World& world);
    void drawObject(const Object& object, const Drawables& drawables, const Affine2& toPixels,
                    const PixelRect& clip);
    void drawImage(const Image& image, Vec2 size, const Affine2& toPixels);
    void drawText(const Text& text, Vec2 size, const Affine2& toPixels);
    void drawPart(SDL_Texture* texture, SDL_Color tint, const SDL_Rect& source, Vec2 localCentre,
                  Vec2 localSize, const Affine2& toPixels);
    void drawRadial(SDL_Texture* texture, Vec2 size, float amount, SDL_Color tint, const Affine2& toPixels);
    // Draws list_ over a cleared target; keeps the picture of its first captureAt calls in
    // layer_ where the target keeps its pixels. Then list_ is the frame drawn.
    void drawWhole(std::size_t captureAt);
    // Draws list_'s calls from..to, all of each or only its part inside region.
    void runCommands(std::size_t from, const std::optional<PixelRect>& region,
                     std::size_t to = static_cast<std::size_t>(-1));
    void run(const DrawCommand& command);
    void runStretched(const DrawCommand& command);  // an uncut scaled copy, drawn in part
    void useClip(const PixelRect& clip);

    Window& window_;
    SpriteCache sprites_;
    TextCache texts_;
    TexturePtr white_;  // stands in for a picture when drawing flat colour
    std::vector<WalkStep> walk_;
    const World* walkWorld_ = nullptr;
    std::uint64_t walkVersion_ = 0;
    std::vector<Level> levels_;  // of each step of walk_
    DisplayList list_;   // the frame being made
    DisplayList drawn_;  // the frame in the target
    PixelSize drawnSize_;
    StaticLayer layer_;
    StretchCache stretches_;
    PixelRect clip_;     // of the object being collected
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    PixelRect currentClip_;
    RenderStats stats_;
};

}  // namespace ck
