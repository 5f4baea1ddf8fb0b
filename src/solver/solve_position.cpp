#include "solver/solve_position.hpp"

#include <algorithm>
#include <chrono>
#include <optional>
#include <span>
#include <string>

#include "engine/core/assert.hpp"
#include "solver/solution_replay.hpp"
#include "solver/solver_board.hpp"

namespace ck::solver {

namespace {

std::vector<PosObject> sorted(std::vector<PosObject> cells) {
    std::sort(cells.begin(), cells.end(),
              [](PosObject a, PosObject b) { return a.posY != b.posY ? a.posY < b.posY : a.posX < b.posX; });
    return cells;
}

// Everything but the pieces that move: what no step changes.
bool sameBoard(const BoardCells& a, const BoardCells& b) {
    return sorted(a.wall) == sorted(b.wall) && sorted(a.inviWall) == sorted(b.inviWall) &&
           sorted(a.point) == sorted(b.point) && sorted(a.caro) == sorted(b.caro);
}

// The letter of a one-cell step, upper case for a push; nullopt for no such step.
std::optional<char> letterOf(PosObject step, bool push) {
    for (std::size_t d = 0; d < kDirectionLetters.size(); ++d) {
        if (step.posX == kDirectionX[d] && step.posY == kDirectionY[d])
            return push ? static_cast<char>(kDirectionLetters[d] - 'a' + 'A') : kDirectionLetters[d];
    }
    return std::nullopt;
}

// Plays the known solution through the board rules, calling visit(cells, i) before each step i, and
// returns its letters when it ends the stage exactly with its last step.
template <class Visit>
std::optional<std::string> playKnown(const KnownSolution& known, Visit visit) {
    BoardCells cells = known.from;
    std::string letters;
    for (std::size_t i = 0; i < known.steps.size(); ++i) {
        visit(cells, i);
        const PosObject step = known.steps[i];
        const StepResult result = tryStep(cells, step.posX, step.posY);
        const std::optional<char> letter = letterOf(step, result.kind == StepKind::Push);
        if (result.kind == StepKind::Refused || !letter) return std::nullopt;
        letters += *letter;
        if (applyStep(cells, result, step.posX, step.posY))
            return i + 1 == known.steps.size() ? std::optional<std::string>(std::move(letters))
                                               : std::nullopt;
    }
    return std::nullopt;
}

// The rest of the known play from where it last stands as `position` does, when it ends the stage.
std::optional<std::string> restOfKnown(const BoardCells& position, const KnownSolution& known) {
    if (!sameBoard(position, known.from)) return std::nullopt;
    const std::vector<PosObject> boxes = sorted(position.box);
    std::optional<std::size_t> passedAt;
    const std::optional<std::string> letters = playKnown(known, [&](const BoardCells& cells, std::size_t i) {
        if (cells.character == position.character && sorted(cells.box) == boxes) passedAt = i;
    });
    if (!letters || !passedAt) return std::nullopt;
    return letters->substr(*passedAt);
}

// The known play position by position in the board's cells, for the any-solution search to finish on.
std::optional<KnownPlay> knownPlayOn(const SolverBoard& board, const BoardCells& position,
                                     const KnownSolution& known) {
    if (!sameBoard(position, known.from)) return std::nullopt;
    KnownPlay play;
    std::optional<std::string> letters = playKnown(known, [&](const BoardCells& cells, std::size_t) {
        std::vector<Cell> boxes;
        for (const PosObject& b : cells.box) boxes.push_back(board.cellAt(b.posX, b.posY));
        std::sort(boxes.begin(), boxes.end());
        play.boxes.push_back(std::move(boxes));
        play.players.push_back(board.cellAt(cells.character.posX, cells.character.posY));
    });
    if (!letters) return std::nullopt;
    play.letters = std::move(*letters);
    play.shortest = known.shortest;
    return play;
}

// The answer the known solution gives, when its play passes through `position` and it answers
// this kind of search.
std::optional<SolveResult> answerFrom(const BoardCells& position, const SolveOptions& options,
                                      const KnownSolution& known) {
    if (!known.shortest && options.mode != SolveMode::Any) return std::nullopt;
    const auto started = std::chrono::steady_clock::now();
    std::optional<std::string> rest = restOfKnown(position, known);
    // Played from `position` itself: the referee of every answer, as for a searched one.
    const auto replay = rest ? replaySolution(position, *rest) : Result<ReplayFigures>{Error{"none"}};
    if (!replay.ok()) return std::nullopt;
    SolveResult answer;
    const std::int32_t moves = replay.value().moves;
    if (options.belowMoves <= 0 || moves < options.belowMoves) {
        answer.status = SolveStatus::Solved;
        answer.shortest = known.shortest;
        answer.moves = moves;
        answer.pushes = replay.value().pushes;
        answer.solution = std::move(*rest);
    } else if (!known.shortest) {
        return std::nullopt;
    }  // else nothing beats the rest of a shortest solution: none below the bound
    answer.elapsed =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started);
    return answer;
}

// A solved board asks for no move at all, which no search from it would find: it pushes first.
bool alreadySolved(const BoardCells& position) {
    return !position.point.empty() && allGoalsCovered(position.point, position.box);
}

SolveResult searchOn(const SolverBoard& board, const BoardCells& position, const SolveOptions& options) {
    SolveResult result = solve(board, options);
    if (result.status == SolveStatus::Solved) {
        const auto replay = replaySolution(position, result.solution);
        CK_ASSERT(
            replay.ok() && replay.value().moves == result.moves && replay.value().pushes == result.pushes,
            "the board rules accept the solver's solution");
    }
    return result;
}

SolveResult alreadySolvedAnswer() {
    SolveResult solved;
    solved.status = SolveStatus::Solved;
    solved.shortest = true;
    return solved;
}

SolveResult tooLargeAnswer() {
    SolveResult tooLarge;
    tooLarge.status = SolveStatus::GaveUp;
    return tooLarge;
}

}  // namespace

SolveResult solvePosition(const BoardCells& position, const SolveOptions& options) {
    if (alreadySolved(position)) return alreadySolvedAnswer();
    const auto board = solverBoardOf(position);
    return board.ok() ? searchOn(board.value(), position, options) : tooLargeAnswer();
}

SolveResult solvePosition(const BoardCells& position, const SolveOptions& options,
                          const KnownSolution& known) {
    return solvePosition(position, options, std::span<const KnownSolution>(&known, 1));
}

SolveResult solvePosition(const BoardCells& position, const SolveOptions& options,
                          std::span<const KnownSolution> known) {
    for (const KnownSolution& one : known) {
        if (std::optional<SolveResult> answer = answerFrom(position, options, one)) return std::move(*answer);
    }
    if (alreadySolved(position)) return alreadySolvedAnswer();
    const auto board = solverBoardOf(position);
    if (!board.ok()) return tooLargeAnswer();
    std::vector<KnownPlay> plays;
    for (const KnownSolution& one : known) {
        // The optimal search finishes only on plays proven shortest.
        if (!one.shortest && options.mode == SolveMode::Optimal) continue;
        if (std::optional<KnownPlay> play = knownPlayOn(board.value(), position, one))
            plays.push_back(std::move(*play));
    }
    SolveOptions withPlays = options;
    withPlays.knownPlays = plays;
    return searchOn(board.value(), position, withPlays);
}

}  // namespace ck::solver
