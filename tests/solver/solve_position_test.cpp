#include "solver/solve_position.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include "game/level/stage.hpp"
#include "solver/solution_replay.hpp"
#include "solver/solver_board.hpp"

namespace ck::solver {
namespace {

BoardCells cellsOfRows(std::vector<std::string> rows) {
    MapData data{std::move(rows), ""};
    const auto stage = buildStage(data);
    EXPECT_TRUE(stage.ok()) << stage.error();
    return cellsOf(stage.value());
}

void play(BoardCells& cells, char letter) {
    const auto d = static_cast<std::size_t>(
        std::find(kDirectionLetters.begin(), kDirectionLetters.end(), static_cast<char>(letter | 0x20)) -
        kDirectionLetters.begin());
    const StepResult step = tryStep(cells, kDirectionX[d], kDirectionY[d]);
    ASSERT_NE(step.kind, StepKind::Refused);
    applyStep(cells, step, kDirectionX[d], kDirectionY[d]);
}

// Every position along a shortest solution is that much closer to the end: from the position after k
// of its n steps, the shortest solution takes n - k, down to the solved board, which takes none.
TEST(SolvePosition, FromEveryPositionOfAShortestPlay) {
    BoardCells cells = cellsOfRows({"########", "## #   #", "# $    #", "#@.  $.#", "########"});
    const SolveResult start = solvePosition(cells);
    ASSERT_EQ(start.status, SolveStatus::Solved);
    for (std::size_t k = 0; k < start.solution.size(); ++k) {
        play(cells, start.solution[k]);
        const SolveResult here = solvePosition(cells);
        ASSERT_EQ(here.status, SolveStatus::Solved) << "after " << k + 1 << " steps";
        EXPECT_EQ(here.moves, start.moves - static_cast<std::int32_t>(k + 1))
            << "after " << k + 1 << " steps";
    }
    EXPECT_TRUE(solvePosition(cells).solution.empty());
    EXPECT_TRUE(solvePosition(cells).shortest);
}

// A position reached in play can differ from any level's start: a bombed wall no longer blocks, and
// the tile under it is floor.
TEST(SolvePosition, ABombedWallOpensTheWay) {
    BoardCells cells = cellsOfRows({"######", "#@#$.#", "######"});
    EXPECT_EQ(solvePosition(cells).status, SolveStatus::Unsolvable);
    const auto wall = std::find(cells.wall.begin(), cells.wall.end(), PosObject{2, 1});
    ASSERT_NE(wall, cells.wall.end());
    *wall = kBombedCell;
    const SolveResult opened = solvePosition(cells);
    ASSERT_EQ(opened.status, SolveStatus::Solved);
    EXPECT_EQ(opened.solution, "rR");
}

// A position where a box already went wrong is unsolvable, whatever the level's start was: here the
// box is pushed against a wall with no goal along it.
TEST(SolvePosition, APushAgainstAWallIsTheEnd) {
    BoardCells cells = cellsOfRows({"######", "#    #", "# $@ #", "#.   #", "######"});
    ASSERT_EQ(solvePosition(cells).status, SolveStatus::Solved);
    play(cells, 'd');
    play(cells, 'l');
    play(cells, 'U');
    EXPECT_EQ(solvePosition(cells).status, SolveStatus::Unsolvable);
}

}  // namespace
}  // namespace ck::solver

