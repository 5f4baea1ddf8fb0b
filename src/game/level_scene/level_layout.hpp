// Where the level scene's parts go on a canvas of any shape (pure arithmetic, design units).
//
// The top bar and the control cluster are drawn for the 720-unit-wide design canvas: the bar in the
// band from its top to kTopBarBand, the cluster in the band from controlsBandTop() to its bottom. Each
// is moved and scaled as one group: a point p of its design band goes to at + p * scale.
//
// Portrait: the bar is pinned to the top (below the safe-area inset), the cluster to the bottom,
// both centred; the board takes the height between them. Landscape: the board takes the left two
// thirds at full height, the bar and the cluster stack in the right third (scaled down if it is
// narrower than the design width). The board is scaled to fill its area: small boards grow up to
// kMaxCell units a cell, large ones shrink to fit.
#pragma once

#include <array>
#include <cstddef>

#include "engine/ui/screen.hpp"

namespace ck {

struct LayoutRect {
    Vec2 centre;
    Vec2 size;
    [[nodiscard]] float left() const noexcept { return centre.x - size.x / 2; }
    [[nodiscard]] float right() const noexcept { return centre.x + size.x / 2; }
    [[nodiscard]] float top() const noexcept { return centre.y - size.y / 2; }
    [[nodiscard]] float bottom() const noexcept { return centre.y + size.y / 2; }
};

struct GroupPlacement {
    Vec2 at;
    float scale = 1;
    friend bool operator==(const GroupPlacement&, const GroupPlacement&) = default;
};

struct LevelLayout {
    GroupPlacement topBar;
    GroupPlacement controls;
    LayoutRect board;       // the touch surface the board is fitted into
    LayoutRect hint;        // the hint overlay: everything but the top bar...
    LayoutRect hintColumn;  // ...with, in landscape, the column under the bar (empty in portrait)
    Vec2 restartNotice;     // centre of the notice over the board's lower edge
    Vec2 skillPanel;        // centre of the skill confirmation body, from the canvas centre
};

inline constexpr float kTopBarBand = 190;     // the bar and the pack level's title under it
inline constexpr float kTopBarHeight = 150;   // the bar's face, which the hint overlay leaves free
inline constexpr float kMaxCell = 120;        // the largest a board cell is drawn (design units)
inline constexpr float kLargeControls = 1.4f;  // how much larger the large controls are

// The player's choice of controls (saved settings).
struct ControlStyle {
    bool large = false;       // 1.4 times larger direction, undo and skill controls
    bool leftHanded = false;  // the columns swapped: skills left of the cross, undo and replay right of it
};

// The controls of the cluster, in this order.
enum class ClusterControl : std::uint8_t { Up, Down, Left, Right, Undo, Reset, Boom, Tele, Hint, Redo };
inline constexpr std::size_t kClusterControls = 10;

struct ClusterSlot {
    Vec2 at;          // centre in the cluster's design band (design-canvas units)
    float scale = 1;  // of the control's design size
};

// The cluster's top edge on the design canvas; larger controls need a taller band.
[[nodiscard]] float controlsBandTop(const ControlStyle& style) noexcept;
// Where each control of the cluster goes in its band.
[[nodiscard]] std::array<ClusterSlot, kClusterControls> clusterSlots(const ControlStyle& style) noexcept;

[[nodiscard]] LevelLayout levelLayout(const ScreenShape& shape, const ControlStyle& style = {}) noexcept;

// The scale that fits a board of that many columns and rows of cell units into the area, at most
// kMaxCell per cell; 0 for an empty board.
[[nodiscard]] float boardScale(Vec2 cells, float cell, Vec2 area) noexcept;

}  // namespace ck
