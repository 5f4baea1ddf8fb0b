#include "engine/ui/screen.hpp"

namespace ck {

Vec2 fillingCanvas(Vec2 outputPixels) noexcept {
    if (outputPixels.x <= 0 || outputPixels.y <= 0) return kDesignCanvas;
    // Compared as cross products: the design proportions are exact, no division rounds them.
    if (outputPixels.y * kDesignCanvas.x >= outputPixels.x * kDesignCanvas.y)
        return {kDesignCanvas.x, kDesignCanvas.x * outputPixels.y / outputPixels.x};
    return {kDesignCanvas.y * outputPixels.x / outputPixels.y, kDesignCanvas.y};
}

ScreenShape shapeForOutput(Vec2 outputPixels, float safeTopPixels) noexcept {
    ScreenShape shape;
    shape.canvas = fillingCanvas(outputPixels);
    if (outputPixels.y > 0 && safeTopPixels > 0) shape.safeTop = safeTopPixels * shape.canvas.y / outputPixels.y;
    return shape;
}

}  // namespace ck
