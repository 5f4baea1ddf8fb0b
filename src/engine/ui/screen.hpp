// The shape of the screen the interface is laid out on: a canvas in design units that fills the
// output with no bars. It keeps the design canvas's width and grows in height on outputs taller
// than it, and keeps its height and grows in width on wider ones, so the design canvas always fits
// inside it and one design unit stays square.
#pragma once

#include <cstdint>

#include "engine/core/math.hpp"
#include "engine/ui/design_canvas.hpp"

namespace ck {

enum class ScreenLayout : std::uint8_t { Portrait, Landscape };

// The smallest canvas with the output's proportions that holds the design canvas. An empty output
// (a minimised window) gives the design canvas itself.
[[nodiscard]] Vec2 fillingCanvas(Vec2 outputPixels) noexcept;

struct ScreenShape {
    Vec2 canvas = kDesignCanvas;  // design units
    float safeTop = 0;            // design units at the top that a notch or status bar covers

    [[nodiscard]] ScreenLayout layout() const noexcept {
        return canvas.x > canvas.y ? ScreenLayout::Landscape : ScreenLayout::Portrait;
    }
    // How much larger than the design canvas the canvas is on each axis.
    [[nodiscard]] Vec2 growth() const noexcept { return canvas - kDesignCanvas; }
    friend bool operator==(const ScreenShape&, const ScreenShape&) = default;
};

// The shape for an output of that many pixels with a safe-area inset at its top in pixels.
[[nodiscard]] ScreenShape shapeForOutput(Vec2 outputPixels, float safeTopPixels = 0) noexcept;

// The current shape, set by the front end before each frame; the revision changes with every change
// of shape, so layouts know when to run again.
class Screen {
public:
    void set(const ScreenShape& shape) noexcept {
        if (shape == shape_) return;
        shape_ = shape;
        ++revision_;
    }
    [[nodiscard]] const ScreenShape& shape() const noexcept { return shape_; }
    [[nodiscard]] std::uint32_t revision() const noexcept { return revision_; }

private:
    ScreenShape shape_;
    std::uint32_t revision_ = 1;
};

}  // namespace ck
