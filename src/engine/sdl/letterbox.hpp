// A canvas in design units (the 720x1280 portrait design canvas unless given) scaled uniformly to
// fit an output of some pixel size, centred, with bars on the two sides that do not fit; fitted()
// takes the canvas that fills the output, so there are none. Pure arithmetic, shared by
// the renderer (design -> pixels) and the input mapping (pixels -> design), so a touch lands
// exactly on what was drawn under it.
#pragma once

#include <algorithm>

#include "engine/core/math.hpp"
#include "engine/ui/design_canvas.hpp"
#include "engine/ui/screen.hpp"

namespace ck {

// An axis-aligned rectangle in output pixels.
struct PixelRect {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;
    [[nodiscard]] constexpr float right() const noexcept { return x + width; }
    [[nodiscard]] constexpr float bottom() const noexcept { return y + height; }
    [[nodiscard]] constexpr bool empty() const noexcept { return width <= 0 || height <= 0; }
    [[nodiscard]] constexpr bool overlaps(const PixelRect& o) const noexcept {
        return x < o.right() && o.x < right() && y < o.bottom() && o.y < bottom();
    }
    [[nodiscard]] constexpr PixelRect intersect(const PixelRect& o) const noexcept {
        const float left = std::max(x, o.x);
        const float top = std::max(y, o.y);
        return {left, top, std::max(0.0f, std::min(right(), o.right()) - left),
                std::max(0.0f, std::min(bottom(), o.bottom()) - top)};
    }
    friend constexpr bool operator==(const PixelRect&, const PixelRect&) = default;
};

class Letterbox {
public:
    // An output of 0 pixels (a minimised window) maps everything to the origin at scale 0.
    [[nodiscard]] static constexpr Letterbox fit(float pixelWidth, float pixelHeight,
                                                 Vec2 design = kDesignCanvas) noexcept {
        Letterbox box;
        box.output_ = {std::max(0.0f, pixelWidth), std::max(0.0f, pixelHeight)};
        box.design_ = design;
        box.scale_ = std::min(box.output_.x / design.x, box.output_.y / design.y);
        box.offset_ = {(box.output_.x - design.x * box.scale_) / 2,
                       (box.output_.y - design.y * box.scale_) / 2};
        return box;
    }

    // The canvas that fills the output (see screen.hpp), scaled to it.
    [[nodiscard]] static Letterbox fitted(float pixelWidth, float pixelHeight) noexcept {
        return fit(pixelWidth, pixelHeight, fillingCanvas({pixelWidth, pixelHeight}));
    }

    // Output pixels per design unit.
    [[nodiscard]] constexpr float scale() const noexcept { return scale_; }
    [[nodiscard]] constexpr Vec2 outputSize() const noexcept { return output_; }
    // Where the canvas lies in the output; the rest is bars.
    [[nodiscard]] constexpr PixelRect canvas() const noexcept {
        return {offset_.x, offset_.y, design_.x * scale_, design_.y * scale_};
    }
    [[nodiscard]] constexpr Vec2 toPixels(Vec2 design) const noexcept {
        return {offset_.x + design.x * scale_, offset_.y + design.y * scale_};
    }
    // Points in the bars map outside 0..design size; callers decide what a touch there means.
    [[nodiscard]] constexpr Vec2 toDesign(Vec2 pixel) const noexcept {
        if (scale_ <= 0) return {};
        return {(pixel.x - offset_.x) / scale_, (pixel.y - offset_.y) / scale_};
    }

private:
    Vec2 output_;
    Vec2 design_ = kDesignCanvas;
    Vec2 offset_;
    float scale_ = 0;
};

}  // namespace ck
