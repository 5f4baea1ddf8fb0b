/*
 * Turns a world's active objects into a list of draw commands and replays that list through SDL,
 * in full or just where it differs from the last one drawn. collect walks the objects, parents
 * first, and fills list_; the draw methods replay it and swap it into drawn_, which therefore
 * describes the frame that the next comparison starts from. For partial redraws, layer_ keeps a
 * picture of the lowest commands, so that a change higher up need not replay them. The clip
 * travels in members: clip_ while commands are collected, currentClip_ while they run.
 */
#include "engine/sdl/renderer.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/assets/picture_set.hpp"
#include "engine/core/object.hpp"
#include "engine/core/world.hpp"
#include "engine/sdl/radial_fill.hpp"
#include "engine/sdl/window.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_mask.hpp"
#include "engine/ui/text.hpp"

namespace ck {

namespace {

constexpr float kDegreesPerRadian = 180.0f / std::numbers::pi_v<float>;
// Below this a rotation is drawn as none: the straight copy is faster and pixel-exact.
constexpr float kStraightDegrees = 0.01f;
// Glyph boxes are wider and taller than the font size suggests; used only to decide whether a
// label can be on screen before rendering it, so erring large only costs a skipped cull.
constexpr float kGlyphWidthShare = 0.75f;
constexpr float kLineHeightShare = 1.4f;

// A turned rectangle needs all four corners: a 10 x 10 square at 45 degrees covers a box about
// 14.1 wide and high.
PixelRect boundsOf(const Affine2& toPixels, Vec2 centre, Vec2 half) {
    const Vec2 corners[] = {toPixels.apply({centre.x - half.x, centre.y - half.y}),
                            toPixels.apply({centre.x + half.x, centre.y - half.y}),
                            toPixels.apply({centre.x - half.x, centre.y + half.y}),
                            toPixels.apply({centre.x + half.x, centre.y + half.y})};
    float left = corners[0].x, right = left, top = corners[0].y, bottom = top;
    for (const Vec2& c : corners) {
        left = std::min(left, c.x);
        right = std::max(right, c.x);
        top = std::min(top, c.y);
        bottom = std::max(bottom, c.y);
    }
    return {left, top, right - left, bottom - top};
}

// A conservative box for a label: the rectangle, widened to what the unshrunk text may cover.
Vec2 textHalfExtent(const Text& text, Vec2 size) {
    // Text without a line break still has one line. "ab\ncde" gives 2 lines and a longest of 3, so
    // at font size 20 the box is at least 45 x 56.
    std::size_t lines = 1;
    std::size_t longest = 0;
    std::size_t current = 0;
    for (const char c : text.text) {
        if (c == '\n') {
            ++lines;
            current = 0;
        } else if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) {  // count characters, not bytes
            longest = std::max(longest, ++current);
        }
    }
    // A label that shrinks to fit is held to its rectangle's width by drawText, so its length does
    // not matter here.
    const float width =
        text.shrinkToFit && size.x > 0
            ? size.x
            : std::max(size.x, text.fontSize * kGlyphWidthShare * static_cast<float>(longest));
    const float height = std::max(size.y, text.fontSize * kLineHeightShare * static_cast<float>(lines));
    return {width / 2, height / 2};
}

// Rounds outward so that partly covered pixels stay inside: x 1.5 and width 2 become left 1 and
// width 3.
SDL_Rect toSdlRect(const PixelRect& r) {
    const int left = static_cast<int>(std::floor(r.x));
    const int top = static_cast<int>(std::floor(r.y));
    return {left, top, std::max(0, static_cast<int>(std::ceil(r.right())) - left),
            std::max(0, static_cast<int>(std::ceil(r.bottom())) - top)};
}

PixelSize textureSize(SDL_Texture* texture) {
    PixelSize size;
    SDL_QueryTexture(texture, nullptr, nullptr, &size.width, &size.height);
    return size;
}

// White times a tint is the tint itself, so this texture serves for flat colours. Null on failure,
// and drawImage then skips what would need it.
TexturePtr makeWhite(SDL_Renderer* renderer) {
    SurfacePtr surface{SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_RGBA32)};
    if (!surface) return nullptr;
    SDL_FillRect(surface.get(), nullptr, SDL_MapRGBA(surface->format, 255, 255, 255, 255));
    TexturePtr texture{SDL_CreateTextureFromSurface(renderer, surface.get())};
    if (texture) SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    return texture;
}