namespace ck::solver {
namespace {

// Positions no level should hold, and some that are merely huge: each gets an answer within its
// budget, never a crash, and the positions stored stay within the memory asked for.
struct BadInputCase {
    const char* name;
    BoardCells (*position)();
    SolveStatus expected;
};

void PrintTo(const BadInputCase& c, std::ostream* os) {
    *os << c.name;
}

BoardCells openRoom(std::int32_t side, std::int32_t boxes, std::int32_t goals) {
    BoardCells cells;
    cells.character = {1, 1};
    for (std::int32_t y = 0; y < side; ++y) {
        for (std::int32_t x = 0; x < side; ++x) {
            const bool edge = x == 0 || y == 0 || x == side - 1 || y == side - 1;
            (edge ? cells.wall : cells.caro).push_back({x, y});
        }
    }
    cells.caro.insert(cells.caro.end(), cells.wall.begin(), cells.wall.end());
    // Boxes and goals on interleaved lattices well inside the walls.
    for (std::int32_t i = 0, placed = 0; placed < std::max(boxes, goals); ++i) {
        const std::int32_t x = 3 + (i % ((side - 6) / 3)) * 3, y = 3 + (i / ((side - 6) / 3)) * 3;
        if (placed < boxes) cells.box.push_back({x, y});
        if (placed < goals) cells.point.push_back({x + 1, y + 1});
        ++placed;
    }
    return cells;
}

class SolverBadInput : public testing::TestWithParam<BadInputCase> {};

TEST_P(SolverBadInput, AnswersWithinItsBudget) {
    const BadInputCase& c = GetParam();
    const BoardCells position = c.position();
    constexpr std::uint64_t kMaxBytes = 64 << 20;
    for (const SolveMode mode : {SolveMode::Optimal, SolveMode::Any}) {
        const auto started = std::chrono::steady_clock::now();
        const SolveResult result = solvePosition(position, {.mode = mode,
                                                            .maxStates = 100'000'000,
                                                            .maxBytes = kMaxBytes,
                                                            .maxTime = std::chrono::milliseconds(500)});
        EXPECT_EQ(result.status, c.expected);
        EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(1500));
        // The last growth of the store may pass the cap once: by at most its own size.
        EXPECT_LT(result.storeBytes, 2 * kMaxBytes);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SolverBadInput,
    testing::Values(
        BadInputCase{"AThousandByAThousand", [] { return openRoom(1000, 2, 2); }, SolveStatus::GaveUp},
        BadInputCase{"FiftyBoxes", [] { return openRoom(40, 50, 50); }, SolveStatus::GaveUp},
        BadInputCase{"MoreGoalsThanBoxes", [] { return openRoom(20, 3, 4); }, SolveStatus::Unsolvable},
        // Extra boxes are allowed: the stage ends when every goal holds one.
        BadInputCase{"MoreBoxesThanGoals", [] { return openRoom(12, 3, 1); }, SolveStatus::Solved},
        BadInputCase{"KeeperWalledIn",
                     [] {
                         BoardCells cells = openRoom(12, 2, 2);
                         for (const PosObject w : {PosObject{2, 1}, PosObject{1, 2}, PosObject{2, 2}})
                             cells.wall.push_back(w);
                         return cells;
                     },
                     SolveStatus::Unsolvable},
        BadInputCase{"TwoBoxesOnOneCell",
                     [] {
                         BoardCells cells = openRoom(12, 2, 2);
                         cells.box[1] = cells.box[0];
                         return cells;
                     },
                     SolveStatus::GaveUp},
        BadInputCase{"NoSolution",
                     [] {
                         BoardCells cells = openRoom(12, 1, 1);
                         cells.box = {{1, 10}};  // a corner
                         return cells;
                     },
                     SolveStatus::Unsolvable}),
    [](const testing::TestParamInfo<BadInputCase>& p) { return p.param.name; });

}  // namespace
}  // namespace ck::solver

