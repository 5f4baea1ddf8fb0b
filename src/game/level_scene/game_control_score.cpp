// Completion, move count and stars: the rating against the stage's move target, the saved result
// of a solved stage, and the two star animations.
#include <array>
#include <optional>
#include <string>
#include <vector>
#include <span>

#include "engine/runtime/engine.hpp"
#include "game/level/stage.hpp"
#include "game/level_scene/best_news.hpp"
#include "game/level_scene/copy_moves.hpp"
#include "game/progress/best_run.hpp"
#include "game/level_scene/game_control.hpp"
#include "game/level_scene/game_manager.hpp"
#include "game/progress/game_data.hpp"
#include "game/puzzle/star_rule.hpp"
#include "game/scene_access.hpp"

namespace ck {

namespace {

struct ScaleStep {
    float to;
    float seconds;
};

// Each step starts when the one before completes; the default ease, since none is chosen.
constexpr std::array<ScaleStep, 4> kTakeStar{{{1.25f, 0.15f}, {0.75f, 0.3f}, {1.0f, 0.15f}, {0.0f, 0.5f}}};
constexpr std::array<ScaleStep, 4> kGiveStar{{{1.0f, 0.5f}, {0.75f, 0.15f}, {1.25f, 0.3f}, {1.0f, 0.15f}}};

void chainScale(TweenManager& tweens, ObjectId star, std::span<const ScaleStep> steps) {
    if (steps.empty()) return;
    tweens.scale(star, steps.front().to, steps.front().seconds)
        .onComplete([&tweens, star, rest = steps.subspan(1)] { chainScale(tweens, star, rest); });
}

}  // namespace

void GameControl::SetNumberMove() {
    ++moveNumber;
    GameManager* m = manager();
    if (m != nullptr) scene::setNumber(*this, m->moves, moveNumber);
    const Stage* record = stage();
    const std::int64_t target = record != nullptr ? record->maxTarget : 0;
    // The star that goes is the one above the new rating: star[2] for the third, star[1] for the second.
    if (const std::int32_t stars = starsFor(moveNumber, target); stars < numberStar) {
        numberStar = stars;
        if (m != nullptr) SetScaleStar(m->star[static_cast<std::size_t>(stars)]);
    }
}

void GameControl::SetDataEndGame() {
    GameData* data = liveInstance(GameData::Instance);
    // Watching a run again is no result of its own.
    if (data == nullptr || starString.empty() || bestMove.empty() || playbackKind_ == Playback::BestRun) return;
    const std::int32_t stageIndex = data->numberStage;
    if (stageIndex == data->get(data->lockStage)) data->set(data->lockStage, stageIndex + 1);
    if (data->get(starString) < numberStar) data->set(starString, numberStar);
    const std::int32_t best = data->get(bestMove);
    if (moveNumber < best || best == 0) {
        data->set(bestMove, moveNumber);
        keepBestRun();
    }
    // Fewest pushes is a record of its own, often not set by the run with the fewest moves. A stage
    // ends on a push, so a real record is never 0, the value of none yet.
    const std::int32_t bestPushes = data->get(bestPush);
    if (pushNumber < bestPushes || bestPushes == 0) data->set(bestPush, pushNumber);
}

std::string GameControl::bestRunKeyOfStage() const {
    const GameData* data = liveInstance(GameData::Instance);
    return data != nullptr ? GameData::stageKey(data->bestRunInStage, data->numberStage) : std::string();
}

void GameControl::keepBestRun() const {
    // Only the player's own steps: a run the hint finished, or one whose teleport or bomb has no
    // letter and so does not replay, keeps the run saved before.
    const Stage* record = stage();
    if (playbackKind_ != Playback::None || record == nullptr) return;
    (void)saveBestRun(engine().prefs(), bestRunKeyOfStage(), *record, historyLetters(*this));
}

std::optional<std::vector<PosObject>> GameControl::bestRun() const {
    const Stage* record = stage();
    const std::string key = bestRunKeyOfStage();
    if (record == nullptr || key.empty()) return std::nullopt;
    return playableBestRun(engine().prefs(), key, *record);
}

void GameControl::countPush(std::int32_t delta) {
    pushNumber += delta;
    if (const GameManager* m = manager()) scene::setNumber(*this, m->pushes, pushNumber);
}

void GameControl::SetUpPanelEndGame() {
    const GameData* data = liveInstance(GameData::Instance);
    const std::int32_t oldBest = data != nullptr && !bestMove.empty() ? data->get(bestMove) : 0;
    SetDataEndGame();
    const GameManager* m = manager();
    if (data == nullptr || m == nullptr) return;
    const Stage* record = stage();
    const std::int64_t target = record != nullptr ? record->maxTarget : 0;
    std::string news;
    if (playbackKind_ == Playback::BestRun) {
        // The replay shows the rating the run earned, which the playback's count never marked.
        numberStar = starsFor(moveNumber, target);
        news = "Your best run: " + std::to_string(moveNumber) + " moves";
    } else if (playbackKind_ == Playback::None) {
        news = bestNews(oldBest, moveNumber, target);
    }
    scene::setText(*this, m->textBestNews, news);
    scene::setInteractable(*this, m->watchBest, bestRun().has_value());
    scene::setNumber(*this, m->textStage, static_cast<long long>(data->numberStage) + 1);
    scene::setNumber(*this, m->textMove, moveNumber);
    scene::setNumber(*this, m->textBestMove, bestMove.empty() ? moveNumber : data->get(bestMove));
    scene::setNumber(*this, m->textPush, pushNumber);
    scene::setNumber(*this, m->textBestPush, bestPush.empty() ? pushNumber : data->get(bestPush));
}

void GameControl::SetScaleStar(ObjectId t) {
    chainScale(engine().tweens(), t, kTakeStar);
}

void GameControl::SetUndoScaleStar(ObjectId t) {
    chainScale(engine().tweens(), t, kGiveStar);
}

}  // namespace ck