// The key is compared before the cast, so the static_cast meets the right class. Of two components
// of one class the later one is kept.
Drawables drawablesOf(const Object& object) {
    Drawables found;
    for (const auto& component : object.components()) {
        const void* key = component->classKey();
        if (key == &kClassKey<Image>) found.image = static_cast<const Image*>(component.get());
        if (key == &kClassKey<Text>) found.text = static_cast<const Text*>(component.get());
        if (key == &kClassKey<RectMask>) found.mask = static_cast<const RectMask*>(component.get());
    }
    return found;
}

// The small allowance keeps float noise from adding a pixel: 100.0004 gives 100, 100.01 gives 101.
// Negative input gives 0.
int ceilPixels(float v) {
    return static_cast<int>(std::ceil(std::max(0.0f, v) - 1e-3f));
}

}  // namespace

// pictureCacheDir is copied or read for sprites_ and moved into texts_, so sprites_ must be
// declared first: members are initialised in the order of their declaration.
Renderer::Renderer(Window& window, Log& log, std::filesystem::path artDir,
                   std::filesystem::path pictureCacheDir)
    : window_(window),
      sprites_(window.renderer(), log, std::move(artDir), pictureCacheDir),
      texts_(window.renderer(), log, std::move(pictureCacheDir)),
      white_(makeWhite(window.renderer())),
      layer_(window.renderer()),
      stretches_(window.renderer()) {}

Renderer::~Renderer() = default;

void Renderer::setFonts(const std::filesystem::path& regular, const std::filesystem::path& bold) {
    texts_.setFonts(regular, bold);
}

Letterbox Renderer::letterbox() const {
    const PixelSize pixels = window_.pixelSize();
    return Letterbox::fitted(static_cast<float>(pixels.width), static_cast<float>(pixels.height));
}

// Skips the SDL call when the clip stays the same. This holds only while currentClip_ matches
// SDL's state, so code that changes the clip elsewhere must reset it.
void Renderer::useClip(const PixelRect& clip) {
    if (clip == currentClip_) return;
    currentClip_ = clip;
    const SDL_Rect rect = toSdlRect(clip);
    SDL_RenderSetClipRect(window_.renderer(), &rect);
}

// Flattens the active tree into an array and reuses it while the world and its structure version
// stay the same. For A with children B and C, and D under B, the order is A, B, D, C with ends 4,
// 3, 3, 4. The steps hold raw pointers, so the version must change whenever an object or component
// comes or goes.
void Renderer::listWalk(const World& world) {
    if (walkWorld_ == &world && walkVersion_ == world.structureVersion() && !walk_.empty()) return;
    walk_.clear();
    std::vector<std::size_t> open;  // steps whose subtree is still being listed
    // The end is the index just past the subtree, so this has to run before the next step is
    // added.
    const auto close = [&] {
        walk_[open.back()].end = walk_.size();
        open.pop_back();
    };
    world.visitActive([&](Object& object) {
        // Depth-first order: the parent is the deepest open step.
        while (!open.empty() && walk_[open.back()].object->id() != object.parent()) close();
        walk_.push_back({&object, drawablesOf(object), open.empty() ? kNoParent : open.back(), 0});
        open.push_back(walk_.size() - 1);
        return true;
    });
    while (!open.empty()) close();
    walkWorld_ = &world;
    walkVersion_ = world.structureVersion();
}

