// A move-optimal solver: fewest player steps, pushes included, over the board rules of the game, with
// a fast mode that finds some solution where proving the shortest would take too long.
//
// A* over the positions right after each push, each push costing the shortest walk to it plus one, with a
// consistent lower bound (a minimum matching of boxes to goals by push distance, each distance counting
// only pushes the player can get behind, plus the player's walk to its nearest push; the any-solution
// mode counts one step for any walk). Dead squares and frozen boxes are pruned when there are as many
// boxes as goals. The stage ends, as in the game, with the push that covers the last free goal.
// The any-solution mode is the same search ordered by g + w * h (weighted best-first): far fewer
// positions, a solution that may be longer than the shortest; it also tries only a closed corral's
// fence pushes where they are enough (corrals.hpp). Known plays (SolveOptions::knownPlays) end either
// search early: the optimal one exactly, the any-solution one wherever the player can walk onto one.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <span>
#include <stop_token>
#include <string>
#include <vector>

#include "solver/solver_board.hpp"

namespace ck::solver {

enum class SolveStatus : std::uint8_t {
    Solved,      // `solution` solves it; `shortest` says whether it is proven the shortest
    Unsolvable,  // no solution exists (in bounded mode: none shorter than the bound)
    GaveUp,      // a budget (states, memory, time) ran out first, or a stop was requested
};

enum class SolveMode : std::uint8_t {
    Optimal,         // the fewest moves, proven (in bounded mode: fewer than the bound)
    Any,             // some solution, fast
    OptimalElseAny,  // Optimal; when it runs out of states, memory or time, Any (run beside it)
};

// The search's pruning and lower bound, all on by default; the benchmarks turn one off at a time to
// measure what it saves. Every setting keeps the answers right.
struct SolvePruning {
    bool deadSquares = true;    // no push onto a cell from which no goal can be reached
    bool frozenBoxes = true;    // no position with a box frozen off its goal
    bool matchingBound = true;  // boxes matched to goals one to one; else each goal's nearest box
    bool playerSides = true;    // push distances count only pushes the player can get behind
    bool frozenGoals = true;    // boxes frozen on goals are walls to the others (with frozenBoxes)
    bool boxClusters = true;    // no position whose pushed box and its neighbours can never all be solved
    // Where pushes of a closed corral's fence alone are enough for some solution, only they are tried,
    // and a corral none can open is a deadlock (corrals.hpp). Any-solution search only: it keeps the
    // fewest pushes, not moves, and its deadlocks alone saved too little for their time in optimal mode.
    bool corrals = true;
    bool walkToPush = true;  // the optimal search's bound adds the player's walk to its nearest push
};

// A play known to solve the board from somewhere, position by position: before step i the boxes stand
// on boxes[i] (sorted) and the player on players[i], and letters from i on end the stage.
struct KnownPlay {
    std::vector<std::vector<Cell>> boxes;
    std::vector<Cell> players;
    std::string letters;    // u/d/l/r, upper case for pushes
    bool shortest = false;  // from each of its positions the rest is a shortest solution
};

struct SolveOptions {
    SolveMode mode = SolveMode::Optimal;
    SolvePruning pruning{};
    std::uint64_t maxStates = 4'000'000;
    // The positions stored never take more than about this much memory, whatever maxStates says: a
    // position of many boxes costs far more than one of a few.
    std::uint64_t maxBytes = std::uint64_t{900} << 20;
    // Wall-clock limit; zero or less for none.
    std::chrono::milliseconds maxTime{0};
    // When > 0, only solutions shorter than this many moves are looked for: proving that a known solution is
    // optimal then stores only the positions that could still beat it.
    std::int32_t belowMoves = 0;
    // The any-solution search finishes at a position one of these passes through where the player can
    // walk to the play's own cell: its way there, the walk, then the rest of the play. The optimal
    // search takes a shortest play's positions after its pushes as ends whose cost to go is the rest
    // of the play, exactly (a shorter way on from there would make the play shorter).
    std::span<const KnownPlay> knownPlays{};
    // Asked inside the search's expensive steps, so it gives up within a few milliseconds of a
    // request on any board (a game closing while it works out a hint in the background).
    std::stop_token stop{};
};

struct SolveResult {
    SolveStatus status = SolveStatus::Unsolvable;
    std::string solution;   // u/d/l/r, upper case for pushes
    bool shortest = false;  // solved and proven to take the fewest moves
    std::int32_t moves = 0;
    std::int32_t pushes = 0;
    std::uint64_t states = 0;    // positions stored (both searches of OptimalElseAny)
    std::uint64_t expanded = 0;  // positions whose pushes were tried
    std::chrono::milliseconds elapsed{0};
    std::uint64_t storeBytes = 0;  // memory of the stored positions at the end, their peak
};

[[nodiscard]] SolveResult solve(const SolverBoard& board, const SolveOptions& options = {});

// The fewest moves the search's lower bound promises from the board's position, nullopt when the bound
// finds it can never end (its pruning on the way is not applied). No solution is shorter.
[[nodiscard]] std::optional<std::int32_t> lowerBoundOf(const SolverBoard& board,
                                                       const SolvePruning& pruning = {});

}  // namespace ck::solver