namespace ck::solver {
namespace {

std::vector<PosObject> stepsOf(const std::string& letters) {
    std::vector<PosObject> steps;
    for (const char letter : letters) {
        const auto d = static_cast<std::size_t>(
            std::find(kDirectionLetters.begin(), kDirectionLetters.end(), static_cast<char>(letter | 0x20)) -
            kDirectionLetters.begin());
        steps.emplace_back(kDirectionX[d], kDirectionY[d]);
    }
    return steps;
}

// Every position a shortest solution passes through is answered by the rest of it, without a search,
// and the rest is as short as the search finds.
TEST(SolvePositionKnown, AnswersEveryPositionAlongAShortestSolutionByItsRest) {
    BoardCells cells = cellsOfRows({"########", "## #   #", "# $    #", "#@.  $.#", "########"});
    const SolveResult start = solvePosition(cells);
    ASSERT_EQ(start.status, SolveStatus::Solved);
    const KnownSolution known{cells, stepsOf(start.solution), true};
    // Bounded: nothing shorter than the rest of a shortest solution, which the search need not prove.
    const SolveResult belowIt = solvePosition(cells, {.belowMoves = start.moves}, known);
    EXPECT_EQ(belowIt.status, SolveStatus::Unsolvable);
    EXPECT_EQ(belowIt.states, 0u);
    for (std::size_t k = 0; k < start.solution.size(); ++k) {
        const SolveResult searched = solvePosition(cells);
        const SolveResult answer = solvePosition(cells, {}, known);
        ASSERT_EQ(answer.status, SolveStatus::Solved) << "after " << k << " steps";
        EXPECT_EQ(answer.solution, start.solution.substr(k)) << "after " << k << " steps";
        EXPECT_EQ(answer.moves, searched.moves) << "after " << k << " steps";
        EXPECT_EQ(answer.pushes, searched.pushes) << "after " << k << " steps";
        EXPECT_TRUE(answer.shortest);
        EXPECT_EQ(answer.states, 0u);
        play(cells, start.solution[k]);
    }
    const SolveResult solved = solvePosition(cells, {}, known);
    EXPECT_EQ(solved.status, SolveStatus::Solved);
    EXPECT_TRUE(solved.solution.empty());
}

// A corridor: the box two cells from its goal, "rRR" the shortest solution from the start.
constexpr const char* kCorridor[] = {"#######", "#@ $ .#", "#     #", "#######"};

struct KnownCase {
    const char* name;
    void (*change)(BoardCells& position, KnownSolution& known);
    SolveOptions options;
    SolveStatus status;
    bool fromKnown;  // answered by the known solution, without a search
    std::int32_t moves;
};

void PrintTo(const KnownCase& c, std::ostream* os) {
    *os << c.name;
}

class SolvePositionKnownCases : public testing::TestWithParam<KnownCase> {};

TEST_P(SolvePositionKnownCases, AnswersFromItOnlyWhereThatIsRight) {
    const KnownCase& c = GetParam();
    BoardCells position = cellsOfRows({std::begin(kCorridor), std::end(kCorridor)});
    KnownSolution known{position, stepsOf("rRR"), true};
    c.change(position, known);
    const SolveResult answer = solvePosition(position, c.options, known);
    EXPECT_EQ(answer.status, c.status);
    EXPECT_EQ(answer.states == 0, c.fromKnown) << answer.states << " states";
    if (c.status != SolveStatus::Solved) return;
    EXPECT_EQ(answer.moves, c.moves);
    EXPECT_TRUE(replaySolution(position, answer.solution).ok()) << answer.solution;
    EXPECT_EQ(answer.shortest, c.options.mode != SolveMode::Any || known.shortest);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SolvePositionKnownCases,
    testing::Values(
        KnownCase{"FromItsStart", [](BoardCells&, KnownSolution&) {}, {}, SolveStatus::Solved, true, 3},
        KnownCase{"OffItsPath",
                  [](BoardCells& p, KnownSolution&) {
                      p.character = {1, 2};
                  },
                  {},
                  SolveStatus::Solved,
                  false,
                  4},
        // The same pieces on another board: its goal elsewhere.
        KnownCase{"AnotherBoard",
                  [](BoardCells&, KnownSolution& k) {
                      k.from.point = {{4, 2}};
                  },
                  {},
                  SolveStatus::Solved,
                  false,
                  3},
        KnownCase{"RefusedByTheBoard",
                  [](BoardCells&, KnownSolution& k) { k.steps = stepsOf("urRR"); },
                  {},
                  SolveStatus::Solved,
                  false,
                  3},
        KnownCase{"NeverEndsTheStage",
                  [](BoardCells&, KnownSolution& k) { k.steps = stepsOf("rR"); },
                  {},
                  SolveStatus::Solved,
                  false,
                  3},
        KnownCase{"NotProvenShortestIsSearched",
                  [](BoardCells&, KnownSolution& k) { k.shortest = false; },
                  {},
                  SolveStatus::Solved,
                  false,
                  3},
        // Passing the start twice: the rest is taken from the last time.
        KnownCase{"NotProvenShortestAnswersTheAnySearch",
                  [](BoardCells&, KnownSolution& k) {
                      k.steps = stepsOf("durRR");
                      k.shortest = false;
                  },
                  {.mode = SolveMode::Any},
                  SolveStatus::Solved,
                  true,
                  3},
        KnownCase{"BoundAboveTheRest",
                  [](BoardCells&, KnownSolution&) {},
                  {.belowMoves = 4},
                  SolveStatus::Solved,
                  true,
                  3}),
    [](const testing::TestParamInfo<KnownCase>& p) { return p.param.name; });

}  // namespace
}  // namespace ck::solver

namespace ck::solver {
namespace {

// Of several known solutions the first whose play passes through the position answers.
TEST(SolvePositionKnown, TakesTheFirstKnownSolutionThatAnswers) {
    const BoardCells start = cellsOfRows({std::begin(kCorridor), std::end(kCorridor)});
    BoardCells below = start;
    below.character = {1, 2};
    const std::vector<KnownSolution> known{{start, stepsOf("rRR"), true}, {below, stepsOf("urRR"), true}};
    const SolveResult fromSecond = solvePosition(below, {}, known);
    EXPECT_EQ(fromSecond.solution, "urRR");
    EXPECT_EQ(fromSecond.states, 0u);
    BoardCells elsewhere = start;
    elsewhere.character = {2, 2};
    const SolveResult searched = solvePosition(elsewhere, {}, known);
    EXPECT_EQ(searched.moves, 3);
    EXPECT_GT(searched.states, 0u);
}

}  // namespace
}  // namespace ck::solver

