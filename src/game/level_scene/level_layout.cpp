#include "game/level_scene/level_layout.hpp"

#include <algorithm>

namespace ck {

namespace {

constexpr float kBoardTop = 175;            // below the bar, from the top of the design canvas
constexpr float kBoardGap = 5;              // between the board area and the control cluster
constexpr float kSideMargin = 10;
constexpr float kLandscapeMargin = 20;
constexpr float kSkillPanelLift = 170;      // the skill body's centre above the canvas bottom
constexpr float kSkillPanelHalfWidth = 360;
constexpr float kRestartNoticeLift = 35;

constexpr float kBandTop = 940;
constexpr float kLargeBandTop = 830;

// The design cluster: a direction cross in the middle, undo over replay on the left with redo
// between undo and the cross, the three skills on the right. The large one packs the cross tighter (its discs still clear each other)
// and moves the columns out to the edges.
constexpr std::array<ClusterSlot, kClusterControls> kNormalSlots{{
    {{360, 1002}, 1}, {{360, 1218}, 1}, {{252, 1110}, 1}, {{468, 1110}, 1},
    {{96, 1040}, 1}, {{96, 1190}, 1},
    {{628, 1000}, 1}, {{628, 1110}, 1}, {{628, 1220}, 1},
    {{206, 995}, 1},
}};
constexpr float kLargeReach = 118;
constexpr Vec2 kLargePad{360, 1070};
constexpr std::array<ClusterSlot, kClusterControls> kLargeSlots{{
    {{kLargePad.x, kLargePad.y - kLargeReach}, kLargeControls},
    {{kLargePad.x, kLargePad.y + kLargeReach}, kLargeControls},
    {{kLargePad.x - kLargeReach, kLargePad.y}, kLargeControls},
    {{kLargePad.x + kLargeReach, kLargePad.y}, kLargeControls},
    {{80, 1000}, kLargeControls}, {{80, 1190}, kLargeControls},
    {{643, 905}, kLargeControls}, {{643, 1055}, kLargeControls}, {{643, 1205}, kLargeControls},
    {{204, 907}, kLargeControls},
}};

LayoutRect spanning(float left, float top, float right, float bottom) {
    return {{(left + right) / 2, (top + bottom) / 2}, {std::max(0.0f, right - left), std::max(0.0f, bottom - top)}};
}

LevelLayout portrait(const ScreenShape& shape, float bandTop) {
    const Vec2 c = shape.canvas;
    const float x = (c.x - kDesignCanvas.x) / 2;
    LevelLayout l;
    l.topBar = {{x, shape.safeTop}, 1};
    l.controls = {{x, c.y - kDesignCanvas.y}, 1};
    const float boardBottom = l.controls.at.y + bandTop - kBoardGap;
    l.board = spanning(kSideMargin, shape.safeTop + kBoardTop, c.x - kSideMargin, boardBottom);
    l.hint = spanning(0, shape.safeTop + kTopBarHeight, c.x, c.y);
    l.hintColumn = {};
    l.restartNotice = {c.x / 2, boardBottom - kRestartNoticeLift};
    l.skillPanel = {0, c.y / 2 - kSkillPanelLift};
    return l;
}

LevelLayout landscape(const ScreenShape& shape) {
    // The column holds the bar and the cluster, however tall the cluster: there is room for both.
    const Vec2 c = shape.canvas;
    const float columnLeft = c.x * 2 / 3;
    const float columnWidth = c.x - columnLeft;
    const float scale = std::min(1.0f, columnWidth / kDesignCanvas.x);
    const float x = columnLeft + (columnWidth - kDesignCanvas.x * scale) / 2;
    LevelLayout l;
    l.topBar = {{x, shape.safeTop}, scale};
    l.controls = {{x, c.y - kDesignCanvas.y * scale}, scale};
    l.board = spanning(kLandscapeMargin, shape.safeTop + kLandscapeMargin, columnLeft - kLandscapeMargin,
                       c.y - kLandscapeMargin);
    l.hint = spanning(0, 0, columnLeft, c.y);
    l.hintColumn = spanning(columnLeft, shape.safeTop + kTopBarHeight * scale, c.x, c.y);
    l.restartNotice = {l.board.centre.x, l.board.bottom() - kRestartNoticeLift};
    // Over the cluster, as in portrait, but never past the canvas's right edge.
    const float centreX = std::min(columnLeft + columnWidth / 2, c.x - kSkillPanelHalfWidth);
    // Full size, unlike the cluster: it is read and tapped once, and tall enough to cover it.
    l.skillPanel = {centreX - c.x / 2, c.y / 2 - kSkillPanelLift};
    return l;
}

}  // namespace

float controlsBandTop(const ControlStyle& style) noexcept {
    return style.large ? kLargeBandTop : kBandTop;
}

std::array<ClusterSlot, kClusterControls> clusterSlots(const ControlStyle& style) noexcept {
    std::array<ClusterSlot, kClusterControls> slots = style.large ? kLargeSlots : kNormalSlots;
    if (style.leftHanded) {
        // The columns change sides around the cross, which stays as it is: mirrored, its left and
        // right arrows would swap places.
        for (std::size_t i = static_cast<std::size_t>(ClusterControl::Undo); i < kClusterControls; ++i)
            slots[i].at.x = kDesignCanvas.x - slots[i].at.x;
    }
    return slots;
}

LevelLayout levelLayout(const ScreenShape& shape, const ControlStyle& style) noexcept {
    return shape.layout() == ScreenLayout::Landscape ? landscape(shape) : portrait(shape, controlsBandTop(style));
}

float boardScale(Vec2 cells, float cell, Vec2 area) noexcept {
    if (cells.x <= 0 || cells.y <= 0 || cell <= 0) return 0;
    return std::min({kMaxCell / cell, area.x / (cells.x * cell), area.y / (cells.y * cell)});
}

}  // namespace ck
