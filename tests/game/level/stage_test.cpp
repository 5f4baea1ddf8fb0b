/*
 * Checks how buildStage turns text rows and a solution into a Stage: the cell lists, the
 * character, the hint steps, sizeCaro and scale, and which grids it refuses. Most checks are
 * tables whose rows each run as a test of their own. Positions are {column, row}, counted from 0
 * at the top left. Whether a stage can end is judged apart from building it, by checkFinishable,
 * so those tests first build a stage and then pass it on.
 */
#include "game/level/stage.hpp"

#include <gtest/gtest.h>

#include <ostream>

#include <string>
#include <vector>

namespace ck {
namespace {

using Cells = std::vector<PosObject>;

// Keeps the MapData in a local variable because buildStage lowers the solution in place and so
// needs an object it can change. Callers do not see that change; a test that wants it has to hold
// its own MapData.
Result<Stage> build(std::vector<std::string> rows, std::string solution = "") {
    MapData data{std::move(rows), std::move(solution)};
    return buildStage(data);
}

struct GridCase {
    const char* name;
    std::vector<std::string> rows;
    Cells wall;
    // Holds the floor cells, including those under a box, a goal or the character. One cell can
    // thus stand in several lists: the "*" in "#*+#" puts {1, 0} into caro, box and point.
    Cells caro;
    Cells box;
    Cells point;
    PosObject character;
};

// Failures name the case instead of dumping its bytes.
void PrintTo(const GridCase& c, std::ostream* os) {
    *os << c.name;
}

class StageGrid : public testing::TestWithParam<GridCase> {};

TEST_P(StageGrid, ListsCellsInReadingOrder) {
    const GridCase& c = GetParam();
    const auto stage = build(c.rows);
    ASSERT_TRUE(stage.ok()) << stage.error();
    const Stage& s = stage.value();
    // Comparing vectors also compares order, so a change in the order in which buildStage lists
    // cells fails here even if the same cells are found.
    EXPECT_EQ(s.wall, c.wall);
    EXPECT_EQ(s.caro, c.caro);
    EXPECT_EQ(s.box, c.box);
    EXPECT_EQ(s.point, c.point);
    ASSERT_TRUE(s.character.has_value());
    EXPECT_EQ(*s.character, c.character);
    EXPECT_TRUE(s.inviWall.empty());
}

// In the first case the grid is 7 wide. Columns 0 and 1 of the top row come before its first "#"
// and become wall, columns 3, 4 and 6 become floor, and the shorter second row is filled with wall
// from column 3 to column 6. A character that makes no cell still takes up its column, so in
// "#@1a$#" the box stands in column 4.
INSTANTIATE_TEST_SUITE_P(
    Cases, StageGrid,
    testing::Values(
        // Spaces after a row's first "#" are floor, even beyond its last "#".
        GridCase{"SpacesBeforeFirstWallAreWalls",
                 {"  #  # ", "#@#"},
                 {{0, 0}, {1, 0}, {2, 0}, {5, 0}, {0, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}, {6, 1}},
                 {{3, 0}, {4, 0}, {6, 0}, {1, 1}},
                 {},
                 {},
                 {1, 1}},
        GridCase{"RowOfSpacesIsAllWall",
                 {"   ", "#@#"},
                 {{0, 0}, {1, 0}, {2, 0}, {0, 1}, {2, 1}},
                 {{1, 1}},
                 {},
                 {},
                 {1, 1}},
        // The cells evening out a short row come after every cell read from the grid.
        GridCase{"ShortRowPaddedAfterGridCells",
                 {"#######", "#@$.#", "#######"},
                 {{0, 0},
                  {1, 0},
                  {2, 0},
                  {3, 0},
                  {4, 0},
                  {5, 0},
                  {6, 0},
                  {0, 1},
                  {4, 1},
                  {0, 2},
                  {1, 2},
                  {2, 2},
                  {3, 2},
                  {4, 2},
                  {5, 2},
                  {6, 2},
                  {5, 1},
                  {6, 1}},
                 {{1, 1}, {2, 1}, {3, 1}},
                 {{2, 1}},
                 {{3, 1}},
                 {1, 1}},
        GridCase{"BoxOnGoalAndCharacterOnGoal",
                 {"#*+#"},
                 {{0, 0}, {3, 0}},
                 {{1, 0}, {2, 0}},
                 {{1, 0}},
                 {{1, 0}, {2, 0}},
                 {2, 0}},
        GridCase{"DashAndUnderscoreAreNoCell",
                 {"#-@_#", "-_#"},
                 {{0, 0}, {4, 0}, {2, 1}, {3, 1}, {4, 1}},
                 {{2, 0}},
                 {},
                 {},
                 {2, 0}},
        GridCase{"UnknownCharactersAreSkipped",
                 {"#@1a$#"},
                 {{0, 0}, {5, 0}},
                 {{1, 0}, {4, 0}},
                 {{4, 0}},
                 {},
                 {1, 0}},
        GridCase{"LaterCharacterWinsBothAreFloor",
                 {"#@ #", "# @#"},
                 {{0, 0}, {3, 0}, {0, 1}, {3, 1}},
                 {{1, 0}, {2, 0}, {1, 1}, {2, 1}},
                 {},
                 {},
                 {2, 1}},
        // "é" is one character: the "@" after it stands in column 2, not 3.
        GridCase{
            "MultiByteCharacterTakesOneColumn", {"#\xc3\xa9@#"}, {{0, 0}, {3, 0}}, {{2, 0}}, {}, {}, {2, 0}}),
    [](const testing::TestParamInfo<GridCase>& p) { return p.param.name; });

struct SolutionCase {
    const char* name;
    std::string solution;
    // Counts characters, neither bytes nor steps: "7ul" gives 3 although only two letters move,
    // and a two-byte character followed by "u" gives 2.
    std::int32_t maxTarget;
    Cells posHint;
    std::string lowered;
};

void PrintTo(const SolutionCase& c, std::ostream* os) {
    *os << c.name;
}

class StageSolution : public testing::TestWithParam<SolutionCase> {};

TEST_P(StageSolution, CountsEveryCharacterAndStepsOnlyLetters) {
    const SolutionCase& c = GetParam();
    // The grid has a single floor cell, so none of these steps could be walked; buildStage
    // translates the letters without playing them on the board.
    MapData data{std::vector<std::string>{"#@#"}, c.solution};
    const auto stage = buildStage(data);
    ASSERT_TRUE(stage.ok()) << stage.error();
    EXPECT_EQ(stage.value().maxTarget, c.maxTarget);
    EXPECT_EQ(stage.value().posHint, c.posHint);
    // Read after the build, as buildStage has rewritten the solution by then. Only plain ASCII
    // letters are lowered: the accented capital in the last case keeps its bytes.
    EXPECT_EQ(data.solution, c.lowered);
}

// Rows grow downward, so "u" is {0, -1} and "d" is {0, 1}.
INSTANTIATE_TEST_SUITE_P(
    Cases, StageSolution,
    testing::Values(SolutionCase{"BothCases",
                                 "LURDlurd",
                                 8,
                                 {{-1, 0}, {0, -1}, {1, 0}, {0, 1}, {-1, 0}, {0, -1}, {1, 0}, {0, 1}},
                                 "lurdlurd"},
                    SolutionCase{"DigitCountsButDoesNotStep", "7ul", 3, {{0, -1}, {-1, 0}}, "7ul"},
                    SolutionCase{"Empty", "", 0, {}, ""},
                    SolutionCase{"MultiByteCountsOnce", "\xc3\x89u", 2, {{0, -1}}, "\xc3\x89u"}),
    [](const testing::TestParamInfo<SolutionCase>& p) { return p.param.name; });

// A row of F floor cells between two walls.
std::vector<std::string> floorRow(std::size_t floorCells) {
    // The "@" stands on floor and is counted, so 12 cells are "#@", 11 spaces and "#". At least 1
    // must be passed: with 0 the unsigned subtraction would wrap round to a huge length.
    return {"#@" + std::string(floorCells - 1, ' ') + "#"};
}

struct SizeCase {
    std::size_t floorCells;
    std::int32_t sizeCaro;
    float scale;
};

void PrintTo(const SizeCase& c, std::ostream* os) {
    *os << c.floorCells << " floor cells";
}

class StageSizeClass : public testing::TestWithParam<SizeCase> {};

TEST_P(StageSizeClass, FollowsFloorCount) {
    const SizeCase& c = GetParam();
    const auto stage = build(floorRow(c.floorCells));
    ASSERT_TRUE(stage.ok()) << stage.error();
    // Makes sure the row really has the floor count the case is about before the size is judged by
    // it.
    ASSERT_EQ(stage.value().caro.size(), c.floorCells);
    EXPECT_EQ(stage.value().sizeCaro, c.sizeCaro);
    EXPECT_FLOAT_EQ(stage.value().scale, c.scale);
}

// The pairs stand on both sides of each switch: up to 11 cells give 80, 12 to 30 give 70 and 31 or
// more give 60. The scale is that size over 80, so 70 gives 0.875. With its two walls, 98 cells
// fill the 100 columns a grid may have, so a single row can test no more.
INSTANTIATE_TEST_SUITE_P(Boundaries, StageSizeClass,
                         testing::Values(SizeCase{1, 80, 1.0f}, SizeCase{11, 80, 1.0f},
                                         SizeCase{12, 70, 0.875f}, SizeCase{30, 70, 0.875f},
                                         SizeCase{31, 60, 0.75f}, SizeCase{98, 60, 0.75f}));

struct RefusedCase {
    const char* name;
    MapData data;
    const char* messagePart;
};

void PrintTo(const RefusedCase& c, std::ostream* os) {
    *os << c.name;
}

class StageRefused : public testing::TestWithParam<RefusedCase> {};

TEST_P(StageRefused, BuildsNothing) {
    // A copy, because GetParam returns a const reference and buildStage needs data it can change.
    RefusedCase c = GetParam();
    const auto stage = buildStage(c.data);
    ASSERT_FALSE(stage.ok());
    EXPECT_NE(stage.error().find(c.messagePart), std::string::npos) << stage.error();
}

// An empty grid does have a map, so it is refused for its missing character and not for a missing
// map. The two oversized grids are one past the limit, 101 rows and 2 + 99 columns, and both
// contain a character, so only their size can be at fault.
INSTANTIATE_TEST_SUITE_P(
    Cases, StageRefused,
    testing::Values(RefusedCase{"NoMap", MapData{std::nullopt, "u"}, "no \"map\""},
                    RefusedCase{"NoCharacter", MapData{std::vector<std::string>{"#$.#"}, ""}, "no character"},
                    RefusedCase{"EmptyGrid", MapData{std::vector<std::string>{}, ""}, "no character"},
                    RefusedCase{"TooManyRows", MapData{std::vector<std::string>(101, "#@#"), ""}, "101 rows"},
                    RefusedCase{"TooManyColumns",
                                MapData{std::vector<std::string>{"#@" + std::string(99, '#')}, ""},
                                "101 columns"}),
    [](const testing::TestParamInfo<RefusedCase>& p) { return p.param.name; });

struct FinishCase {
    const char* name;
    std::vector<std::string> rows;
    const char* messagePart;  // nullptr: the stage can end
};

void PrintTo(const FinishCase& c, std::ostream* os) {
    *os << c.name;
}

class StageFinishable : public testing::TestWithParam<FinishCase> {};

// A stage ends only when a push covers the last free goal.
TEST_P(StageFinishable, RefusesAStageThatCanNeverEnd) {
    const FinishCase& c = GetParam();
    const auto stage = build(c.rows);
    // Each of these grids must build, even one without a box or a goal; the refusal has to come
    // from checkFinishable.
    ASSERT_TRUE(stage.ok()) << stage.error();
    const Status finishable = checkFinishable(stage.value());
    if (c.messagePart == nullptr) {
        EXPECT_TRUE(finishable.ok()) << finishable.error();
    } else {
        ASSERT_FALSE(finishable.ok());
        EXPECT_NE(finishable.error().find(c.messagePart), std::string::npos) << finishable.error();
    }
}

// A box on a goal counts as both, so "#@* #" has one of each and passes although no goal is free
// at the start. Spare boxes pass as well, while two goals for one box do not.
INSTANTIATE_TEST_SUITE_P(
    Cases, StageFinishable,
    testing::Values(FinishCase{"OneBoxOneGoal", {"#####", "#@$.#", "#####"}, nullptr},
                    FinishCase{"SpareBox", {"######", "#@$ .#", "# $  #", "######"}, nullptr},
                    FinishCase{"EveryBoxOnAGoalAlready", {"#####", "#@* #", "#####"}, nullptr},
                    FinishCase{"NoBox", {"#####", "#@ .#", "#####"}, "no box"},
                    FinishCase{"NoGoal", {"#####", "#@$ #", "#####"}, "no goal"},
                    FinishCase{"MoreGoalsThanBoxes", {"######", "#@$..#", "######"}, "2 goals for 1 box"}),
    [](const testing::TestParamInfo<FinishCase>& p) { return p.param.name; });

// Together with the refused grids of 101 rows or columns this fixes the limit at exactly 100 each
// way. The one "@" replaces a wall, which leaves 10,000 - 1 = 9,999 of them.
TEST(StageBounds, LargestAllowedGridBuilds) {
    std::vector<std::string> rows(100, std::string(100, '#'));
    rows[50][50] = '@';
    const auto stage = build(rows);
    ASSERT_TRUE(stage.ok()) << stage.error();
    EXPECT_EQ(stage.value().wall.size(), 100u * 100u - 1u);
}

}  // namespace
}  // namespace ck