namespace ck::solver {
namespace {

// Off every known play the any-solution search finishes where the player can walk onto one: moved
// away from the start, the start's own expansion meets the play. The optimal search is not answered
// by it, and a position that cannot be solved never meets it.
TEST(SolvePositionKnown, TheAnySearchFinishesWhereItMeetsTheKnownPlay) {
    const BoardCells start = cellsOfRows({"########", "## #   #", "# $    #", "#@.  $.#", "########"});
    const SolveResult shortest = solvePosition(start);
    ASSERT_EQ(shortest.status, SolveStatus::Solved);
    const KnownSolution known{start, stepsOf(shortest.solution), true};
    const std::string fromFirstPush = shortest.solution.substr(shortest.solution.find_first_of("UDLR"));

    BoardCells moved = start;
    moved.character = {6, 1};
    const SolveResult any = solvePosition(moved, {.mode = SolveMode::Any}, known);
    ASSERT_EQ(any.status, SolveStatus::Solved);
    EXPECT_EQ(any.states, 1u) << "the start alone";
    EXPECT_FALSE(any.shortest);
    EXPECT_TRUE(replaySolution(moved, any.solution).ok()) << any.solution;
    EXPECT_TRUE(any.solution.ends_with(fromFirstPush)) << any.solution;

    const SolveResult optimal = solvePosition(moved, {}, known);
    EXPECT_TRUE(optimal.shortest);
    EXPECT_EQ(optimal.moves, solvePosition(moved).moves);

    BoardCells cornered = start;
    cornered.box = {{1, 2}, {5, 3}};  // one box in a corner off the goals
    EXPECT_EQ(solvePosition(cornered, {.mode = SolveMode::Any}, known).status, SolveStatus::Unsolvable);
}

}  // namespace
}  // namespace ck::solver

namespace ck::solver {
namespace {

// The optimal search may end on a shortest known play, costing its rest exactly: from positions
// random steps lead to, the answer is as short as the search alone finds, and proven shortest.
TEST(SolvePositionKnown, EndingOnAShortestPlayKeepsTheOptimum) {
    const BoardCells start = cellsOfRows({"  #####  ", "###   #  ", "# $ # ## ", "# #  . # ", "#  $$ .##",
                                          "##@ # . #", " #      #", " ########"});
    const SolveResult shortest = solvePosition(start);
    ASSERT_EQ(shortest.status, SolveStatus::Solved);
    const KnownSolution known{start, stepsOf(shortest.solution), true};
    std::uint32_t dice = 12345;
    std::int32_t compared = 0;
    for (int walk = 0; walk < 40; ++walk) {
        BoardCells position = start;
        for (int step = 0; step < 3 * walk; ++step) {
            dice = dice * 1664525u + 1013904223u;
            const char letter = kDirectionLetters[(dice >> 16) % 4];
            const auto d = static_cast<std::size_t>(letter == 'u'   ? 0
                                                    : letter == 'd' ? 1
                                                    : letter == 'l' ? 2
                                                                    : 3);
            const StepResult result = tryStep(position, kDirectionX[d], kDirectionY[d]);
            if (result.kind != StepKind::Refused) applyStep(position, result, kDirectionX[d], kDirectionY[d]);
        }
        const SolveResult alone = solvePosition(position);
        const SolveResult withKnown = solvePosition(position, {}, known);
        ASSERT_EQ(withKnown.status, alone.status) << "walk " << walk;
        if (alone.status != SolveStatus::Solved) continue;
        ++compared;
        EXPECT_EQ(withKnown.moves, alone.moves) << "walk " << walk;
        EXPECT_TRUE(withKnown.shortest);
        EXPECT_TRUE(replaySolution(position, withKnown.solution).ok() || withKnown.solution.empty());
    }
    EXPECT_GT(compared, 10);
}

// A stage that starts with every box on its goal: the play's first position is covered all over,
// and a search that ends the stage there is done, with nothing of the play after it.
TEST(SolvePositionKnown, TheStageEndingWhereAPlayStartsIsTheEnd) {
    const BoardCells start = cellsOfRows({"######", "#    #", "# *@ #", "#    #", "######"});
    // From the stage's start the box must leave its goal and come back (solvePosition would call the
    // board solved as it stands).
    const auto board = solverBoardOf(start);
    ASSERT_TRUE(board.ok());
    const SolveResult shortest = solve(board.value());
    ASSERT_EQ(shortest.status, SolveStatus::Solved);
    const KnownSolution known{start, stepsOf(shortest.solution), true};
    BoardCells pushedOff = start;
    pushedOff.box = {{3, 2}};
    pushedOff.character = {4, 3};  // off the play, which comes down to push it back
    for (const SolveMode mode : {SolveMode::Optimal, SolveMode::Any}) {
        const SolveResult answer = solvePosition(pushedOff, {.mode = mode}, known);
        EXPECT_EQ(answer.solution, "uL");
        EXPECT_GT(answer.states, 0u) << "searched";
    }
}

}  // namespace
}  // namespace ck::solver
