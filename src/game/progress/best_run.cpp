/*
 * Checks a run by replaying its letters on the stage's starting cells, and ties that check to the
 * saved texts. Both saveBestRun() and playableBestRun() go through stepsThatSolve(), so a run is
 * tested when written and again when read. Nothing here compares a new run with the one already
 * saved; which of them is better is for the caller to settle.
 */
#include "game/progress/best_run.hpp"

#include "engine/prefs/prefs_store.hpp"
#include "game/level/stage.hpp"
#include "game/puzzle/board_rules.hpp"

namespace ck {

namespace {

struct Letter {
    PosObject step;
    bool push = false;
};

// Case changes only the push flag: 'l' and 'L' both step {-1, 0}. Any other character gives no
// letter, which makes stepsThatSolve() reject the whole run.
std::optional<Letter> readLetter(char letter) {
    switch (letter) {
        case 'l': return Letter{{-1, 0}, false};
        case 'r': return Letter{{1, 0}, false};
        case 'u': return Letter{{0, -1}, false};
        case 'd': return Letter{{0, 1}, false};
        case 'L': return Letter{{-1, 0}, true};
        case 'R': return Letter{{1, 0}, true};
        case 'U': return Letter{{0, -1}, true};
        case 'D': return Letter{{0, 1}, true};
        default: return std::nullopt;
    }
}

}  // namespace

std::optional<std::vector<PosObject>> stepsThatSolve(const Stage& stage, std::string_view letters) {
    if (!stage.character || letters.empty() || letters.size() > kMaxBestRunLetters) return std::nullopt;
    BoardCells cells = cellsOf(stage);
    std::vector<PosObject> steps;
    steps.reserve(letters.size());
    for (std::size_t i = 0; i < letters.size(); ++i) {
        const std::optional<Letter> letter = readLetter(letters[i]);
        if (!letter) return std::nullopt;
        const StepResult result = tryStep(cells, letter->step.posX, letter->step.posY);
        // A walk where a push was saved (or the reverse) means the boxes stand elsewhere than
        // when the run was played: another version of the stage.
        if (result.kind == StepKind::Refused || (result.kind == StepKind::Push) != letter->push) return std::nullopt;
        steps.push_back(letter->step);
        const bool solved = applyStep(cells, result, letter->step.posX, letter->step.posY);
        // Solving early is a failure too: in a run of 10 letters, a stage solved at i = 8 gives 9,
        // not 10, and the run is rejected.
        if (solved) return i + 1 == letters.size() ? std::optional(std::move(steps)) : std::nullopt;
    }
    // The letters ran out with the stage still unsolved.
    return std::nullopt;
}

std::optional<std::vector<PosObject>> playableBestRun(PrefsStore& store, std::string_view key, const Stage& stage) {
    const std::optional<std::string> saved = store.getText(key);
    if (!saved) return std::nullopt;
    std::optional<std::vector<PosObject>> steps = stepsThatSolve(stage, *saved);
    if (!steps) store.eraseText(key);
    return steps;
}

bool saveBestRun(PrefsStore& store, std::string_view key, const Stage& stage, std::string_view letters) {
    if (!stepsThatSolve(stage, letters)) return false;
    store.setText(key, letters);
    return true;
}

std::string bestRunKey(std::int32_t stageIndex) {
    return std::string(kBestRunInStage) + std::to_string(stageIndex);
}

void deleteBestRun(PrefsStore& store, std::int32_t stageIndex) {
    store.eraseText(bestRunKey(stageIndex));
}

}  // namespace ck
