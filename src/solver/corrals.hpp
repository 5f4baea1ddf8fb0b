// Corrals: floor the player cannot reach, shut off by walls and boxes. Looked at where the player stands
// before its next push, with as many boxes as goals.
//
// A corral is taken on its own: its cells are one connected area of free floor the player does not
// reach, and its fence the boxes beside that area. It is closed to everything but pushes of its fence
// (no free floor the player reaches touches it, and no other box can get next to it first). It is a
// "PI" corral when every push of a fence box that could ever come before the first such push goes into
// the corral (no push out of it or along it: its far cell is a wall, a fence box or a dead square, or
// its near cell one the player can never stand on first) and the player can make each of those pushes
// now (its near cell is reached). A corral is unsolved while a fence box stands off a goal or a goal
// lies inside it.
//
// Every solution from an unsolved corral's position pushes a fence box at some point, since nothing
// else can cover its goals or move its boxes. For a PI corral the first such push can be made now
// and, made first, leaves the pushes before it in that solution possible (it frees a cell and puts a
// box where no other box or walk goes before it), so a solution with no more pushes starts with it:
//   - an unsolved PI corral with no such push makes the position a deadlock (exact in every metric);
//   - otherwise, only its pushes need be tried from the position. That keeps the fewest pushes, not
//     the fewest moves (it reorders pushes and so the walks between them), so only a search that does
//     not promise the shortest solution may use it.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "solver/solver_board.hpp"

namespace ck::solver {

class Corrals {
public:
    explicit Corrals(const SolverBoard& board);

    struct Verdict {
        bool deadlocked = false;  // an unsolved PI corral that no push can open
        bool restricted = false;  // only the pushes of one PI corral's fence need be tried (keeps())
    };

    // Looks at the corrals beside the boxes `around` (after a push, the pushed box alone: a corral
    // elsewhere was shut off before it already). `boxHere` marks every box; `reached[c] ==
    // stamp` marks the cells the player reaches.
    [[nodiscard]] Verdict examine(std::span<const Cell> around, std::span<const std::uint8_t> boxHere,
                                  std::span<const std::uint32_t> reached, std::uint32_t stamp);

    // After a restricted verdict: whether the box on `box` is on the fence of the corral chosen (the one
    // with the fewest pushes).
    [[nodiscard]] bool keeps(Cell box) const noexcept { return kept_[box] == keptStamp_; }

    // Cells looked at by the last examine(), for the search's budget.
    [[nodiscard]] std::size_t work() const noexcept { return work_; }

private:
    struct Corral {
        bool unsolved = false;
        bool pi = true;
        std::size_t pushes = 0;
    };
    Corral judge(std::span<const std::uint8_t> boxHere, std::span<const std::uint32_t> reached,
                 std::uint32_t stamp, Cell first);

    const SolverBoard* board_;
    std::vector<std::uint32_t> area_;   // == areaStamp_: in the corral being judged (or judged before)
    std::vector<std::uint32_t> fence_;  // == fenceStamp_: on the fence of the corral being judged
    std::vector<std::uint32_t> kept_;   // == keptStamp_: on the fence of the corral chosen
    std::uint32_t areaStamp_ = 0;
    std::uint32_t examineStamp_ = 0;  // area_ >= it: judged by this examine()
    std::uint32_t fenceStamp_ = 0;
    std::uint32_t keptStamp_ = 0;
    std::vector<Cell> queue_;
    std::vector<Cell> fenceBoxes_;
    std::size_t work_ = 0;
};

}  // namespace ck::solver
