/*
 * Feeds small in-memory level files to readXsb and checks the titles, rows, solutions and solution
 * problems it returns. Three case tables each run through one test body: boards that must convert,
 * texts that must fail as a whole, and solutions that must fail without taking their level along.
 * The last test hands the rows on to buildStage. In returned rows '-' stands for no cell and a
 * space for floor.
 */
#include "game/level/xsb_reader.hpp"

#include <gtest/gtest.h>

#include <ostream>

#include "game/level/stage.hpp"

namespace ck {
namespace {

using Rows = std::vector<std::string>;

TEST(XsbReader, ReadsEveryLevelOfAFileWithItsTitle) {
    // The titles come from three places: a plain line above the board, a Title: line below it and
    // a comment line below it. The comment that opens the file must lose to the nearer "First
    // steps".
    const auto levels = readXsb(
        "; A small pack\r\n"
        "\r\n"
        "First steps\r\n"
        "#####\r\n"
        "#@$.#\r\n"
        "#####\r\n"
        "\r\n"
        "  ####\r\n"
        "###  #\r\n"
        "#@$ .#\r\n"
        "######\r\n"
        "Title: Corner\r\n"
        "Author: someone\r\n"
        "Solution: rR\r\n"
        "\r\n"
        "#####\r\n"
        "#+$ #\r\n"
        "#####\r\n"
        "; 3\r\n");
    ASSERT_TRUE(levels.ok()) << levels.error();
    ASSERT_EQ(levels.value().size(), 3u);
    EXPECT_EQ(levels.value()[0].title, "First steps");
    EXPECT_EQ(levels.value()[0].rows, (Rows{"#####", "#@$.#", "#####"}));
    EXPECT_EQ(levels.value()[0].solution, "");
    EXPECT_EQ(levels.value()[1].title, "Corner");
    // The two leading spaces lie outside the walls and come back as '-', while those inside stay
    // floor.
    EXPECT_EQ(levels.value()[1].rows, (Rows{"--####", "###  #", "#@$ .#", "######"}));
    EXPECT_EQ(levels.value()[1].solution, "rR");
    EXPECT_EQ(levels.value()[2].title, "3");
}

// text goes in; rows and solution must come out. gtest appends name to the test's name, so it has
// to be unique in its suite and free of spaces and punctuation.
struct BoardCase {
    const char* name;
    const char* text;
    Rows rows;
    const char* solution;
};

// Failures name the case instead of dumping its bytes.
void PrintTo(const BoardCase& c, std::ostream* os) {
    *os << c.name;
}

class XsbBoard : public testing::TestWithParam<BoardCase> {};

TEST_P(XsbBoard, ConvertsToTheGameNotation) {
    const BoardCase& c = GetParam();
    const auto levels = readXsb(c.text);
    ASSERT_TRUE(levels.ok()) << levels.error();
    ASSERT_EQ(levels.value().size(), 1u);
    EXPECT_EQ(levels.value()[0].rows, c.rows);
    EXPECT_EQ(levels.value()[0].solution, c.solution);
}

// Rows are padded to the widest one: in OnlyReachableCellsKeepFloor "#  #" becomes "#--#---", two
// dashes for a pocket the keeper cannot enter and three to reach the width of 7. In 2(lu)3R the
// group gives "lulu" and the counted letter "RRR". A margin shared by all rows is dropped, so the
// tabs leave no dashes.
INSTANTIATE_TEST_SUITE_P(
    Cases, XsbBoard,
    testing::Values(
        BoardCase{"DashAndUnderscoreAreFloor",
                  "#######\n#@-_$.#\n#######\n",
                  {"#######", "#@  $.#", "#######"},
                  ""},
        // Unreachable pockets and the outside lose their cells; boxes never wall off what lies beyond.
        BoardCase{"OnlyReachableCellsKeepFloor",
                  "  #####\n###   #\n#@$ # #\n### ###\n#  #\n####\n",
                  {"--#####", "###   #", "#@$ # #", "### ###", "#--#---", "####---"},
                  ""},
        BoardCase{
            "TabsStopEveryEightColumns", "\t#####\n\t#@$.#\n\t#####\n", {"#####", "#@$.#", "#####"}, ""},
        BoardCase{"OldMacLineEnds", "#####\r#@$.#\r#####\r", {"#####", "#@$.#", "#####"}, ""},
        // Without walls around it the board gets a frame, so the grid edge keeps blocking.
        BoardCase{"OpenBoardIsFramed", "#@$.\n#  #\n", {"######", "##@$.#", "##  ##", "######"}, ""},
        BoardCase{"RunLengthSolution",
                  "#####\n#@$.#\n#####\nSolution: 2(lu)3R\n",
                  {"#####", "#@$.#", "#####"},
                  "luluRRR"},
        BoardCase{"SolutionContinuesOnNextLines",
                  "#####\n#@$.#\n#####\nSolution:\nrrL\nuD\n",
                  {"#####", "#@$.#", "#####"},
                  "rrLuD"},
        // Counted rows are board rows: read as text they would name the level and cut the board.
        BoardCase{"RunLengthRows", "5#\n#@$.#\n#3-#\n5#\n", {"#####", "#@$.#", "#   #", "#####"}, ""},
        BoardCase{"ByteOrderMarkBeforeTheBoard",
                  "\xEF\xBB\xBF#####\n#@$.#\n#####\n",
                  {"#####", "#@$.#", "#####"},
                  ""}),
    [](const testing::TestParamInfo<BoardCase>& p) { return p.param.name; });

// Shared by two suites: for XsbBroken text is a whole file, for XsbBadSolution only what follows
// "Solution: ". messagePart may occur anywhere in the message.
struct BrokenCase {
    const char* name;
    const char* text;
    const char* messagePart;
};

void PrintTo(const BrokenCase& c, std::ostream* os) {
    *os << c.name;
}

class XsbBroken : public testing::TestWithParam<BrokenCase> {};

TEST_P(XsbBroken, FailsWithAClearMessage) {
    const BrokenCase& c = GetParam();
    const auto levels = readXsb(c.text);
    ASSERT_FALSE(levels.ok());
    EXPECT_NE(levels.error().find(c.messagePart), std::string::npos) << levels.error();
}

INSTANTIATE_TEST_SUITE_P(Cases, XsbBroken,
                         testing::Values(BrokenCase{"Empty", "", "no board"},
                                         BrokenCase{"TextOnly", "Title: nothing here\n", "no board"},
                                         BrokenCase{"CountedTextIsNoBoard", "3 little boxes\n12\n",
                                                    "no board"}),
                         [](const testing::TestParamInfo<BrokenCase>& p) { return p.param.name; });

// A solution that cannot be read costs its own level the solution and nothing more: the level
// after it keeps its own.
class XsbBadSolution : public testing::TestWithParam<BrokenCase> {};

TEST_P(XsbBadSolution, OnlyThatLevelLosesItsSolution) {
    const BrokenCase& c = GetParam();
    // The bad solution belongs to the first of two levels. The leading std::string is needed
    // because two character pointers cannot be joined with +.
    const std::string text =
        std::string("#####\n#@$.#\n#####\nSolution: ") + c.text + "\n\n#####\n#@$.#\n#####\nSolution: 3R\n";
    const auto levels = readXsb(text);
    ASSERT_TRUE(levels.ok()) << levels.error();
    ASSERT_EQ(levels.value().size(), 2u);
    EXPECT_EQ(levels.value()[0].rows, (Rows{"#####", "#@$.#", "#####"}));
    EXPECT_EQ(levels.value()[0].solution, "");
    EXPECT_NE(levels.value()[0].solutionProblem.find(c.messagePart), std::string::npos)
        << levels.value()[0].solutionProblem;
    EXPECT_EQ(levels.value()[1].solution, "RRR");
    EXPECT_EQ(levels.value()[1].solutionProblem, "");
}

// 99999999999 does not fit in 32 bits, so HugeCount also catches a count that wraps round instead
// of being refused.
INSTANTIATE_TEST_SUITE_P(Cases, XsbBadSolution,
                         testing::Values(BrokenCase{"BadLetters", "rrx", "characters other than"},
                                         BrokenCase{"UnclosedGroup", "3(lu", "unclosed"},
                                         BrokenCase{"StrayClose", "lu)r", "unbalanced"},
                                         BrokenCase{"HugeCount", "99999999999r", "too long"}),
                         [](const testing::TestParamInfo<BrokenCase>& p) { return p.param.name; });

// Groups nested tens of thousands deep must not take the stack with them; a few levels deep still read.
TEST(XsbReader, NestingIsBoundedNotRecursedWithoutEnd) {
    // The brackets balance, so the depth alone has to cause the refusal.
    const std::string deep = std::string(60000, '(') + "r" + std::string(60000, ')');
    const auto levels = readXsb("#####\n#@$.#\n#####\nSolution: " + deep + "\n");
    ASSERT_TRUE(levels.ok()) << levels.error();
    EXPECT_EQ(levels.value()[0].solution, "");
    EXPECT_NE(levels.value()[0].solutionProblem.find("nest"), std::string::npos)
        << levels.value()[0].solutionProblem;

    // Five nested doublings of one letter: 2 * 2 * 2 * 2 * 2 = 32.
    const auto shallow = readXsb("#####\n#@$.#\n#####\nSolution: 2(2(2(2(2(r)))))\n");
    ASSERT_TRUE(shallow.ok()) << shallow.error();
    EXPECT_EQ(shallow.value()[0].solution, std::string(32, 'r'));
}

TEST(XsbReader, ByteOrderMarkIsNotPartOfTheTitle) {
    // The escape \xBF ends at M because M is no hex digit; a title starting with A to F would need
    // the literal split in two.
    const auto levels = readXsb("\xEF\xBB\xBFMy level\n#####\n#@$.#\n#####\n");
    ASSERT_TRUE(levels.ok()) << levels.error();
    EXPECT_EQ(levels.value()[0].title, "My level");
}

TEST(XsbReader, RowsBuildTheStageTheBoardDescribes) {
    const auto levels = readXsb("  ####\n###  #\n#@$ .#\n######\n");
    ASSERT_TRUE(levels.ok()) << levels.error();
    MapData data{levels.value()[0].rows, ""};
    const auto stage = buildStage(data);
    ASSERT_TRUE(stage.ok()) << stage.error();
    // Floor also lies under the pieces: two cells in row 1 and four in row 2 make 6. Positions are
    // column first, then row, from 0.
    EXPECT_EQ(stage.value().caro.size(), 6u);
    EXPECT_EQ(stage.value().box, (std::vector<PosObject>{{2, 2}}));
    EXPECT_EQ(stage.value().point, (std::vector<PosObject>{{4, 2}}));
    EXPECT_EQ(*stage.value().character, PosObject(1, 2));
}

}  // namespace
}  // namespace ck