void Renderer::collect(const World& world) {
    stats_ = {};
    list_.clear();
    const Letterbox box = letterbox();
    sprites_.preloader().setPixelsPerDesignUnit(box.scale());
    const PictureSet* set = world.services().find<PictureSet>();
    sprites_.useSet(set != nullptr ? std::string_view(set->chosen()) : std::string_view());
    const PixelRect canvas = box.canvas();
    if (!canvas.empty()) {
        const Affine2 designToPixels{box.scale(), 0, 0, box.scale(), canvas.x, canvas.y};
        listWalk(world);
        // Holds the matrix and clip of each step for its children. Parents come first in the walk,
        // so a parent's entry is filled before it is read.
        levels_.resize(walk_.size());
        for (std::size_t i = 0; i < walk_.size();) {
            const WalkStep& step = walk_[i];
            const bool root = step.parent == kNoParent;
            const Affine2 toPixels =
                (root ? designToPixels : levels_[step.parent].toPixels) * step.object->transform.localMatrix();
            // Nothing drawn on the canvas spills into the bars.
            PixelRect clip = root ? canvas : levels_[step.parent].clip;
            // The object itself is drawn with the clip it inherited; its mask narrows the clip for
            // the steps below it.
            drawObject(*step.object, step.drawables, toPixels, clip);
            if (const RectMask* mask = step.drawables.mask; mask != nullptr && mask->enabled) {
                // The clip is an upright rectangle, so a turned mask cuts to the box around it.
                clip = clip.intersect(boundsOf(toPixels, {}, step.object->size * 0.5f));
                if (clip.empty()) {  // nothing below can show
                    // levels_[i] stays unset here, which is fine because its readers, the steps
                    // below, are all jumped over.
                    i = step.end;
                    continue;
                }
            }
            levels_[i] = {toPixels, clip};
            ++i;
        }
    }
    sprites_.endFrame();
    texts_.endFrame();
    stretches_.endFrame();
}

void Renderer::draw(const World& world) {
    collect(world);
    drawWhole(0);
}

// Draws as little as the last frame allows and returns false when nothing had to be drawn. The
// early tests matter in this order: a new output size makes the comparison with drawn_
// meaningless, so it is checked first.
bool Renderer::drawChanges(const World& world) {
    collect(world);
    const PixelSize size = window_.pixelSize();
    if (!(size == drawnSize_)) {
        drawWhole(0);
        return true;
    }
    const ListChange change = compareLists(drawn_, list_);
    if (change.region.empty()) return false;
    // Repairing a region needs the rest of the last frame to be still there.
    if (!window_.keepsFrame()) {
        drawWhole(0);
        return true;
    }
    // A layer may hold just commands below the first change. If command 40 changed, a layer of 50
    // is outdated and a new one of 40 is made; a layer of 30 is restored and the commands from 30
    // on are run over it.
    if (!layer_.fits(list_, size) || layer_.depth() > change.head) {
        // What changed first is likely to keep changing; what lies under it, to stay.
        drawWhole(change.head);
        return true;
    }
    const PixelRect output{0, 0, static_cast<float>(size.width), static_cast<float>(size.height)};
    const PixelRect region = change.region.intersect(output);
    stats_.partial = true;
    // A change wholly outside the output draws nothing, but the lists are still swapped below.
    if (!region.empty()) {
        layer_.restore(region);
        runCommands(layer_.depth(), region);
    }
    std::swap(list_, drawn_);
    return true;
}

void Renderer::drawWhole(std::size_t captureAt) {
    SDL_Renderer* r = window_.renderer();
    const Letterbox box = letterbox();
    // The canvas fill obeys the clip, so one left set would keep parts of the old frame.
    SDL_RenderSetClipRect(r, nullptr);
    SDL_SetRenderDrawColor(r, kBarColor.r, kBarColor.g, kBarColor.b, kBarColor.a);
    SDL_RenderClear(r);
    if (const PixelRect canvas = box.canvas(); !canvas.empty()) {
        SDL_SetRenderDrawColor(r, kCanvasColor.r, kCanvasColor.g, kCanvasColor.b, kCanvasColor.a);
        const SDL_FRect fill{canvas.x, canvas.y, canvas.width, canvas.height};
        // An opaque fill needs no blending; blending a whole screen costs the software renderer.
        SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
        SDL_RenderFillRectF(r, &fill);
        SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    }
    drawnSize_ = window_.pixelSize();
    // The layer is captured between two runs: the commands below captureAt are then on the target
    // and those above are not yet. This must come before the swap, since it reads list_.
    if (captureAt > 0 && window_.keepsFrame()) {
        runCommands(0, std::nullopt, captureAt);
        layer_.capture(list_, captureAt, drawnSize_);
    }
    runCommands(captureAt > 0 && window_.keepsFrame() ? captureAt : 0, std::nullopt);
    // The old list lands in list_, where collect clears it before filling it again.
    std::swap(list_, drawn_);
}

