/*
 * Drives the skills numbered 0, 1 and 2 on a live Board. Skill(kind) opens a yes/no panel, or the
 * shop when none of that item is left. Kinds 0 and 1 then need a tapped cell, kept in posSkillX,
 * posSkillY and gameObjectSkill, before ButtonYesSkill acts; kind 2 needs no target. The panel
 * opens over time, so a test waits about half a second between Skill and the first tap. Results
 * are read back as text rows, saved item counts and listUndo entries.
 */
#include <gtest/gtest.h>

#include "game/level_scene/board_test_support.hpp"

namespace ck {
namespace {

using test::Board;
using Rows = std::vector<std::string>;

// The keeper in the middle of a room: a box to its left, a wall below, free cells above and right.
const Rows kRoom{"#######", "#     #", "# $@  #", "#  #  #", "#     #", "#######"};

// Dereferences the component unchecked, so the id must belong to an object that has a Button.
bool interactable(Board& board, ObjectId id) {
    return board.at(id).getComponent<Button>()->interactable();
}

// Counts the pieces that accept a tap at this moment. Applied to listWall and listCaro, it shows
// which group a skill has opened: walls for kind 0, floor cells for kind 1.
std::size_t selectable(Board& board, const std::vector<GameControl::Piece>& pieces) {
    std::size_t n = 0;
    for (const auto& p : pieces) n += interactable(board, p.get()->objectId()) ? 1 : 0;
    return n;
}

// Searches by logical cell, transX and transY, not by drawn position. The first match wins and
// nullptr means no piece is there; several callers dereference the result directly, so they must
// pass a cell the list covers.
GameSetup* pieceAt(const std::vector<GameControl::Piece>& pieces, PosObject cell) {
    for (const auto& p : pieces) {
        if (p.get()->transX == cell.posX && p.get()->transY == cell.posY) return p.get();
    }
    return nullptr;
}

std::size_t markers(Board& board) {
    return board.at(board.manager().xTeleTrans).children().size();
}

// Pairs the number given to Skill with the save key of its item. The two must belong together,
// since the test sets only that one key to zero.
struct EmptyCase {
    const char* name;
    std::int32_t kind;
    const char* key;
};

const EmptyCase kEmpty[] = {
    {"Bomb", 0, "_numberBoom"}, {"Teleport", 1, "_numberTele"}, {"Hint", 2, "_numberHint"}};

class NoItemTest : public ::testing::TestWithParam<EmptyCase> {};

TEST_P(NoItemTest, OpensTheShopAndLeavesTheBoard) {
    Board board({.rows = kRoom, .solution = "r", .saved = {{GetParam().key, 0}}});
    const Rows rows = board.rows();
    board.control().Skill(GetParam().kind);
    board.wait(0.6f);
    EXPECT_EQ(board.data().backAndroid, GameData::BackAndroid::PlayGameShop);
    EXPECT_TRUE(board.active(board.manager().PanelShop));
    EXPECT_FALSE(board.active(board.manager().panelYesNo));
    // The refused skill must not stay selected: a typeSkill of 0, 1 or 2 would mean it had been
    // taken up.
    EXPECT_EQ(board.control().typeSkill, -1);
    EXPECT_EQ(board.rows(), rows);
    EXPECT_FALSE(board.active(board.control().hintIndicator()));
}

INSTANTIATE_TEST_SUITE_P(Skills, NoItemTest, ::testing::ValuesIn(kEmpty),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(SkillTest, BombPanelWalkthrough) {
    Board board({.rows = kRoom});
    GameControl& c = board.control();
    GameManager& m = board.manager();
    // The starting stock is read instead of written as a number, so the later checks are relative
    // and hold for whatever a fresh board gives.
    const std::int32_t bombs = board.saved("_numberBoom");

    // Skill sets the type, the panel and its picture at once, but the buttons and the wall pieces
    // come alive only when the opening animation has finished. The checks before and after the
    // wait pin down that order.
    c.Skill(0);
    EXPECT_EQ(c.typeSkill, 0);
    EXPECT_TRUE(board.active(m.panelYesNo));
    EXPECT_EQ(board.sprite(m.imagePanelSkill), c.skillPanelSprite[0]);
    EXPECT_FALSE(board.active(m.buttonYes));
    EXPECT_EQ(selectable(board, c.listWall), 0u);  // not before the panel is open
    board.wait(0.5f);
    // The panel's first child is the part that scales while opening; a scale of exactly 1 means
    // the animation has ended within 0.5 s.
    EXPECT_EQ(board.at(board.at(m.panelYesNo).children()[0]).transform.localScale.x, 1.0f);
    EXPECT_TRUE(board.active(m.buttonYes));
    EXPECT_TRUE(board.active(m.buttonNo));
    EXPECT_FALSE(interactable(board, m.buttonYes));  // nothing chosen yet
    EXPECT_EQ(selectable(board, c.listWall), c.listWall.size());
    EXPECT_EQ(selectable(board, c.listCaro), 0u);

    // Both cells are walls, the corner and the one below the keeper, so each tap is valid and the
    // second must replace the first.
    board.tapCell(0, 0);
    board.tapCell(3, 3);  // the later tap counts
    EXPECT_EQ(c.posSkillX, 3);
    EXPECT_EQ(c.posSkillY, 3);
    EXPECT_EQ(c.gameObjectSkill.get(), pieceAt(c.listWall, {3, 3}));
    EXPECT_TRUE(board.active(m.skillImage));
    const Vec2 mark = board.world().worldPosition(m.skillImage);
    EXPECT_NEAR(mark.x, c.cellCentre(3, 3).x, 0.01f);  // through the board's scale: rounding apart
    EXPECT_NEAR(mark.y, c.cellCentre(3, 3).y, 0.01f);
    EXPECT_EQ(board.sprite(m.skillImage), c.skillMark[0].sprite);
    EXPECT_TRUE(interactable(board, m.buttonYes));

    // Confirming removes the wall at (3, 3), so row 3 goes from "#  #  #" to "#     #". It spends
    // one bomb and records one undo entry, but it is no move: moveNumber stays 0.
    c.ButtonYesSkill();
    EXPECT_EQ(board.saved("_numberBoom"), bombs - 1);
    EXPECT_EQ(board.text(m.numberBoom), std::to_string(bombs - 1));
    EXPECT_EQ(board.rows(), (Rows{"#######", "#     #", "# $@  #", "#     #", "#     #", "#######"}));
    // An assertion that stops the test, because the checks below index entry 0.
    ASSERT_EQ(c.listUndo.size(), 1u);
    EXPECT_EQ(c.listUndo[0].style, UndoStyle::DestroyWall);
    EXPECT_EQ(c.listUndo[0].posX, 3);
    // The keeper does not turn for a bomb, so the entry holds no direction to restore.
    EXPECT_FALSE(c.listUndo[0].direction.has_value());
    EXPECT_EQ(c.moveNumber, 0);
    EXPECT_EQ(selectable(board, c.listWall), 0u);
    EXPECT_FALSE(board.active(m.skillImage));
    const auto events = board.audio->drainEvents();
    EXPECT_NE(std::find(events.begin(), events.end(), "play effect boom vol=1 loop=0"), events.end());
    board.wait(0.5f);
    EXPECT_FALSE(board.active(m.panelYesNo));
    EXPECT_EQ(c.typeSkill, 0);  // kept after the panel closes
}

TEST(SkillTest, CancelSpendsNothingAndLeavesNoTapControlLive) {
    Board board({.rows = kRoom});
    GameControl& c = board.control();
    const std::int32_t teles = board.saved("_numberTele");
    c.Skill(1);
    board.wait(0.6f);
    board.tapCell(5, 4);
    ASSERT_EQ(c.posSkillX, 5);
    c.ButtonNoSKill();
    board.tick();  // the markers go at the end of the frame
    EXPECT_EQ(board.saved("_numberTele"), teles);
    EXPECT_EQ(markers(board), 0u);
    // Both counts are unsigned, so the sum is zero only when neither list has a piece left that
    // takes taps.
    EXPECT_EQ(selectable(board, c.listWall) + selectable(board, c.listCaro), 0u);
    EXPECT_FALSE(board.active(board.manager().skillImage));
    EXPECT_TRUE(c.listUndo.empty());
    board.wait(0.5f);
    EXPECT_FALSE(board.active(board.manager().panelYesNo));
}

TEST(SkillTest, BombedWallCellIsWalkableAndTakesAPushedBox) {
    Board board({.rows = {"#######", "#@$#  #", "#######"}});
    board.move("r");
    ASSERT_EQ(board.control().moveNumber, 0);  // the wall behind the box holds it
    board.control().Skill(0);
    board.wait(0.6f);
    board.tapCell(3, 1);
    board.control().ButtonYesSkill();
    // The keeper is at 1, the box at 2 and the bombed cell at 3. The first push puts the box on
    // the bombed cell, the second puts the keeper there, so both uses of the cell are covered.
    board.move("r");
    EXPECT_EQ(board.rows(), (Rows{"#######", "# @$  #", "#######"}));
    board.move("r");
    EXPECT_EQ(board.rows(), (Rows{"#######", "#  @$ #", "#######"}));
    EXPECT_TRUE(board.piecesOnTheirCells());
}

TEST(SkillTest, OuterWallCanBeBombedToo) {
    Board board({.rows = {"#####", "#@  #", "#####"}});
    board.control().Skill(0);
    board.wait(0.6f);
    // The cell lies in column 0, so the step that follows ends on the very edge of the grid.
    board.tapCell(0, 1);
    board.control().ButtonYesSkill();
    board.move("l");
    EXPECT_EQ(board.keeper().transX, 0);
}

TEST(SkillTest, TeleportTargetsSkipTheFreeNeighboursAndNeverACoveredCell) {
    Board board({.rows = kRoom});
    GameControl& c = board.control();
    GameManager& m = board.manager();
    // The keeper stands at (3, 2) with a box on its left and a wall below, which leaves (3, 1) and
    // (4, 2) as its free neighbours. Two cells prepared twice give the four markers counted below.
    c.Skill(1);
    // Prepared at once and again when the panel is open: two markers on each free neighbour.
    EXPECT_EQ(markers(board), 2u);
    board.wait(0.6f);
    EXPECT_EQ(markers(board), 4u);
    for (PosObject free : {PosObject(3, 1), PosObject(4, 2)}) {
        EXPECT_FALSE(interactable(board, pieceAt(c.listCaro, free)->objectId()))
            << free.posX << "," << free.posY;
    }
    // The floor under the box and under the wall stays selectable, as the rule says; what is drawn
    // above it takes the tap.
    EXPECT_TRUE(interactable(board, pieceAt(c.listCaro, {2, 2})->objectId()));
    EXPECT_TRUE(interactable(board, pieceAt(c.listCaro, {3, 3})->objectId()));

    // In order: the two free neighbours, the box, the wall, the keeper's own cell and a corner
    // wall. A refused tap must leave posSkillX at -1000, the value it has while no target is
    // chosen.
    const PosObject unreachable[] = {{3, 1}, {4, 2}, {2, 2}, {3, 3}, {3, 2}, {0, 0}};
    for (PosObject cell : unreachable) {
        board.tapCell(cell.posX, cell.posY);
        EXPECT_EQ(c.posSkillX, -1000) << cell.posX << "," << cell.posY;
        EXPECT_FALSE(c.gameObjectSkill.get());
        EXPECT_FALSE(interactable(board, m.buttonYes));
    }

    board.tapCell(5, 4);
    EXPECT_EQ(c.gameObjectSkill.get(), pieceAt(c.listCaro, {5, 4}));
    EXPECT_EQ(board.sprite(m.skillImage), c.skillMark[1].sprite);
    const std::int32_t teles = board.saved("_numberTele");
    c.ButtonYesSkill();
    EXPECT_EQ(board.keeper().transX, 5);
    EXPECT_EQ(board.keeper().transY, 4);
    EXPECT_TRUE(board.piecesOnTheirCells());
    // A teleport spends an item and adds an undo entry, but the move count does not change.
    EXPECT_EQ(c.moveNumber, 0);
    EXPECT_EQ(board.saved("_numberTele"), teles - 1);
    EXPECT_EQ(board.text(m.numberTele), std::to_string(teles - 1));
    ASSERT_EQ(c.listUndo.size(), 1u);
    EXPECT_EQ(c.listUndo[0].style, UndoStyle::Teleport);
    // The entry keeps the cell the keeper left, (3, 2), not the target (5, 4); an undo needs the
    // former.
    EXPECT_EQ(c.listUndo[0].posX, 3);
    EXPECT_EQ(c.listUndo[0].posY, 2);
}

TEST(SkillTest, ConfirmWaitsWhileTheTappedCellIsNoLongerFree) {
    // The box's starting cell is tapped once the box has been pushed away; a replay brings it back.
    Board board({.rows = {"#######", "#@$   #", "#     #", "#######"}});
    GameControl& c = board.control();
    // Three pushes take the keeper to 4 and the box to 5, which frees the box's starting cell (2,
    // 1) for the tap.
    board.move("rrr");
    c.Skill(1);
    board.wait(0.6f);
    board.tapCell(2, 1);
    ASSERT_EQ(c.posSkillX, 2);
    ASSERT_EQ(c.posSkillY, 1);
    const std::int32_t teles = board.saved("_numberTele");
    // The reset puts the box back on the chosen cell while the panel is open. The confirm must
    // test the cell again: it moves nobody, spends nothing and keeps the panel open for another
    // choice.
    c.ResetInStage();
    c.ButtonYesSkill();
    EXPECT_EQ(board.keeper().transX, 1);
    EXPECT_EQ(board.saved("_numberTele"), teles);
    EXPECT_TRUE(board.active(board.manager().panelYesNo));
    EXPECT_EQ(board.rows(), (Rows{"#######", "#@$   #", "#     #", "#######"}));
    board.tapCell(5, 2);  // another target still works
    c.ButtonYesSkill();
    EXPECT_EQ(board.keeper().transX, 5);
    EXPECT_EQ(board.keeper().transY, 2);
    EXPECT_EQ(board.saved("_numberTele"), teles - 1);
}

TEST(SkillTest, TeleportConfirmWaitsForTheStepUnderWay) {
    Board board({.rows = {"########", "#@     #", "#      #", "########"}});
    GameControl& c = board.control();
    c.Skill(1);
    board.wait(0.6f);
    board.tapCell(5, 2);
    board.press('r');  // a key held through the panel
    c.ButtonYesSkill();
    // Row 1 is the walking row and row 2 the target's. transX would not tell as clearly, since it
    // already changes when the step begins.
    EXPECT_EQ(board.keeper().transY, 1);
    board.release();
    board.settle();
    // The target tapped before the step is still chosen, so the second confirm needs no new tap.
    c.ButtonYesSkill();
    EXPECT_EQ(board.keeper().transX, 5);
    EXPECT_EQ(board.keeper().transY, 2);
    EXPECT_TRUE(board.piecesOnTheirCells());
}

TEST(SkillTest, HintIndicatorBobsWhileOfferedAndRestsWhenDeclined) {
    Board board({.rows = kRoom, .solution = "u"});
    GameControl& c = board.control();
    const ObjectId indicator = c.hintIndicator();
    c.Skill(2);
    EXPECT_TRUE(board.active(indicator));
    // Start values outside the expected range of -65 to -55, so the first sample replaces both.
    float lowest = 0, highest = -1000;
    for (int i = 0; i < 90; ++i) {
        board.tick();
        const float y = board.at(indicator).transform.localPosition.y;
        lowest = std::min(lowest, y);
        highest = std::max(highest, y);
    }
    EXPECT_NEAR(lowest, -65, 0.01f);
    EXPECT_NEAR(highest, -55, 0.01f);
    EXPECT_TRUE(interactable(board, board.manager().buttonYes));  // the hint needs no target
    board.tick(7);
    c.ButtonNoSKill();
    EXPECT_FALSE(board.active(indicator));
    EXPECT_EQ(board.at(indicator).transform.localPosition, (Vec3{0, -65, 0}));
    // A second later the indicator has not moved, so the bobbing has really stopped and not just
    // been put back once.
    board.wait(1);
    EXPECT_EQ(board.at(indicator).transform.localPosition, (Vec3{0, -65, 0}));
    EXPECT_EQ(board.saved("_numberHint"), 1);
}

// The hint's prompt says at once when the stage has no solution that solves it.
TEST(SkillTest, HintPromptSaysWhenNoSolutionIsKnown) {
    struct Case {
        const char* solution;
        bool known;
    };
    // With the box at 2 and the goal at 3, "r" solves the stage, an empty solution gives nothing
    // to play, and "l" only runs into the wall. The last two must be treated alike.
    for (const Case& c : {Case{"r", true}, Case{"", false}, Case{"l", false}}) {
        Board board({.rows = {"#####", "#@$.#", "#####"}, .solution = c.solution});
        GameControl& control = board.control();
        // The prompt is written to this object, so it must exist and have its Text before Skill(2)
        // runs.
        control.textPanelSkill = board.world().create("textPanelSkill");
        board.at(control.textPanelSkill).addComponent<Text>();
        control.Skill(2);
        board.wait(0.7f);
        EXPECT_EQ(board.text(control.textPanelSkill) == control.skillPrompt[2], c.known) << c.solution;
        EXPECT_EQ(board.text(control.textPanelSkill).find("No solution") != std::string::npos, !c.known);
        control.ButtonYesSkill();
        board.settle();
        // The one hint goes from 1 to 0 only for the solvable case; confirming without a known
        // solution costs nothing.
        EXPECT_EQ(board.saved("_numberHint"), c.known ? 0 : 1) << c.solution;
    }
}

}  // namespace
}  // namespace ck
