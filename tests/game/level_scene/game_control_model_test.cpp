// The board controller against the pure board model: random walks, pushes, undos, resets,
// teleports and bombs on every shipped stage, played through GameControl's own controls and through
// the step rules on plain cells, must leave the same board after every action, and the board pieces must
// show the controller's board value.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "game/level_scene/board_test_support.hpp"
#include "game/puzzle/board_rules.hpp"
#include "game/puzzle/star_rule.hpp"

namespace ck {
namespace {

constexpr int kStages = 1000;
constexpr int kStagesPerCase = 50;
constexpr int kActionsPerStage = 200;
constexpr float kPanelOpens = 0.6f;     // the skill panel's swing, after which its targets take taps
constexpr float kEndPanelShown = 3.0f;  // the end of a stage plays out and its panel is up

// The board as plain cells, stepped only by the rules, with the undo history the controller keeps.
class Model {
public:
    explicit Model(const Stage& stage) : start_(cellsOf(stage)), cells(start_), target_(stage.maxTarget) {}

    // false when the rules refuse the step.
    bool step(PosObject direction) {
        const StepResult result = tryStep(cells, direction.posX, direction.posY);
        if (result.kind == StepKind::Refused) return false;
        Entry entry{Kind::Step, cells.character, result.boxIndex, PosObject(0, 0)};
        if (result.boxIndex >= 0) entry.cell = cells.box[static_cast<std::size_t>(result.boxIndex)];
        history_.push_back(entry);
        ended = applyStep(cells, result, direction.posX, direction.posY);
        ++moves;
        return true;
    }
    void teleport(PosObject cell) {
        history_.push_back({Kind::Teleport, cells.character, -1, PosObject(0, 0)});
        cells.character = cell;
    }
    void bomb(std::size_t wall) {
        history_.push_back({Kind::Bomb, cells.character, -1, cells.wall[wall]});
        cells.wall[wall] = kBombedCell;
    }
    void undo() {
        if (history_.empty()) return;
        const Entry entry = history_.back();
        history_.pop_back();
        switch (entry.kind) {
            case Kind::Step:
                if (entry.box >= 0) cells.box[static_cast<std::size_t>(entry.box)] = entry.cell;
                cells.character = entry.character;
                --moves;
                break;
            case Kind::Teleport:
                cells.character = entry.character;
                break;
            case Kind::Bomb: {
                // Bombed walls are alike: the first one off the board comes back.
                const auto bombed = std::find(cells.wall.begin(), cells.wall.end(), kBombedCell);
                if (bombed != cells.wall.end()) *bombed = entry.cell;
                break;
            }
        }
    }
    void reset() {
        cells = start_;
        history_.clear();
        moves = 0;
        ended = false;
    }
    [[nodiscard]] std::int32_t stars() const { return starsFor(moves, target_); }
    [[nodiscard]] bool undoable() const { return !history_.empty(); }

private:
    enum class Kind : std::uint8_t { Step, Teleport, Bomb };
    struct Entry {
        Kind kind;
        PosObject character;
        std::int32_t box;  // the pushed box, -1 for a walk
        PosObject cell;    // where that box or the bombed wall stood
    };
    BoardCells start_;

public:
    BoardCells cells;
    std::int64_t moves = 0;
    bool ended = false;

private:
    std::int64_t target_;
    std::vector<Entry> history_;
};

PosObject cellOf(const GameControl::Piece& piece) {
    const GameSetup* p = piece.get();
    return p != nullptr ? PosObject(p->transX, p->transY) : PosObject(-1, -1);
}

std::vector<PosObject> cellsOf(const std::vector<GameControl::Piece>& pieces) {
    std::vector<PosObject> cells;
    for (const auto& piece : pieces) cells.push_back(cellOf(piece));
    return cells;
}

// Where the controller and the model disagree, as text; empty when they agree. The controller's own
// board value is held to the model, and every piece to the entry of that value it shows.
std::string difference(const GameControl& c, const Model& model) {
    std::ostringstream out;
    const BoardCells& board = c.board();
    if (board.character != model.cells.character) out << "keeper; ";
    if (board.box != model.cells.box) out << "boxes; ";
    if (board.wall != model.cells.wall) out << "walls; ";
    if (board.inviWall != model.cells.inviWall || board.point != model.cells.point ||
        board.caro != model.cells.caro)
        out << "fixed cells; ";
    if (cellOf(c.character) != board.character) out << "keeper piece; ";
    if (cellsOf(c.listBox) != board.box) out << "box pieces; ";
    if (cellsOf(c.listWall) != board.wall) out << "wall pieces; ";
    if (cellsOf(c.listInviWall) != board.inviWall || cellsOf(c.listPoint) != board.point ||
        cellsOf(c.listCaro) != board.caro)
        out << "fixed pieces; ";
    if (c.moveNumber != model.moves) out << "moves " << c.moveNumber << " vs " << model.moves << "; ";
    if (c.numberStar != model.stars()) out << "stars " << c.numberStar << " vs " << model.stars() << "; ";
    if (c.endGame != model.ended) out << "end of stage; ";
    return out.str();
}

std::string readShipped(int stageNumber) {
    std::ifstream in(std::string(CK_SOURCE_DIR) + "/assets/mapdata/mapdata" + std::to_string(stageNumber),
                     std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

bool free(const BoardCells& cells, PosObject cell) {
    return standsOn(cells.caro, cell) && !standsOn(cells.box, cell) && !standsOn(cells.wall, cell) &&
           !standsOn(cells.inviWall, cell) && cell != cells.character;
}

// A floor cell the teleport takes: free, and not a free neighbour of the keeper (a step would do).
std::vector<PosObject> teleportTargets(const BoardCells& cells) {
    std::vector<PosObject> targets;
    for (const PosObject cell : cells.caro) {
        const int dx = std::abs(cell.posX - cells.character.posX);
        const int dy = std::abs(cell.posY - cells.character.posY);
        if (free(cells, cell) && dx + dy != 1 &&
            std::find(targets.begin(), targets.end(), cell) == targets.end())
            targets.push_back(cell);
    }
    return targets;
}

void playStage(int stageNumber) {
    test::BoardOptions options;
    options.fileText = readShipped(stageNumber);
    options.stage = stageNumber - 1;
    options.speedMove = 0.001f;  // a step within one frame
    test::Board board(options);
    GameControl& c = board.control();
    ASSERT_TRUE(board.data().stageOpen.has_value()) << "stage " << stageNumber;
    board.data().set(board.data().numberBoom, 1 << 20);
    board.data().set(board.data().numberTele, 1 << 20);
    Model model(*board.data().stageOpen);
    ASSERT_EQ(difference(c, model), "") << "stage " << stageNumber << " as laid out";

    // A skill chosen, its target tapped once the panel has opened, and confirmed, as a player does.
    const auto useSkill = [&](SkillKind kind, PosObject target) {
        c.Skill(kind);
        board.wait(kPanelOpens);
        board.tapCell(target.posX, target.posY);
        c.ButtonYesSkill();
        board.settle();
    };
    std::mt19937 random(static_cast<std::uint32_t>(stageNumber));
    const char* const letters = "udlr";
    const PosObject directions[] = {{0, -1}, {0, 1}, {-1, 0}, {1, 0}};
    std::string journal;
    for (int action = 0; action < kActionsPerStage; ++action) {
        const int roll = static_cast<int>(random() % 100);
        if (roll < 70) {
            const auto d = random() % 4;
            model.step(directions[d]);
            board.move(std::string(1, letters[d]));
            journal += letters[d];
        } else if (roll < 85) {
            model.undo();
            board.undoOnce();
            journal += 'z';
        } else if (roll < 88) {
            model.reset();
            board.manager().RestartGame();
            board.settle();
            journal += '0';
        } else if (roll < 94) {
            const std::vector<PosObject> targets = teleportTargets(model.cells);
            if (targets.empty()) continue;
            const PosObject to = targets[random() % targets.size()];
            useSkill(SkillKind::Teleport, to);
            model.teleport(to);
            journal += 't';
        } else {
            std::vector<std::size_t> walls;
            for (std::size_t i = 0; i < model.cells.wall.size(); ++i) {
                if (model.cells.wall[i] != kBombedCell) walls.push_back(i);
            }
            if (walls.empty()) continue;
            const std::size_t wall = walls[random() % walls.size()];
            const PosObject at = model.cells.wall[wall];
            useSkill(SkillKind::Bomb, at);
            model.bomb(wall);
            journal += 'b';
        }
        const std::string diff = difference(c, model);
        ASSERT_EQ(diff, "") << "stage " << stageNumber << " after " << journal;
        if (model.ended) {
            // Solved: the end panel comes up, and its replay starts the stage again.
            board.wait(kEndPanelShown);
            model.reset();
            board.manager().RestartGame();
            board.settle();
            journal += "!0";
            ASSERT_EQ(difference(c, model), "") << "stage " << stageNumber << " after " << journal;
        }
    }
}

class GameControlModelTest : public ::testing::TestWithParam<int> {};

TEST_P(GameControlModelTest, RandomPlayLeavesTheBoardTheRulesLeave) {
    const int first = GetParam() * kStagesPerCase + 1;
    for (int stage = first; stage < first + kStagesPerCase && stage <= kStages; ++stage) {
        playStage(stage);
        if (HasFatalFailure()) return;
    }
}

INSTANTIATE_TEST_SUITE_P(ShippedStages, GameControlModelTest,
                         ::testing::Range(0, (kStages + kStagesPerCase - 1) / kStagesPerCase));

}  // namespace
}  // namespace ck
