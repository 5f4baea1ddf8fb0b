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

LayoutRect spanning(float left, float top, float right, float bottom) {
    return {{(left + right) / 2, (top + bottom) / 2}, {std::max(0.0f, right - left), std::max(0.0f, bottom - top)}};
}

LevelLayout portrait(const ScreenShape& shape) {
    const Vec2 c = shape.canvas;
    const float x = (c.x - kDesignCanvas.x) / 2;
    LevelLayout l;
    l.topBar = {{x, shape.safeTop}, 1};
    l.controls = {{x, c.y - kDesignCanvas.y}, 1};
    const float boardBottom = l.controls.at.y + kControlsBand - kBoardGap;
    l.board = spanning(kSideMargin, shape.safeTop + kBoardTop, c.x - kSideMargin, boardBottom);
    l.hint = spanning(0, shape.safeTop + kTopBarHeight, c.x, c.y);
    l.hintColumn = {};
    l.restartNotice = {c.x / 2, boardBottom - kRestartNoticeLift};
    l.skillPanel = {0, c.y / 2 - kSkillPanelLift};
    return l;
}

LevelLayout landscape(const ScreenShape& shape) {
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

LevelLayout levelLayout(const ScreenShape& shape) noexcept {
    return shape.layout() == ScreenLayout::Landscape ? landscape(shape) : portrait(shape);
}

float boardScale(Vec2 cells, float cell, Vec2 area) noexcept {
    if (cells.x <= 0 || cells.y <= 0 || cell <= 0) return 0;
    return std::min({kMaxCell / cell, area.x / (cells.x * cell), area.y / (cells.y * cell)});
}

}  // namespace ck
