#include <gtest/gtest.h>

#include "game/level_scene/board_test_support.hpp"

namespace ck {
namespace {

using test::Board;
using Rows = std::vector<std::string>;

// A corridor to walk back and forth in, with a box one push from the only goal.
const Rows kCorridor{"#########", "#   @$. #", "#########"};

// Walks n moves without solving: left and right in turn.
std::string detour(int moves) {
    std::string letters;
    for (int i = 0; i < moves; ++i) letters += (i % 2 == 0) ? 'l' : 'r';
    return letters;
}

struct StarCase {
    std::int32_t target;
    int moves;
    std::int32_t stars;
};

// The marks act as the count passes target + 1 and target + 31; the rating never drops below 1.
const StarCase kStars[] = {{10, 10, 3},  {10, 11, 2}, {10, 40, 2}, {10, 41, 1},
                           {10, 100, 1}, {0, 0, 3},   {0, 1, 2}};

TEST(ScoreTest, StarRatingFollowsTheMoveCount) {
    for (const StarCase& c : kStars) {
        Board board({.rows = kCorridor, .solution = std::string(static_cast<std::size_t>(c.target), 'u')});
        board.move(detour(c.moves));
        EXPECT_EQ(board.control().moveNumber, c.moves);
        EXPECT_EQ(board.control().numberStar, c.stars) << c.target << " " << c.moves;
        board.wait(1.2f);  // the take-away animation lasts 1.1 s
        const auto& star = board.manager().star;
        EXPECT_EQ(board.at(star[2]).transform.localScale.x, c.stars >= 3 ? 1.0f : 0.0f) << c.moves;
        EXPECT_EQ(board.at(star[1]).transform.localScale.x, c.stars >= 2 ? 1.0f : 0.0f) << c.moves;
        EXPECT_EQ(board.at(star[0]).transform.localScale.x, 1.0f);
    }
}

TEST(ScoreTest, TakeAwayAnimationRunsItsFourTweensInOrder) {
    Board board({.rows = kCorridor, .solution = ""});
    const ObjectId star = board.manager().star[2];
    board.press('l');
    board.release();  // the first move already passes a target of 0
    const float kExpected[][2] = {{0.15f, 1.25f}, {0.45f, 0.75f}, {0.6f, 1.0f}, {1.1f, 0.0f}};
    float elapsed = 0;
    for (const auto& [at, scale] : kExpected) {
        board.wait(at - elapsed);
        elapsed = at;
        EXPECT_NEAR(board.at(star).transform.localScale.x, scale, 0.02f) << at;
    }
}

struct ResultCase {
    const char* name;
    std::int32_t stage;
    std::int32_t savedLock;
    std::int32_t savedStars;
    std::int32_t savedBest;
    int detourMoves;  // before the solving push
    std::int32_t expectLock;
    std::int32_t expectStars;
    std::int32_t expectBest;
};

// The target is 1 (solution "r"): 1 move gives 3 stars, 2 to 31 give 2, more give 1.
const ResultCase kResults[] = {
    {"UnlocksTheNextStage", 4, 4, 1, 0, 0, 5, 3, 1},
    {"EarlierStageUnlocksNothing", 4, 5, 1, 0, 0, 5, 3, 1},
    {"LaterLockUntouched", 4, 9, 1, 0, 0, 9, 3, 1},
    {"BestStarsNeverLowered", 2, 2, 3, 0, 2, 3, 3, 3},
    {"BestStarsRaised", 2, 2, 1, 0, 2, 3, 2, 3},
    {"BestMovesImproved", 0, 0, 1, 25, 20, 1, 2, 21},
    {"BestMovesKeptAgainstWorse", 0, 0, 1, 25, 30, 1, 2, 25},
    {"NoBestYetTakesAnyCount", 0, 0, 1, 0, 40, 1, 1, 41},
};

class ResultTest : public ::testing::TestWithParam<ResultCase> {};

TEST_P(ResultTest, CompletionSavesTheResult) {
    const ResultCase& c = GetParam();
    const std::string stars = GameData::stageKey("_starInStage", c.stage);
    const std::string best = GameData::stageKey("_bestMoveInStage", c.stage);
    Board board({.rows = kCorridor,
                 .solution = "r",
                 .stage = c.stage,
                 .saved = {{"_lockStage", c.savedLock}, {stars, c.savedStars}, {best, c.savedBest}}});
    board.move(detour(c.detourMoves) + "r");
    ASSERT_TRUE(board.control().endGame);
    EXPECT_EQ(board.saved("_lockStage"), c.expectLock);
    EXPECT_EQ(board.saved(stars), c.expectStars);
    EXPECT_EQ(board.saved(best), c.expectBest);
    // The end panel shows the stage number, this attempt and the best now saved.
    EXPECT_EQ(board.text(board.manager().textStage), std::to_string(c.stage + 1));
    EXPECT_EQ(board.text(board.manager().textMove), std::to_string(c.detourMoves + 1));
    EXPECT_EQ(board.text(board.manager().textBestMove), std::to_string(c.expectBest));
}

INSTANTIATE_TEST_SUITE_P(Score, ResultTest, ::testing::ValuesIn(kResults),
                         [](const auto& p) { return std::string(p.param.name); });

// A walk, then three pushes of one box along a corridor to its goal.
const Rows kPushLine{"#########", "#@ $  . #", "#########"};

TEST(PushCountTest, PushesCountBesideMovesAndUndoTakesThemBack) {
    Board board({.rows = kPushLine});
    struct Step {
        char action;  // a direction, or 'z' for one undo step
        std::int32_t moves;
        std::int32_t pushes;
    };
    const Step kSteps[] = {{'r', 1, 0}, {'r', 2, 1}, {'l', 3, 1}, {'r', 4, 1}, {'r', 5, 2},
                           {'z', 4, 1}, {'z', 3, 1}, {'z', 2, 1}, {'z', 1, 0}, {'r', 2, 1}};
    for (const Step& step : kSteps) {
        if (step.action == 'z') {
            board.undoOnce();
        } else {
            board.move(std::string(1, step.action));
        }
        EXPECT_EQ(board.control().moveNumber, step.moves);
        EXPECT_EQ(board.control().pushNumber, step.pushes) << "after " << step.moves << " moves";
        EXPECT_EQ(board.text(board.manager().pushes), std::to_string(step.pushes));
    }
    board.control().ResetInStage();
    EXPECT_EQ(board.control().pushNumber, 0);
    EXPECT_EQ(board.text(board.manager().pushes), "0");
}

struct PushRecordCase {
    std::int32_t saved;  // 0: no record yet
    std::int32_t expect;
};

// Any route solves the line in 3 pushes; a record is lowered, never raised.
const PushRecordCase kPushRecords[] = {{0, 3}, {2, 2}, {3, 3}, {9, 3}};

TEST(PushCountTest, TheFewestPushesAreSavedPerStageBesideTheBestMoves) {
    for (const PushRecordCase& c : kPushRecords) {
        Board board({.rows = kPushLine, .stage = 2, .saved = {{"_bestPushInStage2", c.saved}}});
        board.move("rlrrrr");
        ASSERT_TRUE(board.control().endGame);
        EXPECT_EQ(board.saved("_bestPushInStage2"), c.expect) << c.saved;
        EXPECT_EQ(board.saved("_bestMoveInStage2"), 6) << "the move record is its own";
        EXPECT_EQ(board.text(board.manager().textPush), "3");
        EXPECT_EQ(board.text(board.manager().textBestPush), std::to_string(c.expect));
    }
}

TEST(ScoreTest, AnyBoxesMayCoverTheGoals) {
    // Four boxes, three goals: the stage ends once the three goals hold boxes, whichever they are.
    Board board({.rows = {"########", "#@$.   #", "# $.   #", "# $.   #", "# $    #", "########"}});
    board.move("r");
    EXPECT_FALSE(board.control().endGame);
    board.move("ldr");
    EXPECT_FALSE(board.control().endGame);
    board.move("ldr");
    EXPECT_TRUE(board.control().endGame);
    EXPECT_EQ(board.control().moveNumber, 7);
}

}  // namespace
}  // namespace ck
