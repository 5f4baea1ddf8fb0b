/*
 * Measures a solution by replaying it on a working copy of the stage's board, then turns the
 * counts into one weighted score. The replay doubles as a check, since a solution that the board
 * refuses or that ends at the wrong step yields an error instead of a shape.
 */
#include "levels/difficulty.hpp"

#include <cmath>

#include "game/puzzle/board_rules.hpp"

namespace ck::levels {

Result<SolutionShape> shapeOf(const Stage& stage, const std::string& solution) {
    if (!stage.character) return Error{"the stage has no character"};
    BoardCells cells = cellsOf(stage);
    SolutionShape shape;
    // No box has been pushed yet: the first push opens a line but does not count as a change of
    // box.
    std::int32_t lastBox = -1;
    std::int32_t lastDirection = -1;
    for (std::size_t i = 0; i < solution.size(); ++i) {
        std::int32_t dx = 0, dy = 0, direction = 0;
        // Either case is accepted, because the board and not the letter decides whether a step is
        // a push.
        switch (solution[i]) {
            case 'u':
            case 'U':
                dy = -1;
                direction = 0;
                break;
            case 'd':
            case 'D':
                dy = 1;
                direction = 1;
                break;
            case 'l':
            case 'L':
                dx = -1;
                direction = 2;
                break;
            case 'r':
            case 'R':
                dx = 1;
                direction = 3;
                break;
            default:
                return Error{"step " + std::to_string(i + 1) + " is not a move letter"};
        }
        const StepResult step = tryStep(cells, dx, dy);
        if (step.kind == StepKind::Refused)
            return Error{"step " + std::to_string(i + 1) + " is refused by the board"};
        ++shape.moves;
        if (step.kind == StepKind::Push) {
            ++shape.pushes;
            // Pushing box 0 right, right, down and then box 1 down gives three lines and one
            // change. Steps without a push leave both records alone, so walking between two pushes
            // does not break a line.
            if (step.boxIndex != lastBox) {
                if (lastBox >= 0) ++shape.boxChanges;
                ++shape.boxLines;
            } else if (direction != lastDirection) {
                ++shape.boxLines;
            }
            lastBox = step.boxIndex;
            lastDirection = direction;
        }
        const bool ended = applyStep(cells, step, dx, dy);
        // Ending early and not ending at all both fail here.
        if (ended != (i + 1 == solution.size())) {
            return Error{ended ? "the stage ends at step " + std::to_string(i + 1) + " of " +
                                     std::to_string(solution.size())
                               : "the stage is not solved after the last step"};
        }
    }
    // With no steps the loop checks nothing, so an empty solution would otherwise pass with all
    // counts at zero.
    if (solution.empty()) return Error{"the solution is empty"};
    return shape;
}

double difficultyOf(const SolutionShape& shape, std::size_t boxes, std::uint64_t searchEffort) {
    // The logarithm tames the effort, which can span many magnitudes: 0 adds nothing, 1023 adds
    // 50, and each further doubling adds about 5.
    return 0.08 * shape.moves + 0.3 * shape.pushes + 1.0 * shape.boxLines + 1.5 * shape.boxChanges +
           2.0 * static_cast<double>(boxes) + 5.0 * std::log2(1.0 + static_cast<double>(searchEffort));
}

}  // namespace ck::levels
