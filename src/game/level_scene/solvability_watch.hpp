// Watches whether the stage can still be solved (one per level scene). After each push or skill it
// asks, on a thread of its own, whether the position can be solved; when it cannot, a calm banner
// says so and marks the boxes that cause it, and Rewind takes back, one animated undo step after
// another, exactly the steps since the last position that could still be solved.
//
// The saved switch deadlockCheck turns the asking after each push off; a verdict the hint ladder
// brings (it solves the position itself) still counts, and then the positions before it are asked
// about, latest first, until one that can be solved is found: the rewind goes back exactly that far
// whatever the switch, and also past pushes made too quickly one after another to be asked about. A search
// that runs out of budget says nothing. The frame never waits for the search, and the scene's end stops it at
// once.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "game/help/position_solver.hpp"
#include "game/help/solvable_history.hpp"
#include "game/level_scene/box_marks.hpp"

namespace ck {

class GameControl;

class SolvabilityWatch : public ComponentOf<SolvabilityWatch> {
public:
    static inline SolvabilityWatch* Instance = nullptr;

    ObjectId banner;        // shown while the position is known to be unsolvable
    ObjectId rewindButton;  // on the banner, shown while there is something to rewind
    BoxMarks marks{"causeMark", "cell_danger", {80, 80}};

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void Update() override;

    // Whether the saved switch asks after each push.
    [[nodiscard]] bool on() const noexcept { return on_; }
    // The current position: true or false once known, nullopt while unknown.
    [[nodiscard]] std::optional<bool> solvable() const;
    // A verdict on the current position found elsewhere (the hint ladder's search).
    void tell(Verdict verdict);
    // The steps a rewind would take back now (0: nothing to rewind).
    [[nodiscard]] std::size_t rewindSteps() const noexcept { return run_.history.rewindSteps(); }
    [[nodiscard]] bool rewinding() const noexcept { return run_.rewindTo.has_value(); }
    // Takes back the steps since the last solvable position through the board's undo; nothing
    // happens when there is nothing to rewind or a rewind is under way.
    void Rewind();

    // Whether a search is under way or due once the board stands still (headless runs wait).
    [[nodiscard]] bool busy() const;
    // Blocks until the search under way has answered (headless runs).
    void waitIdle() const;

    // The searcher is replaced (tests hold its answers back); a question under way is dropped.
    void setSolver(PositionSolver::Solve solve);

private:
    struct Run {
        SolvableHistory history;
        std::optional<std::size_t> asked;     // history length of the position being asked about
        std::optional<std::size_t> rewindTo;  // history length a rewind under way stops at
        std::optional<std::vector<PosObject>> markedBoxes;  // box cells the marks were worked out for
        bool primed = false;  // the start's verdict from the stored solution is in
    };

    // Whether the board stands still on a position worth asking about.
    [[nodiscard]] bool settled(const GameControl& control) const;
    void takeAnswer();
    // Asks about the position after the first `depth` history entries.
    void ask(const GameControl& control, std::size_t depth);
    // Whether earlier positions are still to be asked about before the rewind knows how far to go.
    [[nodiscard]] bool lookingBack() const;
    void stepRewind(GameControl& control);
    void showVerdict(const GameControl& control);
    void showMarks(const GameControl& control, bool show);

    bool on_ = true;
    Run run_;
    SolverSlot slot_;
};

}  // namespace ck
