/*
 * Feeds the level scene files it cannot turn into a board and checks that the player gets a reason
 * in place of the pieces. Each entry of the table runs as a test of its own: the stage is opened,
 * the message, the top bar and the saved values are read, then the controls are worked on the
 * empty board and saved values are read again.
 */
#include <gtest/gtest.h>

#include "game/level_scene/board_test_support.hpp"

namespace ck {
namespace {

using test::Board;
using test::BoardOptions;

struct BadFile {
    const char* name;
    std::optional<std::string> text;  // nullopt: no file at all
};

// A hundred and one rows of three cells: it is the height that makes this map large.
std::string tooLarge() {
    std::vector<std::string> rows(101, "#@#");
    return test::levelFile(rows, "");
}

const BadFile kBadFiles[] = {
    {"Missing", std::nullopt},
    {"NotJson", "this is not a level"},
    {"Truncated", R"({"map": ["#####", "#@$.#", "###)"},
    {"MapOfNumbers", R"({"map": [1, 2, 3], "solution": "r"})"},
    {"MapNotAnArray", R"({"map": "#@#"})"},
    {"NoMap", R"({"solution": "r"})"},
    {"NoKeeper", R"({"map": ["#####", "# $.#", "#####"]})"},
    {"TooLarge", tooLarge()},
    {"NoBox", R"({"map": ["#####", "#@ .#", "#####"]})"},
    {"NoGoal", R"({"map": ["#####", "#@$ #", "#####"]})"},
    {"MoreGoalsThanBoxes", R"({"map": ["######", "#@$..#", "######"]})"},
};

class LoadErrorTest : public ::testing::TestWithParam<BadFile> {};

TEST_P(LoadErrorTest, ShowsWhyInsteadOfABoard) {
    const BadFile& bad = GetParam();
    // Stages count from 0 here and from 1 on screen, so stage 11 is announced as 12. The saved
    // values are all non-zero, so a reset to 0 would show.
    BoardOptions options{
        .stage = 11,
        .saved = {{"_lockStage", 20}, {"_starInStage11", 2}, {"_gold", 345}, {"_numberBoom", 4}},
        .fileText = bad.text,
        .noFile = !bad.text.has_value(),
        .playerStages = true};
    Board board(std::move(options));
    GameControl& c = board.control();
    const GameManager& m = board.manager();
    // Found at position 0 means the message starts with this text; the size check below then makes
    // sure a reason follows it.
    EXPECT_EQ(c.loadError.rfind("Stage 12 could not be loaded: ", 0), 0u) << c.loadError;
    EXPECT_GT(c.loadError.size(), std::string("Stage 12 could not be loaded: ").size());
    EXPECT_TRUE(board.active(m.panelLoadError));
    EXPECT_EQ(board.text(m.textLoadError).rfind("Stage 12 could not be loaded:\n", 0), 0u);
    EXPECT_EQ(board.text(m.stage), "12") << "the top bar still says which stage";
    EXPECT_EQ(board.text(m.numberBoom), "4") << "and the items the player has";
    EXPECT_FALSE(board.data().stageOpen.has_value());
    EXPECT_TRUE(m.character.empty());
    EXPECT_TRUE(board.at(m.caroT).children().empty());
    EXPECT_EQ(board.saved("_lockStage"), 20);
    EXPECT_EQ(board.saved("_starInStage11"), 2);
    EXPECT_EQ(board.saved("_gold"), 345);

    // Nothing on the empty board may crash or change the saved progress.
    for (char letter : std::string("udlr")) board.press(letter);
    board.release();
    c.UndoClick();
    c.CheckEnter();
    for (std::int32_t kind : {0, 1, 2}) {
        c.Skill(kind);
        board.wait(0.6f);
        c.ButtonYesSkill();
    }
    c.Hint();
    c.ResetInStage();
    board.manager().RestartGame();
    board.wait(2);
    EXPECT_EQ(c.moveNumber, 0);
    EXPECT_EQ(board.saved("_lockStage"), 20);
    // Still 4 although the skills were chosen and confirmed above, so nothing was taken from this
    // count.
    EXPECT_EQ(board.saved("_numberBoom"), 4);
}

INSTANTIATE_TEST_SUITE_P(Level, LoadErrorTest, ::testing::ValuesIn(kBadFiles),
                         [](const auto& p) { return std::string(p.param.name); });

// The parameterized tests are registered as Level/LoadErrorTest, so this plain test can use the
// same suite name beside them.
TEST(LoadErrorTest, PreviousStageIsNotBuiltInItsPlace) {
    // A stage played before leaves its record behind; a failing load must not fall back on it.
    Board board({.stage = 3, .noFile = true});
    EXPECT_FALSE(board.control().loadError.empty());
    EXPECT_TRUE(board.manager().box.empty());
}

}  // namespace
}  // namespace ck