// Runs the commands from from up to, but not including, to. With a region, those that do not touch
// it are passed over and the others are clipped to it, so pixels outside keep what the last frame
// put there.
void Renderer::runCommands(std::size_t from, const std::optional<PixelRect>& region, std::size_t to) {
    const auto& commands = list_.commands();
    to = std::min(to, commands.size());
    // Forgets the clip of an earlier run, which was lifted at its end, so that the first non-empty
    // clip reaches SDL again.
    currentClip_ = {};
    for (std::size_t i = from; i < to; ++i) {
        const DrawCommand& c = commands[i];
        if (region && !c.bounds.overlaps(*region)) continue;
        useClip(region ? c.clip.intersect(*region) : c.clip);
        if (region && uncutScaledCopy(c)) {
            runStretched(c);
        } else {
            run(c);
        }
    }
    SDL_RenderSetClipRect(window_.renderer(), nullptr);
}

// Copies from a texture already stretched to the target size instead of scaling at each redraw.
// When there is none, the command runs as it was.
void Renderer::runStretched(const DrawCommand& c) {
    const int width = static_cast<int>(c.target.w);
    const int height = static_cast<int>(c.target.h);
    SDL_Texture* whole = stretches_.stretched(c.texture, c.source, width, height);
    if (whole == nullptr) {
        run(c);
        return;
    }
    // Making it drew to another target, which resets the clip.
    const PixelRect clip = currentClip_;
    // Emptied first because useClip ignores a clip equal to the current one.
    currentClip_ = {};
    useClip(clip);
    DrawCommand straight = c;
    straight.texture = whole;
    straight.source = {0, 0, width, height};
    run(straight);
}

void Renderer::run(const DrawCommand& c) {
    SDL_Renderer* r = window_.renderer();
    switch (c.kind) {
        case DrawCommand::Kind::Copy:
        case DrawCommand::Kind::Turned:
            // Modulation belongs to the texture, and commands may share one, so it is set anew for
            // each.
            SDL_SetTextureColorMod(c.texture, c.tint.r, c.tint.g, c.tint.b);
            SDL_SetTextureAlphaMod(c.texture, c.tint.a);
            if (c.kind == DrawCommand::Kind::Copy) {
                SDL_RenderCopyF(r, c.texture, &c.source, &c.target);
            } else {
                // The null centre makes SDL turn the picture about the middle of its target, as
                // drawPart counts on.
                SDL_RenderCopyExF(r, c.texture, &c.source, &c.target, c.degrees, nullptr,
                                  c.mirrored ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE);
            }
            return;
        case DrawCommand::Kind::Fan: {
            // Geometry takes its tint from the vertices; the texture's own modulation would apply twice.
            SDL_SetTextureColorMod(c.texture, 255, 255, 255);
            SDL_SetTextureAlphaMod(c.texture, 255);
            indices_.clear();
            // Vertex 0 is the centre: five vertices give the triangles (0, 1, 2), (0, 2, 3) and
            // (0, 3, 4).
            for (int i = 1; i + 1 < static_cast<int>(c.vertexCount); ++i) indices_.insert(indices_.end(), {0, i, i + 1});
            SDL_RenderGeometry(r, c.texture, list_.vertices(c),
                               static_cast<int>(c.vertexCount), indices_.data(), static_cast<int>(indices_.size()));
            return;
        }
    }
}

