/*
 * Places children by index alone: layout() sets the height first if asked to, puts each child at
 * its cellCentre(), and records the child count that layoutIfNeeded() compares with.
 */
#include "engine/ui/grid_layout.hpp"

#include "engine/core/world.hpp"

namespace ck {

Vec2 GridLayout::cellCentre(std::size_t index) const {
    const std::size_t cols = columnCount();
    const float column = static_cast<float>(index % cols);
    const std::size_t rowIndex = index / cols;
    const float row = static_cast<float>(rowIndex);
    const Vec2 size = object().size;
    // Local space starts at the object's centre, so half the size is taken off to measure from the
    // top-left corner.
    return {-size.x * 0.5f + padding.left + column * (cellSize.x + spacing.x) + cellSize.x * 0.5f,
            -size.y * 0.5f + padding.top + row * (cellSize.y + spacing.y) + cellSize.y * 0.5f};
}

float GridLayout::heightFor(std::size_t count) const {
    const std::size_t cols = columnCount();
    // Rounds up: 7 children in 3 columns give (7 + 2) / 3 = 3 rows, and no children give 0.
    const std::size_t rows = (count + cols - 1) / cols;
    // The row count is unsigned, so rows - 1 would wrap round at 0 rows.
    const float gaps = rows > 0 ? static_cast<float>(rows - 1) * spacing.y : 0.0f;
    return padding.top + padding.bottom + static_cast<float>(rows) * cellSize.y + gaps;
}

void GridLayout::layout() {
    Object& self = object();
    const std::vector<ObjectId>& children = self.children();
    // Comes before the loop, because cellCentre() measures from the top edge of the current
    // height.
    if (fitHeight) self.size.y = heightFor(children.size());
    const World& world = self.world();
    for (std::size_t i = 0; i < children.size(); ++i) {
        Object* child = world.get(children[i]);
        if (child == nullptr) continue;
        const Vec2 centre = cellCentre(i);
        child->transform.localPosition.x = centre.x;
        child->transform.localPosition.y = centre.y;
    }
    laidOut_ = children.size();
    everLaidOut_ = true;
}

void GridLayout::layoutIfNeeded() {
    if (!everLaidOut_ || object().children().size() != laidOut_) layout();
}

}  // namespace ck
