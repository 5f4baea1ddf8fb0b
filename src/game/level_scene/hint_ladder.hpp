// The hint ladder (one per level scene): beside the classic hint on the hint's confirmation panel,
// two more choices, both worked out from where the player stands.
//  - btHintNext shows the shortest solution's next push on the board (the box outlined, an arrow to
//    the cell it goes to, the keeper's way there drawn faintly) until the player moves. Free,
//    kFreeNextPushes times per visit of the stage.
//  - btHintHere plays a solution from here as the hint plays its own (one hint item).
// When the panel opens the position is solved on a thread of its own and both buttons say they are
// thinking until the answer is in; the frame never waits. A position that cannot be solved makes
// both say so, and the solvability banner offers the rewind; nothing is spent.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "game/help/position_solver.hpp"

namespace ck {

class GameControl;

class HintLadder : public ComponentOf<HintLadder> {
public:
    static inline HintLadder* Instance = nullptr;
    static constexpr std::int32_t kFreeNextPushes = 3;

    // Scene data: the two buttons and their captions, the note under them, and the container
    // (among the board's pieces, so it scales with them) where the next push is drawn.
    ObjectId buttonNext, buttonHere, textNext, textHere, textNote;
    ObjectId pushMarks;
    std::string outlineSprite = "cell_target";
    std::string arrowSprite = "hint_marker";

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void Update() override;

    // btHintNext: closes the panel and shows the next push.
    void ShowNextPush();
    // btHintHere: closes the panel and plays the solution from here.
    void SolveFromHere();

    [[nodiscard]] std::int32_t nextLeft() const noexcept { return kFreeNextPushes - run_.nextUsed; }
    // Whether the next push is drawn on the board now.
    [[nodiscard]] bool showingPush() const noexcept { return run_.shownBoxes.has_value(); }
    // Whether the panel waits for the search's answer.
    [[nodiscard]] bool thinking() const noexcept { return run_.open && !run_.answer; }
    [[nodiscard]] bool busy() const;
    void waitIdle() const;
    // The searcher is replaced (tests hold its answers back); a question under way is dropped.
    void setSolver(PositionSolver::Solve solve);

private:
    struct Run {
        std::int32_t nextUsed = 0;
        bool open = false;  // the hint's confirmation panel is showing
        std::optional<BoardCells> asked;
        std::optional<solver::SolveResult> answer;
        // What the board held when the next push was drawn: any change takes the drawing away.
        std::optional<std::vector<PosObject>> shownBoxes;
        PosObject shownKeeper{0, 0};
    };

    void opened(const GameControl& control);
    void takeAnswer(const GameControl& control);
    // A shortest answer is known for the questions after it: a player who plays its next push and
    // asks again is answered from it at once.
    void rememberAnswer();
    void showButtons(bool open);
    void drawPush(const GameControl& control);
    void clearPush();
    [[nodiscard]] bool solved() const;
    // Whether the search was asked about this board.
    [[nodiscard]] bool askedAbout(const BoardCells& cells) const;

    Run run_;
    SolverSlot slot_;
};

}  // namespace ck
