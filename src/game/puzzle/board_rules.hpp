// The board's rules as pure functions over cell lists: the steps, and every other change a stage makes
// (undo, teleport, bomb), so the board controller, the replays, the solver and the level tools share one
// implementation and one board value.
//
// "Ahead" is measured from the character's cell in the held direction (moveH, moveV): the cell k ahead is
// character + k * (moveH, moveV). Exactly one of moveH, moveV is +1 or -1 during a step; with both 0 nothing
// is ahead, which is how a released direction ends a walk. A bombed wall sits at kBombedCell and blocks
// nothing, while the floor tile under it stays, so its former cell can be walked on and pushed onto.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "game/level/pos_object.hpp"
#include "game/level/stage.hpp"
#include "game/puzzle/undo_style.hpp"

namespace ck {

inline constexpr PosObject kBombedCell{-1000, -1000};

// Some piece of `list` stands in the character's column with (its row - the character's row) * moveV == x,
// or in the character's row with (its column - the character's column) * moveH == y.
[[nodiscard]] bool blockedByList(std::span<const PosObject> list, PosObject character, std::int32_t moveH,
                                 std::int32_t moveV, std::int32_t x, std::int32_t y) noexcept;

// Whether a piece of `list` stands on `cell`.
[[nodiscard]] bool standsOn(std::span<const PosObject> list, PosObject cell) noexcept;

// The grid-edge test: a floor tile is 1 ahead and, when a box is 1 ahead, a floor tile is also 2 ahead.
// `caro` is every floor tile, including the tiles laid under walls.
[[nodiscard]] bool insideGrid(std::span<const PosObject> caro, std::span<const PosObject> box,
                              PosObject character, std::int32_t moveH, std::int32_t moveV) noexcept;

// Asked of the walls and of the invisible walls: a piece of `list` is 1 ahead.
[[nodiscard]] bool blockedByWall(std::span<const PosObject> list, PosObject character, std::int32_t moveH,
                                 std::int32_t moveV) noexcept;

// The push test's obstacle counter. 1 for a box 1 ahead, then, only if so, 1 more for each of a box, a wall
// and an invisible wall 2 ahead. The step is blocked when the counter reaches 2.
[[nodiscard]] std::int32_t pushObstacleCount(std::span<const PosObject> box, std::span<const PosObject> wall,
                                             std::span<const PosObject> inviWall, PosObject character,
                                             std::int32_t moveH, std::int32_t moveV) noexcept;

// The kind of a push of a box standing on (x, y) before the push.
[[nodiscard]] UndoStyle styleOfPush(std::span<const PosObject> point, std::int32_t x,
                                    std::int32_t y) noexcept;

// A goal shares the cell.
[[nodiscard]] bool onGoal(std::span<const PosObject> point, PosObject cell) noexcept;

// The number of (goal, piece) pairs sharing a cell equals the number of goals. Boxes beyond the number of
// goals do not matter. True for a board without goals, which is why the board only asks after a box has
// landed on a goal.
[[nodiscard]] bool allGoalsCovered(std::span<const PosObject> point,
                                   std::span<const PosObject> list) noexcept;

// The cells of a board's pieces, in the stage record's list orders.
struct BoardCells {
    PosObject character{0, 0};
    std::vector<PosObject> box;
    std::vector<PosObject> wall;
    std::vector<PosObject> inviWall;
    std::vector<PosObject> point;
    std::vector<PosObject> caro;  // floor tiles: the stage's floor cells, then one under every wall cell
};

// The board as a stage record lays it out. The stage must have a character (buildStage guarantees one).
[[nodiscard]] BoardCells cellsOf(const Stage& stage);

enum class StepKind : std::uint8_t { Refused, Walk, Push };

struct StepResult {
    StepKind kind = StepKind::Refused;
    std::int32_t boxIndex = -1;           // index in BoardCells::box of the pushed box, -1 unless a push
    UndoStyle style = UndoStyle::Normal;  // WithBoxInPoint / WithBoxOutPoint for a push
    // What the tests found, for a caller that shows them: the grid edge let the step through, something
    // blocked it after that, and the push test's obstacle counter. A step off the grid runs no further test.
    bool insideGrid = false;
    bool blocked = false;
    std::int32_t obstacles = 0;
};

// Whether a step in (moveH, moveV) is allowed and what it does, testing in the board's order: the grid
// edge, the walls, the invisible walls, then the push test (whose counter is taken even when a wall has
// already blocked the step).
[[nodiscard]] StepResult tryStep(const BoardCells& cells, std::int32_t moveH, std::int32_t moveV) noexcept;

// Carries out a step that tryStep accepted on the same cells: the character moves one cell and a pushed
// box one cell further. Returns the board's endGame value: true when the push put the box on a goal and
// every goal now holds a box (it is only asked then).
bool applyStep(BoardCells& cells, const StepResult& step, std::int32_t moveH, std::int32_t moveV) noexcept;

// Takes a step back: the box it pushed (boxIndex; -1 for a walk) comes back onto the character's cell and
// the character goes back to `from`. An index that names no box is taken back as a walk.
void undoStep(BoardCells& cells, PosObject from, std::int32_t boxIndex) noexcept;

// Where the teleport may land: a floor tile with no box, wall or invisible wall on it.
[[nodiscard]] bool teleportTarget(const BoardCells& cells, PosObject cell) noexcept;
// The character stands on `cell` at once; also how a teleport is taken back.
void teleport(BoardCells& cells, PosObject cell) noexcept;

// The bomb: wall `index` leaves the board for kBombedCell.
void bombWall(BoardCells& cells, std::size_t index) noexcept;
// Takes a bomb back: the first bombed wall stands on `cell` again. Bombed walls are alike, so which one
// comes back does not matter. Returns its index, -1 when no wall is bombed.
std::int32_t restoreWall(BoardCells& cells, PosObject cell) noexcept;

struct ReplayResult {
    std::size_t accepted = 0;    // steps carried out before the first refusal (all of them if none)
    bool refused = false;        // a step was refused; replay stopped there
    std::int64_t solvedAt = -1;  // index of the step that ended the stage, -1 if none did
};

// Plays `steps` from the board's current state, stopping at the first refused step or at the step that
// ends the stage, as the board accepts nothing after that.
[[nodiscard]] ReplayResult replaySteps(BoardCells& cells, std::span<const PosObject> steps) noexcept;

}  // namespace ck