// The image goes into the list before the text, so an object's text lies over its own image. What
// falls outside the clip is counted as skipped and asks for no texture.
void Renderer::drawObject(const Object& object, const Drawables& drawables, const Affine2& toPixels,
                          const PixelRect& clip) {
    const Image* image = drawables.image;
    if (image != nullptr && image->enabled && image->color.a > 0 && object.size.x > 0 && object.size.y > 0) {
        if (boundsOf(toPixels, {}, object.size * 0.5f).overlaps(clip)) {
            clip_ = clip;
            drawImage(*image, object.size, toPixels);
        } else {
            ++stats_.skipped;
        }
    }
    const Text* text = drawables.text;
    if (text != nullptr && text->enabled && text->color.a > 0 && !text->text.empty()) {
        if (boundsOf(toPixels, {}, textHalfExtent(*text, object.size)).overlaps(clip)) {
            clip_ = clip;
            drawText(*text, object.size, toPixels);
        } else {
            ++stats_.skipped;
        }
    }
}

void Renderer::drawImage(const Image& image, Vec2 size, const Affine2& toPixels) {
    const float amount = std::clamp(image.fillAmount, 0.0f, 1.0f);
    if (image.fillMethod != FillMethod::None && amount <= 0) return;
    const Vec2 scale = toPixels.scale();
    // The size in real pixels, so that the sprite is asked for at the size it is shown. A mirrored
    // object has a negative vertical scale, hence the absolute value.
    const PixelSize drawn{ceilPixels(size.x * scale.x), ceilPixels(size.y * std::abs(scale.y))};
    if (drawn.width <= 0 || drawn.height <= 0) return;

    SDL_Texture* texture = image.sprite.empty() ? nullptr : sprites_.texture(image.sprite, drawn);
    if (texture == nullptr) texture = white_.get();  // flat colour, also for a missing picture
    if (texture == nullptr) return;
    const PixelSize tex = textureSize(texture);
    const SDL_Color c{image.color.r, image.color.g, image.color.b, image.color.a};
    ++stats_.images;

    switch (image.fillMethod) {
        case FillMethod::None:
            drawPart(texture, c, {0, 0, tex.width, tex.height}, {}, size, toPixels);
            return;
        case FillMethod::Horizontal: {
            // Source and target are cut by the same share, so the picture is not squeezed. At 0.25
            // a texture 200 wide gives 50 pixels; an object 100 wide gives 25, centred at -37.5,
            // which keeps its left edge at -50. The minimum of 1 keeps a thin fill from having an
            // empty source.
            const int sourceWidth = std::max(1, static_cast<int>(std::lround(tex.width * amount)));
            const float width = size.x * amount;
            drawPart(texture, c, {0, 0, sourceWidth, tex.height}, {(width - size.x) / 2, 0}, {width, size.y},
                     toPixels);
            return;
        }
        case FillMethod::Vertical: {
            // At 0.25 an object 100 high keeps 25, centred at +37.5, so its lower edge stays at
            // 50.
            const int sourceHeight = std::max(1, static_cast<int>(std::lround(tex.height * amount)));
            const float height = size.y * amount;
            // The bottom part stays: y grows downward.
            drawPart(texture, c, {0, tex.height - sourceHeight, tex.width, sourceHeight},
                     {0, (size.y - height) / 2}, {size.x, height}, toPixels);
            return;
        }
        case FillMethod::Radial360:
            drawRadial(texture, size, amount, c, toPixels);
            return;
    }
}

