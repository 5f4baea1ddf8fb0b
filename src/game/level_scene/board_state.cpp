/*
 * Gathers the cells of a board controller's pieces into one BoardCells value, reading each piece's
 * transX and transY at the time of the call.
 */
#include "game/level_scene/board_state.hpp"

#include "game/level_scene/game_setup.hpp"

namespace ck {

namespace {

// Skips pieces that no longer exist, so positions in out may not match indices in pieces; the box
// list, whose indices matter, is therefore filled separately with a placeholder cell.
void collect(const std::vector<GameControl::Piece>& pieces, std::vector<PosObject>& out) {
    out.reserve(pieces.size());
    for (const GameControl::Piece& piece : pieces) {
        if (const GameSetup* p = piece.get()) out.emplace_back(p->transX, p->transY);
    }
}

}  // namespace

BoardCells boardCellsOf(const GameControl& control) {
    BoardCells cells;
    if (const GameSetup* keeper = control.character.get()) cells.character = {keeper->transX, keeper->transY};
    // Boxes keep the board controller's indices: a lost piece parks off the grid, where no search
    // looks.
    cells.box.reserve(control.listBox.size());
    for (const GameControl::Piece& piece : control.listBox) {
        const GameSetup* p = piece.get();
        cells.box.push_back(p != nullptr ? PosObject(p->transX, p->transY) : kBombedCell);
    }
    collect(control.listWall, cells.wall);
    collect(control.listInviWall, cells.inviWall);
    collect(control.listPoint, cells.point);
    collect(control.listCaro, cells.caro);
    return cells;
}

}  // namespace ck
