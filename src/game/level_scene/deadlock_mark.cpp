#include "game/level_scene/deadlock_mark.hpp"

#include "engine/core/component_ref.hpp"
#include "engine/runtime/engine.hpp"
#include "engine/ui/image.hpp"
#include "game/level_scene/board_state.hpp"
#include "game/level_scene/game_control.hpp"
#include "game/level_scene/game_setup.hpp"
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
    if (index >= marks_.size()) return false;
    const Object* mark = engine().world().get(marks_[index]);
    return mark != nullptr && mark->activeSelf();
}

void DeadlockMark::Update() {
    const GameControl* control = liveInstance(GameControl::Instance);
    if (!on_ || control == nullptr || !control->character) return;
    BoardCells cells = boardCellsOf(*control);
    // Most frames nothing moved: the search runs only when a box or a wall did.
    if (checked_ && cells.box == lastBoxes_ && cells.wall == lastWalls_) return;
    checked_ = true;
    lastBoxes_ = cells.box;
    lastWalls_ = cells.wall;
    if (!squares_ || !squares_->sameLayout(cells)) squares_.emplace(cells);
    const std::vector<bool> stuck = stuckBoxes(cells, *squares_);
    for (std::size_t i = 0; i < stuck.size(); ++i) show(i, stuck[i]);
}

void DeadlockMark::show(std::size_t index, bool stuck) {
    World& world = engine().world();
    if (marks_.size() <= index) marks_.resize(index + 1);
    Object* mark = world.get(marks_[index]);
    if (mark == nullptr) {
        if (!stuck) return;
        const GameControl* control = liveInstance(GameControl::Instance);
        const GameSetup* box =
            control != nullptr && index < control->listBox.size() ? control->listBox[index].get() : nullptr;
        if (box == nullptr) return;
        marks_[index] = world.create("dangerMark", box->objectId());
        mark = &world.at(marks_[index]);
        mark->size = size;
        mark->addComponent<Image>().sprite = sprite;
    }
    mark->setActive(stuck);
}

}  // namespace ck
