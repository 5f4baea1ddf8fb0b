/*
 * Each frame compares the board's box and wall cells with those it judged last and, on a
 * difference, has every box judged again and its mark set. The dead-square table is kept between
 * searches and replaced only when the layout no longer matches. The setting read in Start decides
 * whether any of this runs.
 */
#include "game/level_scene/deadlock_mark.hpp"

#include "engine/core/component_ref.hpp"
#include "game/level_scene/board_state.hpp"
#include "game/level_scene/game_control.hpp"
#include "game/progress/game_data.hpp"

namespace ck {

void DeadlockMark::Awake() {
    Instance = this;
}

void DeadlockMark::Start() {
    if (const GameData* data = liveInstance(GameData::Instance)) on_ = data->get(data->deadlockMark) != 0;
}

void DeadlockMark::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

bool DeadlockMark::marked(std::size_t index) const {
    return marks.shown(*this, index);
}

void DeadlockMark::Update() {
    const GameControl* control = liveInstance(GameControl::Instance);
    if (!on_ || control == nullptr || !control->character) return;
    const BoardCells& cells = boardCellsOf(*control);
    // Most frames nothing moved: the search runs only when a box or a wall did.
    if (checked_ && cells.box == lastBoxes_ && cells.wall == lastWalls_) return;
    checked_ = true;
    lastBoxes_ = cells.box;
    lastWalls_ = cells.wall;
    if (!squares_ || !squares_->sameLayout(cells)) squares_.emplace(cells);
    const std::vector<bool> stuck = stuckBoxes(cells, *squares_);
    // Each box is set either way, so a mark goes when an undo frees its box.
    for (std::size_t i = 0; i < stuck.size(); ++i) marks.show(*this, i, stuck[i]);
}

}  // namespace ck
