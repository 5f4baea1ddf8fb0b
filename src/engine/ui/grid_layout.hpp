// Arranges its object's children in a grid of equal cells, a fixed number of columns wide.
//
// Child i goes to column i % columns, row i / columns, filling rows left to right from the
// top-left corner of the object's rectangle (Object::size, centred on the object) inset by the
// padding; every child counts, active or not, so a child's cell depends only on its index. The
// layout sets each child's local x and y to its cell's centre (z and everything else are kept).
// It runs when the component starts, in Update whenever the number of children has changed
// since the last layout, and on demand with layout(). With fitHeight the object's height is
// first set to what the rows need, padding included (for the content of a scroll view).
// A column count below 1 counts as 1.
#pragma once

#include <cstddef>

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"

namespace ck {

struct Padding {
    float left = 0;
    float right = 0;
    float top = 0;
    float bottom = 0;
};

class GridLayout : public ComponentOf<GridLayout> {
public:
    Vec2 cellSize{100, 100};
    Vec2 spacing;
    int columns = 1;
    Padding padding;
    bool fitHeight = false;

    void Start() override { layout(); }
    void Update() override { layoutIfNeeded(); }

    void layout();
    // Lays out only when the child count differs from the last layout's.
    void layoutIfNeeded();

    // The centre of cell index in the object's local space, for the object's current size.
    [[nodiscard]] Vec2 cellCentre(std::size_t index) const;
    // The height that count children need, padding included.
    [[nodiscard]] float heightFor(std::size_t count) const;

private:
    [[nodiscard]] std::size_t columnCount() const noexcept { return columns < 1 ? 1 : std::size_t(columns); }

    std::size_t laidOut_ = 0;
    bool everLaidOut_ = false;
};

}  // namespace ck
