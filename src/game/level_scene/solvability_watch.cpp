#include "game/level_scene/solvability_watch.hpp"

#include "engine/core/component_ref.hpp"
#include "engine/runtime/engine.hpp"
#include "game/help/help_searches.hpp"
#include "game/help/stuck_cause.hpp"
#include "game/level_scene/board_state.hpp"
#include "game/level_scene/game_control.hpp"
#include "game/level_scene/stored_solution.hpp"
#include "game/progress/game_data.hpp"
#include "game/scene_access.hpp"

namespace ck {

namespace {

Verdict verdictOf(solver::SolveStatus status) {
    switch (status) {
        case solver::SolveStatus::Solved:
            return Verdict::Solvable;
        case solver::SolveStatus::Unsolvable:
            return Verdict::Unsolvable;
        case solver::SolveStatus::GaveUp:
            break;
    }
    return Verdict::Unknown;
}

// The board as it stood after the first `depth` history entries: the later ones taken back on a
// copy by the undo rules.
BoardCells positionAt(const GameControl& control, std::size_t depth) {
    BoardCells cells = boardCellsOf(control);
    for (std::size_t i = control.listUndo.size(); i-- > depth;) {
        const GameControl::Undo& entry = control.listUndo[i];
        const PosObject from(entry.posX, entry.posY);
        switch (entry.style) {
            case UndoStyle::Teleport:
                teleport(cells, from);
                break;
            case UndoStyle::DestroyWall:
                (void)restoreWall(cells, from);
                break;
            case UndoStyle::Normal:
                undoStep(cells, from, -1);
                break;
            case UndoStyle::WithBoxInPoint:
            case UndoStyle::WithBoxOutPoint:
                undoStep(cells, from, entry.indexBox);
                break;
        }
    }
    return cells;
}

std::vector<UndoStyle> stylesOf(const GameControl& control) {
    std::vector<UndoStyle> styles;
    styles.reserve(control.listUndo.size());
    for (const GameControl::Undo& entry : control.listUndo) styles.push_back(entry.style);
    return styles;
}

}  // namespace

void SolvabilityWatch::Awake() {
    Instance = this;
}

void SolvabilityWatch::Start() {
    if (!slot_.solver) useHelpSearch(slot_, checkSolvable, nullptr);
}

void SolvabilityWatch::OnDestroy() {
    slot_.solver.reset();  // stops a search under way and joins its thread
    if (Instance == this) Instance = nullptr;
}

void SolvabilityWatch::setSolver(PositionSolver::Solve solve) {
    slot_.put(std::move(solve));
    run_.asked.reset();
}

std::optional<bool> SolvabilityWatch::solvable() const {
    switch (run_.history.current()) {
        case Verdict::Solvable:
            return true;
        case Verdict::Unsolvable:
            return false;
        default:
            return std::nullopt;
    }
}

void SolvabilityWatch::tell(Verdict verdict) {
    run_.history.record(run_.history.anchor(), verdict);
}

bool SolvabilityWatch::settled(const GameControl& control) const {
    return !control.isMove && !control.endGame && !scene::isActive(*this, control.panelHint);
}

bool SolvabilityWatch::busy() const {
    if (slot_.solver && slot_.solver->busy()) return true;
    const GameControl* control = liveInstance(GameControl::Instance);
    if (control == nullptr || !control->character || control->endGame) return false;
    // An answer waiting to be taken, or a position that will be asked about once the board stops.
    return (on_ && run_.history.current() == Verdict::Unchecked) || lookingBack();
}

bool SolvabilityWatch::lookingBack() const {
    return run_.history.nextToLookBack().has_value();
}

void SolvabilityWatch::waitIdle() const {
    if (slot_.solver) slot_.solver->waitIdle();
}

void SolvabilityWatch::Update() {
    GameControl* control = liveInstance(GameControl::Instance);
    if (control == nullptr || !control->character) return;
    // The switch on the pause panel takes effect at once.
    if (const GameData* data = liveInstance(GameData::Instance)) on_ = data->get(data->deadlockCheck) != 0;
    const std::size_t kept = run_.history.follow(stylesOf(*control));
    if (!run_.primed) {
        run_.primed = true;
        if (control->storedSolutionSolves()) run_.history.record(0, Verdict::Solvable);
    }
    // A question about a position the board has taken back (an undo, a reset) is dropped, and so is
    // one the current position goes before (a push since it was asked, with the switch on).
    const bool currentDue = on_ && run_.history.current() == Verdict::Unchecked;
    if (run_.asked && (*run_.asked > kept || (currentDue && *run_.asked != run_.history.anchor()))) {
        slot_.solver->cancel();
        run_.asked.reset();
    }
    takeAnswer();
    if (run_.rewindTo) {
        stepRewind(*control);
    } else if (!run_.asked && settled(*control)) {
        if (on_ && run_.history.current() == Verdict::Unchecked) {
            ask(*control, run_.history.anchor());
        } else if (const std::optional<std::size_t> back = run_.history.nextToLookBack()) {
            ask(*control, *back);
        }
    }
    showVerdict(*control);
}

void SolvabilityWatch::takeAnswer() {
    std::optional<PositionSolver::Answer> answer = slot_.solver->take();
    if (!answer || !run_.asked) return;
    run_.history.record(*run_.asked, verdictOf(answer->result.status));
    run_.asked.reset();
}

void SolvabilityWatch::ask(const GameControl& control, std::size_t depth) {
    useHelpSearch(slot_, checkSolvable, storedSolutionOf(control));
    (void)slot_.solver->ask(positionAt(control, depth));
    run_.asked = depth;
}

void SolvabilityWatch::Rewind() {
    const GameControl* control = liveInstance(GameControl::Instance);
    const std::size_t steps = rewindSteps();
    if (control == nullptr || run_.rewindTo || steps == 0 || lookingBack() || control->endGame) return;
    run_.rewindTo = control->listUndo.size() - steps;
}

void SolvabilityWatch::stepRewind(GameControl& control) {
    if (control.listUndo.size() <= *run_.rewindTo || control.endGame) {
        run_.rewindTo.reset();
        return;
    }
    if (control.isMove) return;
    // One undo step at a time, as a single press of undo takes it: the held-undo flag would let
    // the step's end start the next one and go past the position to stop at.
    control.checkUndo = true;
    control.Undoo();
    control.checkUndo = false;
    if (!control.isMove) run_.rewindTo.reset();  // the board refused: nothing more to take back
}

void SolvabilityWatch::showVerdict(const GameControl& control) {
    const bool stuck = run_.history.current() == Verdict::Unsolvable && !run_.rewindTo && !control.endGame &&
                       !scene::isActive(*this, control.panelHint);
    scene::setActive(*this, banner, stuck);
    // A level that could never be solved has nothing to go back to.
    scene::setActive(*this, rewindButton, stuck && rewindSteps() > 0 && !lookingBack());
    showMarks(control, stuck);
}

void SolvabilityWatch::showMarks(const GameControl& control, bool show) {
    if (!show) {
        if (run_.markedBoxes) marks.hideAll(*this);
        run_.markedBoxes.reset();
        return;
    }
    const BoardCells& cells = boardCellsOf(control);
    if (run_.markedBoxes == cells.box) return;
    const std::vector<bool> cause = stuckCause(cells);
    for (std::size_t i = 0; i < cause.size(); ++i) marks.show(*this, i, cause[i]);
    run_.markedBoxes = cells.box;
}

}  // namespace ck
