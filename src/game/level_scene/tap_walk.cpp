/*
 * Turns pointer input into direction presses on the board controller. A tap is mapped to a cell,
 * and tapCell either chooses a box or stores a path, which Update then plays one step at a time
 * while the controller's move count matches the expected one. A swipe skips the path and presses a
 * direction directly, holding it until endDrag. Both routes go through interrupt first, so an old
 * plan or chosen box does not outlive new input. BoardTap only forwards pointer events to the live
 * TapWalk.
 */
#include "game/level_scene/tap_walk.hpp"

#include <cmath>

#include "engine/core/component_ref.hpp"
#include "engine/runtime/engine.hpp"
#include "engine/ui/image.hpp"
#include "game/level_scene/board_state.hpp"
#include "game/level_scene/game_control.hpp"
#include "game/level_scene/game_setup.hpp"
#include "game/progress/game_data.hpp"

namespace ck {

void TapWalk::Awake() {
    Instance = this;
}

void TapWalk::Start() {
    if (const GameData* data = liveInstance(GameData::Instance)) tapWalkOn_ = data->get(data->tapWalk) != 0;
}

// Instance is cleared only if it still points here, so a newer object that has taken the place is
// kept.
void TapWalk::OnDestroy() {
    // The selection mark is a child of a box and goes with the board.
    if (Instance == this) Instance = nullptr;
}

GameControl* TapWalk::control() const {
    return liveInstance(GameControl::Instance);
}

bool TapWalk::takesPointer() const {
    const GameControl* c = control();
    return c != nullptr && c->character && !c->choosingSkill();
}

std::optional<PosObject> TapWalk::cellAt(Vec2 position) const {
    const GameControl* c = control();
    if (c == nullptr || c->sizeCaro <= 0) return std::nullopt;
    const World& world = engine().world();
    if (world.get(c->centerMap) == nullptr) return std::nullopt;
    // The inverse matrix takes the point into the board's own space, so the cell comes out right
    // wherever the board is placed or however it is scaled.
    const Vec2 local = world.worldMatrix(c->centerMap).inverse().apply(position);
    const auto size = static_cast<float>(c->sizeCaro);
    // Cells are centred on multiples of the cell size: with size 80, a local x of 130 is 1.625
    // cells and rounds to column 2.
    const float column = std::round(local.x / size), row = std::round(local.y / size);
    // Far outside any stage: the tap is not on the board.
    if (std::abs(column) > 1000 || std::abs(row) > 1000) return std::nullopt;
    return PosObject(static_cast<std::int32_t>(column), static_cast<std::int32_t>(row));
}

void TapWalk::tapAt(Vec2 position) {
    if (const auto cell = cellAt(position)) tapCell(*cell);
}

void TapWalk::tapCell(PosObject cell) {
    GameControl* c = control();
    if (c == nullptr || !tapWalkOn_ || !takesPointer() || c->endGame) return;
    // Read before interrupt, which forgets the chosen box; the old choice decides below whether
    // this tap pushes, walks or lets go.
    const std::optional<std::size_t> box = chosenBox_;
    interrupt();
    const BoardCells& cells = boardCellsOf(*c);
    for (std::size_t i = 0; i < cells.box.size(); ++i) {
        if (cells.box[i] != cell) continue;
        // A second tap on the chosen box lets it go.
        if (box != i) choose(i);
        return;
    }
    std::optional<StepPath> path = box ? pushPath(cells, *box, cell) : walkPath(cells, cell);
    // A cell the chosen box cannot reach is still somewhere to walk to.
    if (!path && box) path = walkPath(cells, cell);
    if (path) start(std::move(*path));
}

void TapWalk::start(StepPath path) {
    GameControl* c = control();
    if (c == nullptr) return;
    plan_ = std::move(path);
    next_ = 0;
    // Update compares this with the live count to notice moves the walk did not make.
    expectedMoves_ = c->moveNumber;
}

void TapWalk::interrupt() {
    plan_.clear();
    next_ = 0;
    choose(std::nullopt);
}

// An index outside the box list counts as no box, so the choice is cleared and the mark hidden.
void TapWalk::choose(std::optional<std::size_t> box) {
    chosenBox_ = box;
    World& world = engine().world();
    const GameControl* c = control();
    const GameSetup* piece =
        (c != nullptr && box && *box < c->listBox.size()) ? c->listBox[*box].get() : nullptr;
    if (piece == nullptr) {
        chosenBox_.reset();
        if (Object* mark = world.get(selection_)) mark->setActive(false);
        return;
    }
    // One mark serves every choice: it is created under the first box, then moved from box to box,
    // and made again if it was destroyed with its parent.
    if (world.get(selection_) == nullptr) {
        selection_ = world.create("tapSelection", piece->objectId());
        Object& mark = world.at(selection_);
        mark.size = selectionSize;
        mark.addComponent<Image>().sprite = selectionSprite;
    } else {
        world.setParent(selection_, piece->objectId(), false);
    }
    Object& mark = world.at(selection_);
    mark.transform.localPosition = {0, 0, 0};
    mark.setActive(true);
}

// A step is a unit offset along one axis: (0, -1) presses vertical -1, (1, 0) presses horizontal
// 1.
void TapWalk::press(GameControl& control, PosObject step) {
    if (step.posY != 0) {
        control.VerticalDownAndEnter(step.posY);
    } else {
        control.HorizontalDownAndEnter(step.posX);
    }
}

void TapWalk::Update() {
    if (!walking()) return;
    GameControl* c = control();
    // Anything else that moved the board, a held direction, or a skill ends the walk.
    if (c == nullptr || c->endGame || c->choosingSkill() || c->moveH != 0 || c->moveV != 0 ||
        c->moveNumber != expectedMoves_) {
        interrupt();
        return;
    }
    // Paused, the walk waits on its next step and goes on once play resumes.
    if (c->isMove || c->paused()) return;
    const PosObject step = plan_[next_];
    press(*c, step);
    // Released at once: the board takes exactly this one step and does not walk on.
    c->CheckEnter();
    // A board that took the press is moving by now, so standing still means it refused.
    if (!c->isMove) {
        interrupt();  // refused: the board is not what the path was made for
        return;
    }
    ++next_;
    // Read again after the press, so the walk's own step is not mistaken for an outside move on
    // the next frame.
    expectedMoves_ = c->moveNumber;
    if (!walking()) interrupt();
}

void TapWalk::drag(Vec2 delta) {
    GameControl* c = control();
    // swiped_ limits a drag to one press, however far the pointer goes on.
    if (swiped_ || c == nullptr || !takesPointer()) return;
    const float dx = std::abs(delta.x), dy = std::abs(delta.y);
    if (std::max(dx, dy) < swipeDistance) return;
    interrupt();
    swiped_ = true;
    // The longer axis wins and a tie goes to vertical: with the default distance of 36, a drag of
    // (40, -10) presses horizontal 1.
    if (dx > dy) {
        c->HorizontalDownAndEnter(delta.x > 0 ? 1 : -1);
    } else {
        c->VerticalDownAndEnter(delta.y > 0 ? 1 : -1);
    }
}

// Does not ask takesPointer, so the held press is released even if a skill began to be chosen
// during the drag.
void TapWalk::endDrag() {
    if (!swiped_) return;
    swiped_ = false;
    if (GameControl* c = control()) c->CheckEnter();
}

// With tap-to-walk off, clicks are not claimed but drags still are, so swipes keep working.
bool BoardTap::handles(PointerEventType type) const {
    const TapWalk* walk = liveInstance(TapWalk::Instance);
    if (walk == nullptr || !walk->takesPointer()) return false;
    if (type == PointerEventType::Drag) return true;
    return type == PointerEventType::Click && walk->tapWalkOn();
}

void BoardTap::onPointerClick(const PointerData& data) {
    if (TapWalk* walk = liveInstance(TapWalk::Instance)) walk->tapAt(data.position);
}

// The first event may already be past the swipe distance, so it is measured like any later one.
void BoardTap::onBeginDrag(const PointerData& data) {
    onDrag(data);
}

void BoardTap::onDrag(const PointerData& data) {
    // Passes the whole offset from the press point, not the change since the last event, so a slow
    // drag still reaches the swipe distance.
    if (TapWalk* walk = liveInstance(TapWalk::Instance)) walk->drag(data.position - data.pressPosition);
}

void BoardTap::onEndDrag(const PointerData& data) {
    (void)data;
    if (TapWalk* walk = liveInstance(TapWalk::Instance)) walk->endDrag();
}

}  // namespace ck
