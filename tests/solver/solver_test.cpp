#include "solver/solver.hpp"

#include <gtest/gtest.h>

#include <ostream>

#include <algorithm>
#include <chrono>
#include <deque>
#include <map>
#include <optional>
#include <random>
#include <stop_token>
#include <string>
#include <thread>
#include <vector>

#include "game/level/stage.hpp"
#include "game/puzzle/board_rules.hpp"
#include "solver/solution_replay.hpp"
#include "solver/solver_board.hpp"

namespace ck::solver {
namespace {

using Rows = std::vector<std::string>;

Stage stageOf(const Rows& rows) {
    MapData data{rows, ""};
    auto stage = buildStage(data);
    EXPECT_TRUE(stage.ok()) << stage.error();
    return std::move(stage).value();
}

SolveResult solveStage(const Stage& stage, SolveOptions options = {}) {
    const auto board = solverBoardOf(stage);
    EXPECT_TRUE(board.ok());
    return solve(board.value(), options);
}

// Random numbers for the random rooms, the same on every run.
class Dice {
public:
    explicit Dice(std::uint32_t seed) : engine_(seed) {}
    std::int32_t between(std::int32_t lo, std::int32_t hi) {
        return std::uniform_int_distribution<std::int32_t>(lo, hi)(engine_);
    }
    std::uint32_t below(std::uint32_t n) {
        return std::uniform_int_distribution<std::uint32_t>(0, n - 1)(engine_);
    }
    bool percent(std::uint32_t p) { return below(100) < p; }

private:
    std::mt19937 engine_;
};

// The reference: breadth-first over single steps through the game's own rules, ending where the board
// ends the stage. Returns -1 when no step sequence ends it, -2 past the cap.
std::int32_t fewestMovesByBfs(const Stage& stage, std::size_t cap = 400'000) {
    using Key = std::vector<std::int32_t>;
    const auto keyOf = [](const BoardCells& cells) {
        Key key{cells.character.posX, cells.character.posY};
        std::vector<std::pair<std::int32_t, std::int32_t>> boxes;
        for (const PosObject& b : cells.box) boxes.emplace_back(b.posX, b.posY);
        std::sort(boxes.begin(), boxes.end());
        for (const auto& [x, y] : boxes) key.insert(key.end(), {x, y});
        return key;
    };
    const std::array<PosObject, 4> steps{PosObject(0, -1), PosObject(0, 1), PosObject(-1, 0),
                                         PosObject(1, 0)};
    std::map<Key, std::int32_t> seen;
    std::deque<BoardCells> queue{cellsOf(stage)};
    seen[keyOf(queue.front())] = 0;
    while (!queue.empty()) {
        const BoardCells cells = queue.front();
        queue.pop_front();
        const std::int32_t moves = seen[keyOf(cells)];
        for (const PosObject& step : steps) {
            BoardCells next = cells;
            const StepResult result = tryStep(next, step.posX, step.posY);
            if (result.kind == StepKind::Refused) continue;
            if (applyStep(next, result, step.posX, step.posY)) return moves + 1;
            if (seen.emplace(keyOf(next), moves + 1).second) queue.push_back(std::move(next));
            if (seen.size() > cap) return -2;
        }
    }
    return -1;
}

// The solution is played through the board rules, ends the stage at its last letter, and writes exactly
// its pushes in upper case.
void expectPlayable(const Stage& stage, const std::string& solution) {
    const auto replay = replaySolution(cellsOf(stage), solution);
    ASSERT_TRUE(replay.ok()) << replay.error() << " in " << solution;
}

struct OptimalCase {
    const char* name;
    Rows rows;
    std::int32_t moves;  // found by an independent breadth-first search over single moves
};

// Failures name the case instead of dumping its bytes.
void PrintTo(const OptimalCase& c, std::ostream* os) {
    *os << c.name;
}

class SolverOptimal : public testing::TestWithParam<OptimalCase> {};

TEST_P(SolverOptimal, FindsTheFewestMovesAndProvesThem) {
    const OptimalCase& c = GetParam();
    const Stage stage = stageOf(c.rows);
    const SolveResult result = solveStage(stage);
    ASSERT_EQ(result.status, SolveStatus::Solved);
    EXPECT_EQ(result.moves, c.moves);
    EXPECT_EQ(result.solution.size(), static_cast<std::size_t>(c.moves));
    expectPlayable(stage, result.solution);
    EXPECT_EQ(fewestMovesByBfs(stage), c.moves);

    // Bounded search: nothing below the optimum, the optimum itself just below optimum + 1.
    EXPECT_EQ(solveStage(stage, {.maxStates = 1'000'000, .belowMoves = c.moves}).status,
              SolveStatus::Unsolvable);
    const SolveResult bounded = solveStage(stage, {.maxStates = 1'000'000, .belowMoves = c.moves + 1});
    EXPECT_EQ(bounded.status, SolveStatus::Solved);
    EXPECT_EQ(bounded.moves, c.moves);
    EXPECT_TRUE(result.shortest);

    // Each pruning step, and the matching bound, only saves work: the optimum is the same without it.
    for (const SolvePruning pruning :
         {SolvePruning{.deadSquares = false}, SolvePruning{.frozenBoxes = false},
          SolvePruning{.matchingBound = false}, SolvePruning{.playerSides = false},
          SolvePruning{.frozenGoals = false}, SolvePruning{.boxClusters = false},
          SolvePruning{.corrals = false}, SolvePruning{.walkToPush = false}}) {
        const SolveResult without = solveStage(stage, {.pruning = pruning});
        EXPECT_EQ(without.status, SolveStatus::Solved);
        EXPECT_EQ(without.moves, c.moves);
    }

    // Any solution: one the rules play to the end, never shorter than the optimum, not claimed shortest.
    const SolveResult any = solveStage(stage, {.mode = SolveMode::Any});
    ASSERT_EQ(any.status, SolveStatus::Solved);
    EXPECT_GE(any.moves, c.moves);
    EXPECT_FALSE(any.shortest);
    expectPlayable(stage, any.solution);
}

INSTANTIATE_TEST_SUITE_P(
    HandMade, SolverOptimal,
    testing::Values(
        OptimalCase{"OnePush", {"#####", "#@$.#", "#####"}, 1},
        OptimalCase{"PushFromTheOtherSide", {"#######", "#. $@ #", "#######"}, 2},
        OptimalCase{"TwoBoxes", {"######", "#.  .#", "# $$ #", "#  @ #", "######"}, 8},
        OptimalCase{"AroundAPillar", {"#######", "#     #", "# #$# #", "#  @  #", "#  .  #", "#######"}, 8},
        // A skipped cell is no floor: the box must go around it.
        OptimalCase{"SkippedCellBlocks", {"#######", "#@ $ .#", "#  -  #", "#######"}, 3},
        // Covered goals do not end the stage: only a push onto a goal does.
        OptimalCase{
            "CoveredAtStartMustPushOffAndBack", {"######", "#    #", "#@*  #", "#    #", "######"}, 6},
        OptimalCase{"ExtraBoxIgnored", {"#######", "#@$.$ #", "#######"}, 1},
        // The box shutting the goals in can only be pushed in once the box behind it has stepped
        // aside (and come back): the corral's fence alone is not enough here.
        OptimalCase{"ABoxBehindTheFenceMovesFirst",
                    {"########", "####  ##", "####  ##", "#..$$ @#", "####  ##", "########"},
                    17},
        // The fewest moves take 7 pushes here, though 5 pushes would do with more walking.
        OptimalCase{
            "FewestMovesNotFewestPushes", {"########", "## #   #", "# $    #", "#@.    #", "########"}, 12}),
    [](const testing::TestParamInfo<OptimalCase>& p) { return p.param.name; });

struct UnsolvableCase {
    const char* name;
    Rows rows;
};

void PrintTo(const UnsolvableCase& c, std::ostream* os) {
    *os << c.name;
}

class SolverUnsolvable : public testing::TestWithParam<UnsolvableCase> {};

TEST_P(SolverUnsolvable, SaysSo) {
    const Stage stage = stageOf(GetParam().rows);
    EXPECT_EQ(solveStage(stage).status, SolveStatus::Unsolvable);
    EXPECT_EQ(solveStage(stage, {.mode = SolveMode::Any}).status, SolveStatus::Unsolvable);
    EXPECT_EQ(fewestMovesByBfs(stage), -1);
}

INSTANTIATE_TEST_SUITE_P(Cases, SolverUnsolvable,
                         testing::Values(UnsolvableCase{"BoxInACorner", {"#####", "#@  #", "# .$#", "#####"}},
                                         UnsolvableCase{"NoGoals", {"#####", "#@$ #", "#####"}},
                                         UnsolvableCase{"MoreGoalsThanBoxes", {"######", "#@$..#", "######"}},
                                         UnsolvableCase{"CoveredInACorridor", {"######", "#@*  #", "######"}},
                                         UnsolvableCase{"BoxAgainstAWallWithNoGoalAlongIt",
                                                        {"######", "#@ . #", "#  $$#", "#  . #", "######"}}),
                         [](const testing::TestParamInfo<UnsolvableCase>& p) { return p.param.name; });

TEST(Solver, GivesUpAtTheStateCap) {
    const Stage stage = stageOf({"#######", "#.    #", "# $$  #", "#.#@  #", "#######"});
    const SolveResult result = solveStage(stage, {.maxStates = 5});
    EXPECT_EQ(result.status, SolveStatus::GaveUp);
    EXPECT_GT(result.states, 5u);
}

// Six boxes, 142 moves at best: the optimal search needs some 400 000 positions, the any-solution
// search a fifth of that.
const Rows kHardStage{"##########", "#...#    #", "#..###  ##", "# .# $$  #",
                      "#        #", "#  $$$#$ #", "## #@ #  #", "-#########"};

TEST(Solver, FallsBackToAnySolutionWhenTheOptimalSearchGivesUp) {
    const Stage stage = stageOf(kHardStage);
    constexpr std::uint64_t kCap = 120'000;
    EXPECT_EQ(solveStage(stage, {.maxStates = kCap}).status, SolveStatus::GaveUp);
    const SolveResult fallback = solveStage(stage, {.mode = SolveMode::OptimalElseAny, .maxStates = kCap});
    ASSERT_EQ(fallback.status, SolveStatus::Solved);
    EXPECT_FALSE(fallback.shortest);
    EXPECT_GE(fallback.moves, 142);
    EXPECT_GT(fallback.states, kCap) << "the states of both searches are counted";
    expectPlayable(stage, fallback.solution);

    // A stop is not a budget running out: no second search after it.
    std::stop_source stop;
    stop.request_stop();
    EXPECT_EQ(
        solveStage(stage, {.mode = SolveMode::OptimalElseAny, .maxStates = kCap, .stop = stop.get_token()})
            .status,
        SolveStatus::GaveUp);
}

TEST(Solver, GivesUpSoonAfterAStopIsRequested) {
    const Stage stage = stageOf({"#######", "#.    #", "# $$  #", "#.#@  #", "#######"});
    std::stop_source stop;
    stop.request_stop();
    const SolveResult stopped = solveStage(stage, {.maxStates = 4'000'000, .stop = stop.get_token()});
    EXPECT_EQ(stopped.status, SolveStatus::GaveUp);
    EXPECT_EQ(stopped.expanded, 0u);
    EXPECT_EQ(solveStage(stage, {}).status, SolveStatus::Solved) << "without a stop the stage is solved";
}

// An open 98 x 98 room with boxes and goals on two interleaved lattices: no box is dead, and one
// position's matching alone takes long enough that a stop looked at only between positions would wait.
Stage bigRoom(std::size_t boxes) {
    constexpr std::size_t kSide = 98;
    Rows rows(kSide, "#" + std::string(kSide - 2, ' ') + "#");
    rows.front() = rows.back() = std::string(kSide, '#');
    rows[1][1] = '@';
    std::size_t placed = 0;
    for (std::size_t y = 3; y + 3 < kSide && placed < boxes; y += 5) {
        for (std::size_t x = 3; x + 3 < kSide && placed < boxes; x += 5, ++placed) {
            rows[y][x] = '$';
            rows[y + 2][x + 2] = '.';
        }
    }
    EXPECT_EQ(placed, boxes);
    return stageOf(rows);
}

struct BigBoardCase {
    const char* name;
    std::size_t boxes;
    bool byTimeLimit;  // else by a stop request from another thread
};

void PrintTo(const BigBoardCase& c, std::ostream* os) {
    *os << c.name;
}

class SolverOnABigBoard : public testing::TestWithParam<BigBoardCase> {};

// The game closing, or the pack's solving time running out, must not wait for the search.
TEST_P(SolverOnABigBoard, StopsWithinHalfASecond) {
    const BigBoardCase& c = GetParam();
    const auto board = solverBoardOf(bigRoom(c.boxes));
    ASSERT_TRUE(board.ok());
    constexpr auto kAfter = std::chrono::milliseconds(50);
    std::stop_source stop;
    SolveOptions options{.maxStates = 100'000'000, .stop = stop.get_token()};
    if (c.byTimeLimit) options.maxTime = kAfter;
    // Both clocks start before the search does, so the stop cannot come earlier than kAfter
    // after `started`, however late the solver thread or the stopper gets going.
    const auto started = std::chrono::steady_clock::now();
    std::jthread stopper([&](const std::stop_token& cancelled) {
        if (c.byTimeLimit) return;
        while (!cancelled.stop_requested() && std::chrono::steady_clock::now() < started + kAfter)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        stop.request_stop();
    });
    const SolveResult result = solve(board.value(), options);
    const auto took = std::chrono::steady_clock::now() - started;
    EXPECT_EQ(result.status, SolveStatus::GaveUp);
    EXPECT_GE(took, kAfter) << "gave up before the stop or the time limit";
    EXPECT_LT(took, kAfter + std::chrono::milliseconds(450));
    if (c.byTimeLimit) {
        EXPECT_GE(result.elapsed, kAfter);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, SolverOnABigBoard,
                         testing::Values(BigBoardCase{"EightyBoxesStopRequest", 80, false},
                                         BigBoardCase{"EightyBoxesTimeLimit", 80, true},
                                         BigBoardCase{"ThreeHundredBoxesStopRequest", 300, false},
                                         BigBoardCase{"ThreeHundredBoxesTimeLimit", 300, true}),
                         [](const testing::TestParamInfo<BigBoardCase>& p) { return p.param.name; });

// Many boxes make each stored position large: the memory cap ends the search before the state cap.
TEST(Solver, GivesUpAtTheMemoryCap) {
    const auto board = solverBoardOf(bigRoom(80));
    ASSERT_TRUE(board.ok());
    const SolveResult result = solve(board.value(), {.maxStates = 100'000'000, .maxBytes = 1 << 20});
    EXPECT_EQ(result.status, SolveStatus::GaveUp);
    EXPECT_LT(result.states, 1u << 20) << "80 boxes take far more than a byte a position";
}

// A random small room: 3-7 by 3-6 cells, a fifth of them walls, 1-4 boxes (a fifth of the rooms one
// goal fewer), the player anywhere, some with a skipped cell; nullopt when too little floor is left.
std::optional<Rows> randomRoom(Dice& rng) {
    const std::int32_t width = rng.between(3, 7), height = rng.between(3, 6), boxes = rng.between(1, 4);
    Rows rows(static_cast<std::size_t>(height + 2), std::string(static_cast<std::size_t>(width + 2), '#'));
    std::vector<std::pair<std::size_t, std::size_t>> floor;
    for (std::int32_t y = 1; y <= height; ++y) {
        for (std::int32_t x = 1; x <= width; ++x) {
            if (!rng.percent(80)) continue;
            rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] = ' ';
            floor.emplace_back(static_cast<std::size_t>(x), static_cast<std::size_t>(y));
        }
    }
    if (floor.size() < static_cast<std::size_t>(2 * boxes + 2)) return std::nullopt;
    for (std::size_t i = 0; i < floor.size(); ++i)
        std::swap(floor[i], floor[i + rng.below(static_cast<std::uint32_t>(floor.size() - i))]);
    const std::int32_t goals = rng.percent(20) ? std::max(1, boxes - 1) : boxes;
    std::size_t next = 0;
    for (std::int32_t b = 0; b < boxes; ++b, ++next) rows[floor[next].second][floor[next].first] = '$';
    for (std::int32_t g = 0; g < goals; ++g, ++next) rows[floor[next].second][floor[next].first] = '.';
    rows[floor[next].second][floor[next].first] = '@';
    ++next;
    if (rng.percent(15)) rows[floor[next].second][floor[next].first] = '-';
    return rows;
}

std::string pictureOf(const Rows& rows) {
    std::string picture;
    for (const std::string& row : rows) picture += row + "\n";
    return picture;
}

// Random small rooms, many unsolvable, some with extra boxes or skipped cells: the pruning (dead
// squares, frozen boxes) and the lower bound must never cost the optimum.
TEST(Solver, AgreesWithBreadthFirstSearchOnRandomRooms) {
    Dice rng(20240611);
    std::int32_t solvedRooms = 0;
    for (int room = 0; room < 1000; ++room) {
        const std::optional<Rows> drawn = randomRoom(rng);
        if (!drawn) continue;
        const Rows& rows = *drawn;
        const Stage stage = stageOf(rows);
        const std::int32_t expected = fewestMovesByBfs(stage, 200'000);
        if (expected == -2) continue;
        const SolveResult result = solveStage(stage);
        const std::string picture = pictureOf(rows);
        // The any-solution search prunes more (the pushes of a corral's fence alone), never so much
        // that a room that can be solved is not.
        const SolveResult any = solveStage(stage, {.mode = SolveMode::Any});
        if (expected < 0) {
            EXPECT_EQ(result.status, SolveStatus::Unsolvable) << picture;
            EXPECT_EQ(any.status, SolveStatus::Unsolvable) << picture;
            continue;
        }
        ++solvedRooms;
        ASSERT_EQ(result.status, SolveStatus::Solved) << picture;
        EXPECT_EQ(result.moves, expected) << picture;
        expectPlayable(stage, result.solution);
        ASSERT_EQ(any.status, SolveStatus::Solved) << picture;
        expectPlayable(stage, any.solution);
    }
    EXPECT_GT(solvedRooms, 20);  // the sample must hold enough solvable rooms to mean something
}

// The lower bound with the player's walk to its first push: a walk the old bound counted as one step,
// and a player who can make no push at all.
struct BoundCase {
    const char* name;
    Rows rows;
    std::optional<std::int32_t> bound;        // with the walk
    std::optional<std::int32_t> withoutWalk;  // one step for any walk
};

void PrintTo(const BoundCase& c, std::ostream* os) {
    *os << c.name;
}

class SolverBound : public testing::TestWithParam<BoundCase> {};

TEST_P(SolverBound, CountsTheWalkToTheFirstPush) {
    const BoundCase& c = GetParam();
    const auto board = solverBoardOf(stageOf(c.rows));
    ASSERT_TRUE(board.ok());
    EXPECT_EQ(lowerBoundOf(board.value()), c.bound);
    EXPECT_EQ(lowerBoundOf(board.value(), {.walkToPush = false}), c.withoutWalk);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SolverBound,
    testing::Values(BoundCase{"WalkDownACorridor", {"#######", "#@  $.#", "#######"}, 3, 2},
                    // Each box alone could be pushed to a goal, but not one with the other behind it.
                    BoundCase{"BoxesBlockEveryPush", {"########", "#@$$ ..#", "########"}, std::nullopt, 7}),
    [](const testing::TestParamInfo<BoundCase>& p) { return p.param.name; });

// On random rooms the bound never promises more than the shortest solution a breadth-first search over
// the board rules finds, and says "never ends" only where that search finds no end.
TEST(SolverBound, NeverExceedsTheShortestSolutionOnRandomRooms) {
    Dice rng(7041);
    std::int32_t solvedRooms = 0, walkCounted = 0;
    for (int room = 0; room < 1500; ++room) {
        const std::optional<Rows> rows = randomRoom(rng);
        if (!rows) continue;
        const Stage stage = stageOf(*rows);
        const auto board = solverBoardOf(stage);
        ASSERT_TRUE(board.ok());
        if (allGoalsCovered(cellsOf(stage).point, cellsOf(stage).box)) continue;  // asks for no move
        const std::int32_t shortest = fewestMovesByBfs(stage, 20'000);
        if (shortest == -2) continue;
        const std::optional<std::int32_t> bound = lowerBoundOf(board.value());
        if (!bound) {
            EXPECT_EQ(shortest, -1) << pictureOf(*rows);
            continue;
        }
        if (shortest < 0) continue;
        ++solvedRooms;
        EXPECT_LE(*bound, shortest) << pictureOf(*rows);
        walkCounted += *bound > lowerBoundOf(board.value(), {.walkToPush = false}).value_or(0) ? 1 : 0;
    }
    EXPECT_GT(solvedRooms, 100);
    EXPECT_GT(walkCounted, 20) << "too few rooms where the walk raises the bound to mean something";
}

}  // namespace
}  // namespace ck::solver
