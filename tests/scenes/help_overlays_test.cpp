// The help from where the player stands, as the level scene ships it: the hint ladder on the hint's
// panel, the banner of a stage that can no longer be solved and its rewind, driven by taps on the
// named controls with the real solver, or with one held back to see the panel think.
#include "scenes/help_overlays.hpp"

#include <gtest/gtest.h>

#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <mutex>

#include "engine/prefs/prefs_store.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/text.hpp"
#include "game/help/help_searches.hpp"
#include "game/level_scene/game_control.hpp"
#include "game/level_scene/hint_ladder.hpp"
#include "game/level_scene/solvability_watch.hpp"
#include "game/progress/game_data.hpp"
#include "scene_run.hpp"
#include "scenes/automation_state.hpp"

namespace ck {
namespace {

using test::SceneRun;

// The box goes right twice to its goal; pushed down onto the bottom row it can never come back.
const std::vector<std::string> kRoom{"#######", "#     #", "# @$ .#", "#     #", "#######"};

class HelpRun : public SceneRun {
public:
    // levelFile: the stage's whole file instead of the room with a placeholder solution.
    explicit HelpRun(std::vector<std::pair<std::string, std::int32_t>> saved = {},
                     const std::string& levelFile = "")
        : SceneRun(std::vector<std::vector<std::string>>{kRoom}),
          folder_(std::filesystem::temp_directory_path() / ("ck-help-" + std::to_string(::getpid()))) {
        for (const auto& [key, value] : saved) engine.prefs().setInt(key, value);
        if (!levelFile.empty()) {
            std::filesystem::create_directories(folder_);
            std::ofstream(folder_ / "mapdata1") << levelFile;
            engine.textAssets().mount("mapdata/", folder_);
        }
        EXPECT_TRUE(openStage(0));
    }
    ~HelpRun() {
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
    HelpRun(const HelpRun&) = delete;
    HelpRun& operator=(const HelpRun&) = delete;

    GameControl& control() { return *liveInstance(GameControl::Instance); }
    SolvabilityWatch& watch() { return *liveInstance(SolvabilityWatch::Instance); }
    HintLadder& ladder() { return *liveInstance(HintLadder::Instance); }

    // Each letter a press of its direction control, played to its end.
    void play(const std::string& letters) {
        for (const char letter : letters) {
            const char* name = letter == 'l'   ? "btLeft"
                               : letter == 'r' ? "btRight"
                               : letter == 'u' ? "btUp"
                                               : "btDown";
            const Vec2 at = engine.world().worldPosition(find(name));
            engine.pushInput(PointerEvent{PointerPhase::Down, at, 1});
            engine.pushInput(PointerEvent{PointerPhase::Up, at, 1});
            frames(1);
            untilStill();
        }
    }
    void untilStill() {
        for (int i = 0; i < 600 && control().isMove && !control().endGame; ++i) frames(1);
        frames(1);
    }
    // Frames until both background searches have answered and their answers are taken.
    void settle() {
        for (int i = 0; i < 600; ++i) {
            frames(1);
            if (!watch().busy() && !ladder().busy()) break;
            watch().waitIdle();
            ladder().waitIdle();
        }
        frames(1);
    }
    std::vector<std::string> board() {
        return scenes::boardRows(engine).value().get<std::vector<std::string>>();
    }
    std::string text(const std::string& name) {
        return engine.world().at(engine.world().find(name, true)).getComponent<Text>()->text;
    }
    bool interactable(const std::string& name) {
        return engine.world().at(find(name)).getComponent<Button>()->interactable();
    }
    std::int32_t hints() { return engine.prefs().getInt("_numberHint"); }

private:
    std::filesystem::path folder_;
};

// A search held until let go, that counts how often it is asked.
class HeldSearch {
public:
    PositionSolver::Solve solve() {
        return [this](const BoardCells& position, const std::stop_token& stop) {
            std::unique_lock lock(mutex_);
            ++asked_;
            changed_.wait(lock, stop, [this] { return released_; });
            lock.unlock();
            return solveForHint(position, stop);
        };
    }
    void release() {
        const std::scoped_lock lock(mutex_);
        released_ = true;
        changed_.notify_all();
    }
    int asked() {
        const std::scoped_lock lock(mutex_);
        return asked_;
    }

private:
    std::mutex mutex_;
    std::condition_variable_any changed_;
    bool released_ = false;
    int asked_ = 0;
};

struct LadderCase {
    const char* name;
    std::string before;  // steps played before the hint's panel opens
    std::string next, here;
    bool offered;  // both buttons can be pressed
    bool banner;   // the unsolvable banner with its rewind shows
};

const LadderCase kLadder[] = {
    {"Solvable", "r", "Next push (3)", "Solve from here", true, false},
    {"Unsolvable", "urd", "Can't be solved", "Can't be solved", false, true},
};

class HintLadderTest : public testing::TestWithParam<LadderCase> {};

TEST_P(HintLadderTest, AnswersFromWhereThePlayerStands) {
    const LadderCase& c = GetParam();
    HelpRun run({{"deadlockCheck1", 0}});  // only the ladder's own search speaks
    run.play(c.before);
    const std::int32_t hints = run.hints();
    ASSERT_TRUE(run.tap("btHint"));
    run.settle();
    EXPECT_EQ(run.text("btHintNext/caption"), c.next);
    EXPECT_EQ(run.text("btHintHere/caption"), c.here);
    EXPECT_EQ(run.interactable("btHintNext"), c.offered);
    EXPECT_EQ(run.interactable("btHintHere"), c.offered);
    EXPECT_EQ(run.showing("btRewind"), c.banner);
    EXPECT_EQ(run.hints(), hints) << "asking spends nothing";
}

INSTANTIATE_TEST_SUITE_P(Cases, HintLadderTest, testing::ValuesIn(kLadder),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(HintLadderTest, SaysWhenAPackSolutionIsNotProvenShortest) {
    const std::string file = R"({"map": ["#######", "#     #", "# @$ .#", "#     #", "#######"], )"
                             R"("solution": "rr", "shortest": false})";
    HelpRun run({}, file);
    ASSERT_TRUE(run.tap("btHint"));
    run.settle();
    EXPECT_NE(run.text("textHintNote").find("may not be the shortest"), std::string::npos)
        << run.text("textHintNote");
}

TEST(HintLadderTest, ThinksWithoutHoldingUpTheFrame) {
    HelpRun run;
    HeldSearch search;
    run.ladder().setSolver(search.solve());
    ASSERT_TRUE(run.tap("btHint"));
    run.frames(30);  // the frames go on while the search is held
    EXPECT_TRUE(run.ladder().thinking());
    EXPECT_EQ(run.text("btHintNext/caption"), "Thinking...");
    EXPECT_FALSE(run.interactable("btHintNext"));
    EXPECT_FALSE(run.interactable("btHintHere"));
    search.release();
    run.settle();
    EXPECT_EQ(run.text("btHintNext/caption"), "Next push (3)");
    EXPECT_TRUE(run.interactable("btHintHere"));
    EXPECT_EQ(search.asked(), 1);
}

TEST(HintLadderTest, NextPushIsDrawnUntilThePlayerMovesAndIsFreeThreeTimes) {
    HelpRun run;
    const std::int32_t hints = run.hints();
    for (int use = 1; use <= HintLadder::kFreeNextPushes; ++use) {
        SCOPED_TRACE(use);
        ASSERT_TRUE(run.tap("btHint"));
        run.settle();
        ASSERT_TRUE(run.tap("btHintNext"));
        run.frames(30);
        EXPECT_TRUE(run.ladder().showingPush());
        EXPECT_TRUE(run.showing("nextPushBox"));
        EXPECT_TRUE(run.showing("nextPushArrow"));
        EXPECT_EQ(run.ladder().nextLeft(), HintLadder::kFreeNextPushes - use);
        EXPECT_FALSE(run.control().choosingSkill()) << "the panel gives way to the drawing";
        // A walk there and back: the drawing goes with the first step.
        run.play(use % 2 != 0 ? "u" : "d");
        EXPECT_FALSE(run.ladder().showingPush());
        run.frames(2);
        EXPECT_FALSE(run.showing("nextPushBox"));
    }
    ASSERT_TRUE(run.tap("btHint"));
    run.settle();
    EXPECT_EQ(run.text("btHintNext/caption"), "Next push (0)");
    EXPECT_FALSE(run.interactable("btHintNext"));
    EXPECT_EQ(run.hints(), hints);
}

TEST(HintLadderTest, SolveFromHereKeepsThePlayersMovesAndEndsTheStageSolved) {
    HelpRun run;
    run.play("ud");  // two walks: the playback goes on from two moves, not from the start
    const std::int32_t hints = run.hints();
    ASSERT_TRUE(run.tap("btHint"));
    run.settle();
    ASSERT_TRUE(run.tap("btHintHere"));
    run.frames(600);
    EXPECT_TRUE(run.control().endGame);
    EXPECT_EQ(run.control().moveNumber, 4);
    EXPECT_EQ(run.hints(), hints - 1);
    EXPECT_TRUE(run.showing("panelEndGame"));
}

// A stage's stored solution answers the ladder wherever the player's play follows it, trusted as the
// shortest unless the record marks it or the stage is one of the player's own files. This one walks
// round before its pushes: 5 moves where a search finds 3.
struct StoredCase {
    const char* name;
    const char* mark;   // appended to the record
    bool playerStages;  // the player's own stage files
    std::int32_t moves;
};

const StoredCase kStored[] = {
    {"TrustedOnTheGamesOwnStage", "", false, 5},
    {"MarkedNotShortest", R"(, "shortest": false)", false, 3},
    {"APlayersOwnFile", "", true, 3},
};

class HintLadderStoredTest : public testing::TestWithParam<StoredCase> {};

TEST_P(HintLadderStoredTest, SolveFromHereFollowsTheStoredSolutionWhereItIsProven) {
    const StoredCase& c = GetParam();
    const std::string file = R"({"map": ["#######", "#     #", "#@ $ .#", "#     #", "#######"], )"
                             R"("solution": "urdRR")" +
                             std::string(c.mark) + "}";
    HelpRun run({}, file);
    liveInstance(GameData::Instance)->playerStages = c.playerStages;
    ASSERT_TRUE(run.tap("btHint"));
    run.settle();
    ASSERT_TRUE(run.tap("btHintHere"));
    run.frames(600);
    EXPECT_TRUE(run.control().endGame);
    EXPECT_EQ(run.control().moveNumber, c.moves);
}

INSTANTIATE_TEST_SUITE_P(Cases, HintLadderStoredTest, testing::ValuesIn(kStored),
                         [](const auto& param) { return std::string(param.param.name); });

// The board moved on under the open panel (no control of the player's reaches it there, but the
// board's own rules still take a step): the answer worked out before is for another board, so it is
// not played and nothing is spent.
TEST(HintLadderTest, SolveFromHereNeverPlaysAnAnswerForAnotherBoard) {
    HelpRun run;
    const std::int32_t hints = run.hints();
    ASSERT_TRUE(run.tap("btHint"));
    run.settle();
    run.control().VerticalDownAndEnter(1);
    run.control().CheckEnter();
    run.untilStill();
    const std::vector<std::string> moved = run.board();
    ASSERT_TRUE(run.tap("btHintHere"));
    run.frames(600);
    EXPECT_EQ(run.board(), moved);
    EXPECT_EQ(run.control().moveNumber, 1);
    EXPECT_EQ(run.hints(), hints);
    EXPECT_FALSE(run.control().endGame);
}

TEST(SolvabilityWatchTest, RewindRestoresExactlyTheLastSolvablePosition) {
    HelpRun run;
    // A good push, two walks, the push that loses the stage, then two more walks.
    run.play("rur");
    run.settle();
    const std::vector<std::string> lastSolvable = run.board();
    EXPECT_EQ(run.watch().solvable(), std::optional<bool>(true));
    run.play("dlu");
    run.settle();
    EXPECT_EQ(run.watch().solvable(), std::optional<bool>(false));
    ASSERT_TRUE(run.showing("btRewind"));
    EXPECT_TRUE(run.showing("causeMark")) << "the box that causes it is marked";
    ASSERT_TRUE(run.tap("btRewind"));
    run.frames(240);
    run.settle();
    EXPECT_EQ(run.board(), lastSolvable);
    EXPECT_EQ(run.control().moveNumber, 3);
    EXPECT_EQ(run.control().pushNumber, 1);
    EXPECT_EQ(run.control().listRedo.size(), 3u) << "the undo rules: what was taken back can be redone";
    EXPECT_EQ(run.watch().solvable(), std::optional<bool>(true));
    EXPECT_FALSE(run.showing("btRewind"));
    EXPECT_FALSE(run.showing("causeMark"));
}

// With the check off nothing is asked after the pushes; the ladder finds the position unsolvable,
// and the positions before it are asked about until the rewind knows exactly how far to go.
TEST(SolvabilityWatchTest, RewindFromTheLadderLooksBackForTheLastSolvablePosition) {
    HelpRun run({{"deadlockCheck1", 0}});
    run.play("rur");
    const std::vector<std::string> lastSolvable = run.board();
    run.play("dlu");
    ASSERT_TRUE(run.tap("btHint"));
    run.settle();
    EXPECT_EQ(run.watch().solvable(), std::optional<bool>(false));
    ASSERT_TRUE(run.showing("btRewind"));
    ASSERT_TRUE(run.tap("btRewind"));
    run.frames(240);
    run.settle();
    EXPECT_EQ(run.board(), lastSolvable);
    EXPECT_EQ(run.control().moveNumber, 3);
}

TEST(SolvabilityWatchTest, RewindWithNothingToRewindDoesNothing) {
    HelpRun run;
    run.play("ru");
    run.settle();
    const std::vector<std::string> before = run.board();
    run.watch().Rewind();
    run.frames(60);
    EXPECT_EQ(run.board(), before);
    EXPECT_EQ(run.control().moveNumber, 2);
}

TEST(SolvabilityWatchTest, ALevelThatCouldNeverBeSolvedSaysSoWithNothingToRewind) {
    HelpRun run({}, R"({"map": ["#######", "#$    #", "# @  .#", "#######"], "solution": ""})");
    run.settle();
    EXPECT_EQ(run.watch().solvable(), std::optional<bool>(false));
    EXPECT_TRUE(run.showing("textUnsolvable"));
    EXPECT_FALSE(run.showing("btRewind"));
}

TEST(SolvabilityWatchTest, SwitchedOffItNeverAsks) {
    HelpRun run({{"deadlockCheck1", 0}});
    HeldSearch search;
    search.release();
    run.watch().setSolver(search.solve());
    run.play("urd");
    run.settle();
    EXPECT_EQ(search.asked(), 0);
    EXPECT_EQ(run.watch().solvable(), std::nullopt);
    EXPECT_FALSE(run.showing("btRewind"));
}

TEST(SolvabilityWatchTest, ASearchOutOfBudgetSaysNothing) {
    HelpRun run;
    run.watch().setSolver([](const BoardCells&, const std::stop_token&) {
        solver::SolveResult gaveUp;
        gaveUp.status = solver::SolveStatus::GaveUp;
        return gaveUp;
    });
    run.play("urd");
    run.settle();
    EXPECT_EQ(run.watch().solvable(), std::nullopt);
    EXPECT_FALSE(run.showing("btRewind"));
    EXPECT_FALSE(run.showing("causeMark"));
}

}  // namespace
}  // namespace ck
