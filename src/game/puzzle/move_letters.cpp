/*
 * Turns steps into move letters, replaying them on the board because a step alone does not tell
 * whether it pushes.
 */
#include "game/puzzle/move_letters.hpp"

namespace ck {

char moveLetter(PosObject step, bool push) noexcept {
    // 'u' remains for a step with no column offset and a row offset of zero or less, so (0, 0)
    // gives it too.
    char letter = 'u';
    if (step.posX != 0) {
        letter = step.posX > 0 ? 'r' : 'l';
    } else if (step.posY > 0) {
        letter = 'd';
    }
    return push ? static_cast<char>(letter - 'a' + 'A') : letter;
}

std::string replayLetters(BoardCells cells, std::span<const PosObject> steps) {
    std::string letters;
    letters.reserve(steps.size());
    for (const PosObject step : steps) {
        const StepResult result = tryStep(cells, step.posX, step.posY);
        if (result.kind == StepKind::Refused) break;
        letters.push_back(moveLetter(step, result.kind == StepKind::Push));
        if (applyStep(cells, result, step.posX, step.posY)) break;
    }
    return letters;
}

}  // namespace ck
