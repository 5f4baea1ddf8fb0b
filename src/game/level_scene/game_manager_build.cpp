// The board build of the level scene: one piece per cell of the open stage, the top bar, and
// putting existing pieces back on given cells.
#include <algorithm>
#include <array>

#include "engine/runtime/engine.hpp"
#include "game/level/stage.hpp"
#include "game/level_scene/game_control.hpp"
#include "game/level_scene/game_manager.hpp"
#include "game/level_scene/game_setup.hpp"
#include "game/progress/game_data.hpp"
#include "game/scene_access.hpp"

namespace ck {

namespace {

// One row of the build: which template goes into which container for which cells.
struct PieceKind {
    ObjectId piece;     // the template (for floor tiles: the even-cell one)
    ObjectId oddPiece;  // floor tiles only: the template of odd cells
    ObjectId container;
    const std::vector<PosObject>* cells;  // in the stage record's order
    std::vector<ObjectId>* made;
};

}  // namespace

void GameManager::Stagedddd() {
    GameData* data = liveInstance(GameData::Instance);
    GameControl* control = liveInstance(GameControl::Instance);
    if (data == nullptr || control == nullptr || !data->stageOpen || !data->stageOpen->character) return;
    const Stage& record = *data->stageOpen;
    control->sizeCaro = record.sizeCaro;
    scale = record.scale;

    const std::vector<PosObject> keeper{*record.character};
    const std::array<PieceKind, 6> kinds{{
        {data->character, {}, characterT, &keeper, &character},
        {data->box, {}, boxT, &record.box, &box},
        {data->wall, {}, wallT, &record.wall, &wall},
        {data->point, {}, PointT, &record.point, &point},
        {data->caro[0], data->caro[1], caroT, &record.caro, &caro},
        // Every wall cell also gets a floor tile, so a bombed wall leaves walkable floor behind.
        {data->caro[0], data->caro[1], caroT, &record.wall, &caro0},
    }};

    World& world = engine().world();
    const auto s = static_cast<float>(control->sizeCaro);
    for (const PieceKind& kind : kinds) {
        kind.made->clear();
        kind.made->reserve(kind.cells->size());
        for (const PosObject& cell : *kind.cells) {
            // Floor tiles alternate by the cell's parity: a checkerboard.
            const bool odd = kind.oddPiece && ((cell.posX + cell.posY) & 1) != 0;
            const ObjectId from = odd ? kind.oddPiece : kind.piece;
            if (world.get(from) == nullptr) continue;
            const ObjectId id = world.instantiate(from, kind.container);
            Object& made = world.at(id);
            made.transform.localScale = {scale, scale, scale};
            kind.made->push_back(id);
            made.transform.localPosition = {static_cast<float>(cell.posX) * s,
                                            static_cast<float>(cell.posY) * s, 0};
            if (auto* piece = made.getComponent<GameSetup>()) {
                piece->transX = cell.posX;
                piece->transY = cell.posY;
            }
        }
    }

    showStageAndItems(*data);
    scene::setNumber(*this, target, record.maxTarget);
    scene::setActive(*this, panelEndGame, false);
    scene::setText(*this, moves, "0");
    scene::setText(*this, pushes, "0");

    listHint.reserve(listHint.size() + record.posHint.size());
    for (const PosObject& step : record.posHint) listHint.push_back({step.posX, step.posY});
}

void GameManager::showStageAndItems(const GameData& data) {
    scene::setNumber(*this, stage, static_cast<long long>(data.numberStage) + 1);
    scene::setNumber(*this, numberBoom, data.get(data.numberBoom));
    scene::setNumber(*this, numberHint, data.get(data.numberHint));
    scene::setNumber(*this, numberTele, data.get(data.numberTele));
}

void GameManager::ResetPositionInStage(const std::vector<ComponentRef<GameSetup>>& g,
                                       const std::vector<PosObject>& p) {
    // Lists of different lengths are a caller's mistake; the pieces both lists have still go back.
    const std::size_t count = std::min(g.size(), p.size());
    for (std::size_t i = 0; i < count; ++i) {
        if (GameSetup* piece = g[i].get()) ResetPositionInStage(*piece, p[i]);
    }
}

void GameManager::ResetPositionInStage(GameSetup& g, PosObject p) {
    const GameControl* control = liveInstance(GameControl::Instance);
    const auto s = static_cast<float>(control != nullptr ? control->sizeCaro : 80);
    g.object().transform.localPosition = {static_cast<float>(p.posX) * s, static_cast<float>(p.posY) * s, 0};
    g.transX = p.posX;
    g.transY = p.posY;
}

}  // namespace ck
