/*
 * Judges and carries out moves on a BoardCells value by scanning its cell lists. tryStep combines
 * the small tests into a StepResult without changing the board; applyStep then relies on that
 * result, so it needs the same cells and direction, with no change in between. replaySteps repeats
 * that pair. Undo, teleport and bomb edit the same value directly and leave questions such as
 * teleportTarget to the caller.
 */
#include "game/puzzle/board_rules.hpp"

#include "engine/core/assert.hpp"

namespace ck {

namespace {

// Cells come from level files and skills, so the products are taken in 64 bits: a hostile cell value must
// give a wrong answer at worst, never overflow.
constexpr std::int64_t times(std::int32_t a, std::int32_t b) noexcept {
    return static_cast<std::int64_t>(a) * static_cast<std::int64_t>(b);
}

// The difference stays below 2^32 in size, so blockedByList can multiply it by any 32-bit
// direction within 64 bits.
constexpr std::int64_t minus(std::int32_t a, std::int32_t b) noexcept {
    return static_cast<std::int64_t>(a) - static_cast<std::int64_t>(b);
}

PosObject ahead(PosObject character, std::int32_t moveH, std::int32_t moveV, std::int32_t k) noexcept {
    return PosObject(static_cast<std::int32_t>(character.posX + times(k, moveH)),
                     static_cast<std::int32_t>(character.posY + times(k, moveV)));
}

}  // namespace

// With x = y = 1 and moveH = -1, a character on (3, 5) matches a piece on (2, 5): (2 - 3) * -1 =
// 1. An axis with direction 0 gives 0, which never equals the 1 or 2 passed here.
bool blockedByList(std::span<const PosObject> list, PosObject character, std::int32_t moveH,
                   std::int32_t moveV, std::int32_t x, std::int32_t y) noexcept {
    for (const PosObject& piece : list) {
        if (piece.posX == character.posX && minus(piece.posY, character.posY) * moveV == x) return true;
        if (piece.posY == character.posY && minus(piece.posX, character.posX) * moveH == y) return true;
    }
    return false;
}

bool standsOn(std::span<const PosObject> list, PosObject cell) noexcept {
    for (const PosObject& piece : list) {
        if (piece == cell) return true;
    }
    return false;
}

// Walls pass this test, since caro has a tile under each of them; blockedByWall refuses them
// later. The second tile matters only when a box has to land on it.
bool insideGrid(std::span<const PosObject> caro, std::span<const PosObject> box, PosObject character,
                std::int32_t moveH, std::int32_t moveV) noexcept {
    if (!blockedByList(caro, character, moveH, moveV, 1, 1)) return false;
    if (blockedByList(box, character, moveH, moveV, 1, 1))
        return blockedByList(caro, character, moveH, moveV, 2, 2);
    return true;
}

bool blockedByWall(std::span<const PosObject> list, PosObject character, std::int32_t moveH,
                   std::int32_t moveV) noexcept {
    return blockedByList(list, character, moveH, moveV, 1, 1);
}

std::int32_t pushObstacleCount(std::span<const PosObject> box, std::span<const PosObject> wall,
                               std::span<const PosObject> inviWall, PosObject character, std::int32_t moveH,
                               std::int32_t moveV) noexcept {
    std::int32_t count = 0;
    if (standsOn(box, ahead(character, moveH, moveV, 1))) ++count;
    // A walk does not depend on what lies 2 ahead. A box with a wall behind it gives 1 + 1 = 2;
    // overlapping pieces can take the count higher.
    if (count == 1) {
        const PosObject behind = ahead(character, moveH, moveV, 2);
        if (standsOn(box, behind)) ++count;
        if (standsOn(wall, behind)) ++count;
        if (standsOn(inviWall, behind)) ++count;
    }
    return count;
}

UndoStyle styleOfPush(std::span<const PosObject> point, std::int32_t x, std::int32_t y) noexcept {
    return standsOn(point, PosObject(x, y)) ? UndoStyle::WithBoxInPoint : UndoStyle::WithBoxOutPoint;
}

bool onGoal(std::span<const PosObject> point, PosObject cell) noexcept {
    return standsOn(point, cell);
}

bool allGoalsCovered(std::span<const PosObject> point, std::span<const PosObject> list) noexcept {
    // Pairs stand for covered goals only while no two boxes share a cell and no two goals do.
    // Goals on A and B with boxes on A and C give one pair against two goals, so false.
    std::size_t pairs = 0;
    for (const PosObject& goal : point) {
        for (const PosObject& piece : list) {
            if (goal == piece) ++pairs;
        }
    }
    return pairs == point.size();
}

BoardCells cellsOf(const Stage& stage) {
    CK_ASSERT(stage.character.has_value(), "a stage without a character cannot be laid out");
    BoardCells cells;
    cells.character = *stage.character;
    cells.box = stage.box;
    cells.wall = stage.wall;
    cells.inviWall = stage.inviWall;
    cells.point = stage.point;
    cells.caro.reserve(stage.caro.size() + stage.wall.size());
    cells.caro = stage.caro;
    // The tiles under walls are copies, so bombWall, which changes only the wall list, leaves
    // floor behind.
    cells.caro.insert(cells.caro.end(), stage.wall.begin(), stage.wall.end());
    return cells;
}

StepResult tryStep(const BoardCells& cells, std::int32_t moveH, std::int32_t moveV) noexcept {
    StepResult result;
    if (!insideGrid(cells.caro, cells.box, cells.character, moveH, moveV)) return result;
    result.insideGrid = true;
    result.obstacles =
        pushObstacleCount(cells.box, cells.wall, cells.inviWall, cells.character, moveH, moveV);
    result.blocked = blockedByWall(cells.wall, cells.character, moveH, moveV) ||
                     blockedByWall(cells.inviWall, cells.character, moveH, moveV) || result.obstacles >= 2;
    // The kind is still Refused here, while insideGrid and obstacles already hold what the tests
    // found.
    if (result.blocked) return result;

    result.kind = StepKind::Walk;
    const PosObject next = ahead(cells.character, moveH, moveV, 1);
    // Two boxes never share a cell on a sound board; should they, the last one is the one reported, as
    // the board's own scan would leave it.
    for (std::size_t i = 0; i < cells.box.size(); ++i) {
        if (cells.box[i] == next) {
            result.kind = StepKind::Push;
            result.boxIndex = static_cast<std::int32_t>(i);
            result.style = styleOfPush(cells.point, next.posX, next.posY);
        }
    }
    return result;
}

bool applyStep(BoardCells& cells, const StepResult& step, std::int32_t moveH, std::int32_t moveV) noexcept {
    if (step.kind == StepKind::Refused) return false;
    cells.character = ahead(cells.character, moveH, moveV, 1);
    if (step.kind != StepKind::Push) return false;
    CK_ASSERT(step.boxIndex >= 0 && static_cast<std::size_t>(step.boxIndex) < cells.box.size(),
              "a push names a box of the board");
    PosObject& box = cells.box[static_cast<std::size_t>(step.boxIndex)];
    box = ahead(box, moveH, moveV, 1);
    // The box has already moved, so both tests see its new cell.
    return onGoal(cells.point, box) && allGoalsCovered(cells.point, cells.box);
}

void undoStep(BoardCells& cells, PosObject from, std::int32_t boxIndex) noexcept {
    // The box must go first, while the character still stands on the cell it was pushed from. If a
    // character on (1, 1) pushed a box from (2, 1) to (3, 1), the box returns to (2, 1), then the
    // character to (1, 1).
    if (boxIndex >= 0 && static_cast<std::size_t>(boxIndex) < cells.box.size())
        cells.box[static_cast<std::size_t>(boxIndex)] = cells.character;
    cells.character = from;
}

bool teleportTarget(const BoardCells& cells, PosObject cell) noexcept {
    return standsOn(cells.caro, cell) && !standsOn(cells.box, cell) && !standsOn(cells.wall, cell) &&
           !standsOn(cells.inviWall, cell);
}

void teleport(BoardCells& cells, PosObject cell) noexcept {
    cells.character = cell;
}

void bombWall(BoardCells& cells, std::size_t index) noexcept {
    CK_ASSERT(index < cells.wall.size(), "the bomb names a wall of the board");
    // The entry is kept rather than erased, so the indices of the other walls stay valid.
    cells.wall[index] = kBombedCell;
}

std::int32_t restoreWall(BoardCells& cells, PosObject cell) noexcept {
    // The search follows list order, not bombing order: after bombing walls 5 and then 2, the
    // first call fills entry 2.
    for (std::size_t i = 0; i < cells.wall.size(); ++i) {
        if (cells.wall[i] == kBombedCell) {
            cells.wall[i] = cell;
            return static_cast<std::int32_t>(i);
        }
    }
    return -1;
}

ReplayResult replaySteps(BoardCells& cells, std::span<const PosObject> steps) noexcept {
    ReplayResult result;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const StepResult step = tryStep(cells, steps[i].posX, steps[i].posY);
        if (step.kind == StepKind::Refused) {
            result.refused = true;
            return result;
        }
        // The solving step is counted too: a stage solved by its third step gives accepted 3 and
        // solvedAt 2. After a refusal, cells keeps the state the accepted steps led to.
        ++result.accepted;
        if (applyStep(cells, step, steps[i].posX, steps[i].posY)) {
            result.solvedAt = static_cast<std::int64_t>(i);
            return result;
        }
    }
    return result;
}

}  // namespace ck
