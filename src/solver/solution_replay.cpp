/*
 * Steps the board one letter at a time and returns at the first failure, so figures come back only
 * when every letter has passed. tryStep() is consulted before applyStep(), so a refused or wrongly
 * cased letter is never applied.
 */
#include "solver/solution_replay.hpp"

#include <algorithm>
#include <iterator>
#include <string>

#include "solver/solver_board.hpp"

namespace ck::solver {

Result<ReplayFigures> replaySolution(BoardCells cells, std::string_view solution) {
    ReplayFigures figures;
    for (std::size_t i = 0; i < solution.size(); ++i) {
        const char letter = solution[i];
        const bool upper = letter >= 'A' && letter <= 'Z';
        const char lower = upper ? static_cast<char>(letter - 'A' + 'a') : letter;
        const auto* found = std::find(kDirectionLetters.begin(), kDirectionLetters.end(), lower);
        const std::string at = " at letter " + std::to_string(i + 1);
        if (found == kDirectionLetters.end()) return Error{"not a move" + at};
        const auto d = static_cast<std::size_t>(std::distance(kDirectionLetters.begin(), found));
        const StepResult step = tryStep(cells, kDirectionX[d], kDirectionY[d]);
        if (step.kind == StepKind::Refused) return Error{"the board refuses the step" + at};
        if ((step.kind == StepKind::Push) != upper)
            return Error{"a push must be upper case and only a push" + at};
        const bool ended = applyStep(cells, step, kDirectionX[d], kDirectionY[d]);
        ++figures.moves;
        figures.pushes += upper ? 1 : 0;
        // With three letters, ended must be false after the first two and true after the third;
        // either mismatch is an error.
        if (ended != (i + 1 == solution.size())) {
            return Error{ended ? "the stage ends before the last letter" + at : "the stage does not end"};
        }
    }
    // An empty string skips the loop and its end check, so it needs a test of its own.
    if (solution.empty()) return Error{"an empty solution ends nothing"};
    return figures;
}

}  // namespace ck::solver