void Renderer::drawPart(SDL_Texture* texture, SDL_Color tint, const SDL_Rect& source, Vec2 localCentre,
                        Vec2 localSize, const Affine2& toPixels) {
    // A rectangle under rotation and scale stays a rectangle with the same turn and mirroring,
    // so each part is placed by its own centre and SDL turns it about that centre.
    const Vec2 scale = toPixels.scale();
    const Vec2 centre = toPixels.apply(localCentre);
    const float width = localSize.x * scale.x;
    const float height = localSize.y * std::abs(scale.y);
    DrawCommand c;
    c.texture = texture;
    c.tint = tint;
    c.source = source;
    // The upright rectangle before turning; rotation and mirroring are passed on separately.
    c.target = {centre.x - width / 2, centre.y - height / 2, width, height};
    c.clip = clip_;
    c.degrees = toPixels.rotationRadians() * kDegreesPerRadian;
    c.mirrored = scale.y < 0;
    // A mirrored picture needs a flip, so even without rotation it cannot be a straight copy.
    if (!c.mirrored && std::abs(c.degrees) < kStraightDegrees) {
        c.degrees = 0;
        c.bounds = PixelRect{c.target.x, c.target.y, width, height}.intersect(clip_);
    } else {
        c.kind = DrawCommand::Kind::Turned;
        c.bounds = boundsOf(toPixels, localCentre, localSize * 0.5f).intersect(clip_);
    }
    list_.add(c);
}

void Renderer::drawRadial(SDL_Texture* texture, Vec2 size, float amount, SDL_Color tint,
                          const Affine2& toPixels) {
    const std::vector<Vec2> fan = radialFan(amount);
    if (fan.size() < 3) return;
    vertices_.clear();
    for (const Vec2& p : fan) {
        const Vec2 at = toPixels.apply({p.x * size.x, p.y * size.y});
        // The fan lies in -0.5..0.5 and texture coordinates in 0..1, so adding a half maps one to
        // the other; the top centre (0, -0.5) becomes (0.5, 0).
        vertices_.push_back({{at.x, at.y}, tint, {p.x + 0.5f, p.y + 0.5f}});
    }
    list_.addFan(texture, vertices_, clip_);
}

// Renders the label at its size in pixels, then converts the result back to local units so that
// drawPart can place it like an image. At font size 20 and scale 1.5 the text is made at 30
// pixels, and a texture 90 wide is 60 units.
void Renderer::drawText(const Text& text, Vec2 size, const Affine2& toPixels) {
    const Vec2 scale = toPixels.scale();
    const float sy = std::abs(scale.y);
    if (sy <= 0 || scale.x <= 0) return;
    TextStyle style;
    style.pixelSize = static_cast<int>(std::lround(text.fontSize * sy));
    style.maxWidth = text.shrinkToFit && size.x > 0 ? static_cast<int>(std::floor(size.x * scale.x)) : 0;
    style.bold = text.bold;
    style.align = text.align;
    style.color = text.color;
    style.outline = text.outlineColor;
    const std::optional<TextTexture> rendered = texts_.texture(text.text, style);
    if (!rendered) return;
    ++stats_.texts;

    // Rendered at the vertical scale; a wider or narrower object stretches it.
    const float localWidth = static_cast<float>(rendered->width) / sy;
    const float localHeight = static_cast<float>(rendered->height) / sy;
    // Centred unless told otherwise. Left-aligned text 60 wide in a rectangle of 100 gets x = -20,
    // which puts its left edge at -50.
    float x = 0;
    if (text.align == TextAlign::Left) x = (localWidth - size.x) / 2;
    if (text.align == TextAlign::Right) x = (size.x - localWidth) / 2;
    // The text colour is already handed over in the style, so the tint is white and carries just
    // the alpha.
    drawPart(rendered->texture, {255, 255, 255, text.color.a}, {0, 0, rendered->width, rendered->height}, {x, 0}, {localWidth, localHeight},
             toPixels);
}

void Renderer::present() {
    window_.present();
}

Result<PixelBuffer> Renderer::readPixels() const {
    return ck::readPixels(window_.renderer());
}

// Draws the whole world anew and reads it back without presenting, since the target's content need
// not survive a present.
Status Renderer::screenshot(const World& world, const std::filesystem::path& file) {
    draw(world);
    Result<PixelBuffer> pixels = readPixels();
    if (!pixels) return Error{"cannot take a screenshot: " + pixels.error()};
    return savePng(pixels.value(), file);
}

}  // namespace ck
