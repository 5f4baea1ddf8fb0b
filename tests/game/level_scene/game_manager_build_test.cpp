/*
 * Builds boards from rows of text and checks what the manager creates from them and hands to the
 * controller: pieces, floor tiles, labels, hint steps and the placing of the board. Cells are
 * counted from 0 at the first column and row, and a piece's local position is its cell times the
 * cell size. Two further adjustments sit above that: the board root is shifted so that the grid is
 * centred, and the area around it is scaled so that the grid fits. Small rooms keep the expected
 * numbers easy to work out by hand, while a 30 by 40 stage covers the shrinking case.
 */
#include <gtest/gtest.h>

#include "game/level_scene/board_test_support.hpp"
#include "game/level_scene/level_layout.hpp"

namespace ck {
namespace {

using test::Board;
using Rows = std::vector<std::string>;

// 2 boxes, 3 goals, 20 walls and 15 floor cells: the 70-unit size class.
const Rows kRoom{"#######", "#@$ . #", "# $.  #", "#  .  #", "#######"};

TEST(BoardBuildTest, OnePiecePerCellOfTheStageRecord) {
    Board board({.rows = kRoom, .solution = "rrdd"});
    const GameManager& m = board.manager();
    EXPECT_EQ(m.character.size(), 1u);
    EXPECT_EQ(m.box.size(), 2u);
    EXPECT_EQ(m.point.size(), 3u);
    EXPECT_EQ(m.wall.size(), 20u);
    EXPECT_EQ(m.caro.size(), 15u);
    EXPECT_EQ(m.caro0.size(), 20u);  // a floor tile under every wall
    const std::size_t pieces =
        m.character.size() + m.box.size() + m.point.size() + m.wall.size() + m.caro.size() + m.caro0.size();
    EXPECT_EQ(pieces, 61u);
    // Both kinds of floor tile hang under this one parent: 15 on open cells and 20 under walls.
    EXPECT_EQ(board.at(m.caroT).children().size(), 35u);
    // The controller took them over in the same orders.
    const GameControl& c = board.control();
    EXPECT_EQ(c.listCaro.size(), 35u);
    EXPECT_EQ(c.listWall.size(), 20u);
    EXPECT_TRUE(c.listInviWall.empty());
    // Equal order matters because boxes are addressed by index, so box i of the manager has to be
    // box i of the controller.
    for (std::size_t i = 0; i < m.box.size(); ++i) EXPECT_EQ(c.listBox[i].get()->objectId(), m.box[i]);
    EXPECT_EQ(c.character.get()->objectId(), m.character[0]);
}

TEST(BoardBuildTest, PiecesSitOnTheirCellsAtTheStageScale) {
    Board board({.rows = kRoom});
    const GameControl& c = board.control();
    EXPECT_EQ(c.sizeCaro, 70);
    // 0.875 is 70 / 80, the cell size divided by 80.
    EXPECT_FLOAT_EQ(board.manager().scale, 0.875f);
    const GameSetup& box = board.box(1);
    EXPECT_EQ(box.transX, 2);
    EXPECT_EQ(box.transY, 2);
    // Cell (2, 2) at 70 units a cell gives 2 * 70 = 140 on both axes.
    EXPECT_EQ(board.localPosition(box), (Vec3{140, 140, 0}));
    EXPECT_EQ(box.object().transform.localScale, (Vec3{0.875f, 0.875f, 0.875f}));
    EXPECT_TRUE(board.piecesOnTheirCells());
    for (const auto* list : {&c.listBox, &c.listWall, &c.listPoint, &c.listCaro}) {
        for (const auto& p : *list) {
            EXPECT_EQ(p.get()->object().transform.localScale.x, 0.875f);
        }
    }
}

TEST(BoardBuildTest, FloorTilesMakeACheckerboard) {
    Board board({.rows = kRoom});
    for (const auto& ref : board.control().listCaro) {
        const GameSetup& tile = *ref.get();
        // Cell (1, 1) adds up to 2 and gets floor_a, while its neighbour (2, 1) adds up to 3 and
        // gets floor_b. The list also holds the tiles under walls, so the pattern runs on beneath
        // them.
        const bool odd = ((tile.transX + tile.transY) & 1) != 0;
        EXPECT_EQ(tile.object().name, odd ? "floor_b(Clone)" : "floor_a(Clone)")
            << tile.transX << "," << tile.transY;
    }
}

TEST(BoardBuildTest, BoxesShowWhetherTheyStartOnAGoal) {
    // The starred cell is a box already on a goal. Boxes are numbered in reading order, so it is
    // box 0 and the loose one is box 1.
    Board board({.rows = {"######", "#@*$.#", "######"}});
    EXPECT_EQ(board.sprite(board.box(0).objectId()), board.manager().boxInPoint);
    EXPECT_EQ(board.sprite(board.box(1).objectId()), board.manager().boxOutPoint);
}

TEST(BoardBuildTest, TopBarShowsStageTargetMovesAndItems) {
    Board board({.rows = kRoom,
                 .solution = "rrdd",
                 .stage = 11,
                 .saved = {{"_numberBoom", 7}, {"_numberTele", 0}, {"_numberHint", 12}}});
    const GameManager& m = board.manager();
    // The stage index counts from 0 and the label from 1, while the save keys checked below use
    // the index as it is.
    EXPECT_EQ(board.text(m.stage), "12");
    EXPECT_EQ(board.text(m.target), "4");
    EXPECT_EQ(board.text(m.moves), "0");
    EXPECT_EQ(board.text(m.numberBoom), "7");
    EXPECT_EQ(board.text(m.numberTele), "0");
    EXPECT_EQ(board.text(m.numberHint), "12");
    EXPECT_FALSE(board.active(m.panelEndGame));
    // Each letter of the solution becomes one column and row step: r is {1, 0} and d is {0, 1}.
    // The target label is the number of these steps.
    EXPECT_EQ(m.listHint, (std::vector<std::array<std::int32_t, 2>>{{1, 0}, {1, 0}, {0, 1}, {0, 1}}));
    EXPECT_EQ(board.control().starString, "_starInStage11");
    EXPECT_EQ(board.control().bestMove, "_bestMoveInStage11");
    EXPECT_EQ(board.saved("title"), 0);
    EXPECT_EQ(board.data().giftTrans, board.world().find("GiftTrans"));
}

TEST(BoardBuildTest, EmptySolutionShowsATargetOfZero) {
    Board board({.rows = kRoom});
    EXPECT_EQ(board.text(board.manager().stage), "1");
    EXPECT_EQ(board.text(board.manager().target), "0");
    EXPECT_TRUE(board.manager().listHint.empty());
}

struct CentreCase {
    Rows rows;
    // The shift is minus half the distance between the first and last cell centres. Seven columns
    // of 80 give 6 * 80 / 2 = 240 and six rows give 5 * 80 / 2 = 200.
    Vec2 shift;  // of the board root from where the scene put it
};

// The grid rectangle of the walls is centred on the board root, halving in whole units.
const CentreCase kCentres[] = {
    {{"#######", "#@  ###", "#######", "#######", "#######", "#######"}, {-240, -200}},  // 80: 7 x 6
    {{"#######", "#@    #", "#    .#", "#     #", "#     #", "#     #", "#######"},
     {-210, -210}},  // 70: 7 x 7
    {{"########", "#@     #", "#      #", "#      #", "#      #", "#      #", "########"},
     {-245, -210}},  // 8 x 7
};

TEST(BoardBuildTest, BoardRootCentresTheWalls) {
    for (const CentreCase& c : kCentres) {
        Board board({.rows = c.rows});
        const Vec3 at = board.at(board.control().centerMap).transform.localPosition;
        EXPECT_EQ(at, (Vec3{c.shift.x, c.shift.y, 0})) << c.rows.size();
        // The cell centre the console taps is where the piece on it is drawn.
        const GameSetup& keeper = board.keeper();
        // The keeper stands on cell (1, 1) in each of the cases, so one pair of coordinates serves
        // them all.
        const Vec2 drawn = board.world().worldPosition(keeper.objectId());
        EXPECT_NEAR(drawn.x, board.control().cellCentre(1, 1).x, 1e-3f);
        EXPECT_NEAR(drawn.y, board.control().cellCentre(1, 1).y, 1e-3f);
    }
}

TEST(BoardBuildTest, BigStageIsScaledDownToFitItsArea) {
    // The stage is 30 columns by 40 rows. At 60 units a cell it measures 1800 by 2400, far more
    // than the 700 by 760 area.
    Rows rows(40, "#" + std::string(28, ' ') + "#");
    rows.front() = rows.back() = std::string(30, '#');
    rows[1][1] = '@';
    Board board({.rows = rows});
    const GameControl& c = board.control();
    ASSERT_EQ(c.sizeCaro, 60);
    const Object& area = board.at(board.at(c.centerMap).parent());
    const float k = area.transform.localScale.x;
    // The smaller ratio wins: the height allows 760 / 2400, about 0.317, where the width would
    // allow 700 / 1800, about 0.389.
    EXPECT_NEAR(k, 760.0f / (40 * 60), 1e-5f);  // rows bound it here
    // The outer cells' edges lie inside the area, and the grid stays centred on it.
    const Vec2 first = c.cellCentre(0, 0);
    const Vec2 last = c.cellCentre(29, 39);
    // cellCentre gives middles, so half a cell of 60 units, scaled by k, is added to reach the
    // outer edges.
    const float half = 30 * k;
    EXPECT_GE(first.x - half, test::kBoardCentre.x - 350 - 0.01f);
    EXPECT_GE(first.y - half, test::kBoardCentre.y - 380 - 0.01f);
    EXPECT_LE(last.x + half, test::kBoardCentre.x + 350 + 0.01f);
    EXPECT_LE(last.y + half, test::kBoardCentre.y + 380 + 0.01f);
    EXPECT_NEAR((first.x + last.x) / 2, test::kBoardCentre.x, 0.5f);
    EXPECT_NEAR((first.y + last.y) / 2, test::kBoardCentre.y, 0.5f);
}

TEST(BoardBuildTest, SmallStageGrowsToFillItsArea) {
    Board board({.rows = kRoom});
    GameControl& c = board.control();
    const Object& area = board.at(board.at(c.centerMap).parent());
    const float k = area.transform.localScale.x;
    EXPECT_GT(k, 1.0f);
    // The expected value comes from boardScale itself, so this checks which inputs reach it. The
    // big stage above pins the formula to a plain number.
    EXPECT_EQ(k, boardScale({7, 5}, static_cast<float>(c.sizeCaro), c.boardAreaSize));

    // A new room for the board (the screen turned) refits it at once.
    c.setBoardArea({300, 300});
    // No frame runs between the call and this check, so the refit has to happen inside
    // setBoardArea.
    EXPECT_EQ(area.transform.localScale.x, boardScale({7, 5}, static_cast<float>(c.sizeCaro), {300, 300}));
}

TEST(BoardBuildTest, ResetPositionPutsEachPieceOnItsCell) {
    Board board({.rows = kRoom});
    GameControl& c = board.control();
    // Entries are matched to pieces by index. Box 0 leaves (2, 1) for (4, 3), drawn at 4 * 70 =
    // 280 and 3 * 70 = 210, and box 1 has no entry and stays where it was.
    board.manager().ResetPositionInStage(c.listBox, {PosObject(4, 3)});  // shorter list: only the first box
    EXPECT_EQ(board.box(0).transX, 4);
    EXPECT_EQ(board.box(0).transY, 3);
    EXPECT_EQ(board.localPosition(board.box(0)), (Vec3{280, 210, 0}));
    EXPECT_EQ(board.box(1).transX, 2);
}

}  // namespace
}  // namespace ck
