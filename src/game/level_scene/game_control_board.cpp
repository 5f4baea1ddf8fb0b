// The board model: loading the stage, taking over the pieces, centring the board, the
// character's animation and facing, and halting all of it for the pause panel.
#include <utility>

#include "engine/anim/skeleton_animation.hpp"
#include "engine/runtime/engine.hpp"
#include "game/audio/audio_control.hpp"
#include "game/level/stage.hpp"
#include "game/level_scene/data_json.hpp"
#include "game/level_scene/game_control.hpp"
#include "game/level_scene/game_manager.hpp"
#include "game/level_scene/level_layout.hpp"
#include "game/progress/game_data.hpp"
#include "game/puzzle/board_rules.hpp"
#include "game/puzzle/cell_bounds.hpp"
#include "game/scene_access.hpp"

namespace ck {

void GameControl::Awake() {
    Instance = this;
}

// Clears the pointer only if it is still this object's, so a controller that registered later is
// not lost when this one goes.
void GameControl::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void GameControl::Start() {
    GameData* data = liveInstance(GameData::Instance);
    DataJson* loader = liveInstance(DataJson::Instance);
    // Counts from zero: index 0 reads level file 1 and is called "Stage 1" in the error below.
    const std::int32_t index = data != nullptr ? data->numberStage : 0;

    Status loaded;
    if (data == nullptr) {
        loaded = Error{"the saved-data service is missing"};
    } else if (loader == nullptr) {
        loaded = Error{"the level loader is missing"};
    } else {
        // LoadJson fills mapOpen and LoadDataOpen parses it, so the second runs only after the
        // first succeeded; whichever fails leaves its reason in loaded.
        loaded = loader->LoadJson(index);
        if (loaded) loaded = loader->LoadDataOpen();
    }
    if (!loaded) {
        loadError = "Stage " + std::to_string(static_cast<std::int64_t>(index) + 1) +
                    " could not be loaded: " + loaded.error();
        // The record of the stage played before must not be built in its place.
        if (data != nullptr) data->stageOpen.reset();
        engine().log().error(loadError);
        return;
    }
    starString = GameData::stageKey(data->starInStage, index);
    bestMove = GameData::stageKey(data->bestMoveInStage, index);
    bestPush = GameData::stageKey(data->bestPushInStage, index);
    // The board is built by the scene controller's Start, after this one: the replay waits for it.
    if (std::exchange(data->watchBestOnOpen, false))
        scene::wait(*this, 0, [self = ComponentRef<GameControl>(this)] {
            // The request was cleared as it was read, so it starts one replay only. The reference
            // gives null if this controller is gone by the time the wait ends.
            if (GameControl* control = self.get()) control->WatchBest();
        });
}

void GameControl::AddListObject() {
    GameManager* m = manager();
    if (m == nullptr) return;
    World& world = engine().world();
    auto pieceOf = [&world](ObjectId id) -> GameSetup* {
        const Object* o = world.get(id);
        return o != nullptr ? o->getComponent<GameSetup>() : nullptr;
    };
    auto append = [&](const std::vector<ObjectId>& from, std::vector<Piece>& to) {
        to.reserve(to.size() + from.size());
        for (ObjectId id : from) {
            // An id without a live object or a GameSetup is skipped and the pieces after it move
            // down one index. The board value is built from these lists, so both still agree.
            if (GameSetup* piece = pieceOf(id)) to.emplace_back(piece);
        }
    };

    if (!m->character.empty()) character = pieceOf(m->character.front());
    append(m->box, listBox);
    append(m->wall, listWall);
    append(m->point, listPoint);
    append(m->inviWall, listInviWall);
    append(m->caro, listCaro);
    // Both floor lists end up in listCaro, those of caro0 after those of caro, and board_.caro
    // keeps that order.
    append(m->caro0, listCaro);

    // Taken from the pieces rather than from the stage record: the invisible walls are the scene's, and
    // a piece the scene could not build is then missing from the value too, so indices stay shared.
    auto cellsOfPieces = [](const std::vector<Piece>& pieces) {
        std::vector<PosObject> cells;
        cells.reserve(pieces.size());
        for (const Piece& piece : pieces) cells.emplace_back(piece->transX, piece->transY);
        return cells;
    };
    board_ = {};
    if (const GameSetup* keeper = character.get()) board_.character = {keeper->transX, keeper->transY};
    board_.box = cellsOfPieces(listBox);
    board_.wall = cellsOfPieces(listWall);
    board_.inviWall = cellsOfPieces(listInviWall);
    board_.point = cellsOfPieces(listPoint);
    board_.caro = cellsOfPieces(listCaro);
    // Copied before any step can change board_, since this is the layout a reset goes back to.
    start_ = board_;
    // Needs board_.point filled: the picture depends on whether the box's cell holds a goal.
    for (const Piece& box : listBox) showBoxPicture(*box.get());
    SetPosMap();
    fitBoardToArea();
}

// Shifts the board root so that the middle of the walls' bounds lands where the root's origin was.
// With walls in columns 0 to 9 and 80 units a cell, x drops by 80 * 9 / 2 = 360, halfway between
// columns 4 and 5. The shift is taken from the current position, so a second call would move the
// board again.
void GameControl::SetPosMap() {
    if (board_.wall.empty()) return;
    Object* root = engine().world().get(centerMap);
    if (root == nullptr) return;
    const CellBounds walls = CellBounds{}.include(board_.wall);
    if (walls.empty()) return;
    // Integer arithmetic, the halving truncating toward zero, as the board has always been placed.
    const std::int64_t dx = sizeCaro * (walls.minX + walls.maxX) / 2;
    const std::int64_t dy = sizeCaro * (walls.minY + walls.maxY) / 2;
    Vec3& at = root->transform.localPosition;
    at = {at.x - static_cast<float>(dx), at.y - static_cast<float>(dy), 0};
}

void GameControl::fitBoardToArea() {
    World& world = engine().world();
    const Object* root = world.get(centerMap);
    Object* area = root != nullptr ? world.get(root->parent()) : nullptr;
    if (area == nullptr || sizeCaro <= 0) return;
    // Floor and walls together give the extent to fit, while SetPosMap centres by the walls alone.
    const CellBounds board = CellBounds{}.include(board_.caro).include(board_.wall);
    if (board.empty()) return;
    const Vec2 cells{static_cast<float>(board.width()), static_cast<float>(board.height())};
    const float k = boardScale(cells, static_cast<float>(sizeCaro), boardAreaSize);
    // The scale goes on the root's parent, so the centring shift inside it scales along and the
    // board stays centred. It is assigned rather than multiplied, so fitting again after a change
    // of shape does not add up.
    area->transform.localScale = {k, k, 1};
}

// May come before the pieces are taken over: with an empty board only the size is kept, and
// AddListObject fits the board to it later.
void GameControl::setBoardArea(Vec2 size) {
    boardAreaSize = size;
    fitBoardToArea();
}

// The keeper's picture is the first child of its piece. Turning or animating that child leaves the
// piece itself, which the step tweens move, unturned.
ObjectId GameControl::characterVisual() const {
    const GameSetup* keeper = character.get();
    return keeper != nullptr ? scene::child(*this, keeper->objectId(), 0) : ObjectId{};
}

ObjectId GameControl::hintIndicator() const {
    return scene::child(*this, characterVisual(), 0);
}

void GameControl::SetAnimation(const std::string& s, bool b) {
    const Object* visual = engine().world().get(characterVisual());
    if (visual == nullptr) return;
    if (auto* player = visual->getComponent<SkeletonAnimation>()) player->setAnimation(0, s, b);
}

// Uses track 0 as SetAnimation does, so the animation queues behind the one set there instead of
// playing beside it.
void GameControl::AddAnimation(const std::string& s, bool b, float delay) {
    const Object* visual = engine().world().get(characterVisual());
    if (visual == nullptr) return;
    if (auto* player = visual->getComponent<SkeletonAnimation>()) player->addAnimation(0, s, b, delay);
}

void GameControl::setPaused(bool paused) {
    // A repeated call with the same state must not pause or resume the tweens a second time.
    if (paused == paused_) return;
    paused_ = paused;
    TweenManager& tweens = engine().tweens();
    // The keeper carries the steps, undo steps and hint steps; this object carries the waits.
    for (const ObjectId target : {character ? character->objectId() : ObjectId{}, objectId()}) {
        if (!target) continue;
        if (paused) {
            tweens.pause(target);
        } else {
            tweens.play(target);
        }
    }
    // The skeleton runs on its own clock, not on the tweens, so it is halted through its time
    // scale.
    const Object* visual = engine().world().get(characterVisual());
    if (auto* player = visual != nullptr ? visual->getComponent<SkeletonAnimation>() : nullptr)
        player->timeScale = paused ? 0.0f : 1.0f;
}

// The two values are the z and w of a quaternion that turns about z only: (0, 1) leaves the
// picture unturned and (1, 0) gives a half turn.
void GameControl::SetDiretion(float i, float j) {
    if (Object* visual = engine().world().get(characterVisual()))
        visual->transform.localRotation = {0, 0, i, j};
}

// Judges the cell stored in the piece, so after a push setPieceCell has to run before this gives
// the new answer.
bool GameControl::CheckCollisionPoint(const GameSetup& box) const {
    return onGoal(board_.point, PosObject(box.transX, box.transY));
}

Vec2 GameControl::cellCentre(int column, int row) const {
    const World& world = engine().world();
    const Vec2 local{static_cast<float>(column) * static_cast<float>(sizeCaro),
                     static_cast<float>(row) * static_cast<float>(sizeCaro)};
    // Without a board root the unshifted, unscaled local point is returned; otherwise the root's
    // matrix brings in both the centring and the fitted scale.
    if (world.get(centerMap) == nullptr) return local;
    return world.worldMatrix(centerMap).apply(local);
}

GameManager* GameControl::manager() const {
    return liveInstance(GameManager::Instance);
}

AudioControl* GameControl::audio() const {
    return liveInstance(AudioControl::Instance);
}

// Points into stageOpen itself, so the result must not be kept past a reload or reset of that
// record. Null when no stage is open.
const Stage* GameControl::stage() const {
    const GameData* data = liveInstance(GameData::Instance);
    return data != nullptr && data->stageOpen ? &*data->stageOpen : nullptr;
}

// Takes a pointer to member, so the clip name is read from the live audio controller at the moment
// of playing; without one nothing sounds.
void GameControl::playEffect(std::string AudioControl::*clip) const {
    if (AudioControl* sound = audio()) sound->SetAudioEffect(sound->*clip, 1, false);
}

void GameControl::stopEffect() const {
    if (AudioControl* sound = audio()) sound->DisableAudioEffect();
}

// Sets the piece's cell at once. With movePicture false the picture stays behind for an animation
// to bring along; with true it jumps, cell (3, 2) at 80 units going to (240, 160).
void GameControl::setPieceCell(GameSetup& piece, PosObject cell, bool movePicture) const {
    piece.transX = cell.posX;
    piece.transY = cell.posY;
    if (!movePicture) return;
    const auto s = static_cast<float>(sizeCaro);
    piece.object().transform.localPosition = {static_cast<float>(cell.posX) * s,
                                              static_cast<float>(cell.posY) * s, 0};
}

void GameControl::showBoxPicture(const GameSetup& box) const {
    const GameManager* m = manager();
    if (m == nullptr) return;
    scene::setSprite(*this, box.objectId(), CheckCollisionPoint(box) ? m->boxInPoint : m->boxOutPoint);
}

void GameControl::carryBackToBoxes(ObjectId box) const {
    const GameManager* m = manager();
    World& world = engine().world();
    Object* o = world.get(box);
    // Everything is checked before the parent changes, so a box is never left halfway between
    // keeper and container.
    if (m == nullptr || o == nullptr || world.get(m->boxT) == nullptr) return;
    world.setParent(box, m->boxT, true);
    // Re-deriving the place from two matrices costs a little precision on every push; the cell
    // says exactly where the box stands, so it is put there.
    if (const GameSetup* piece = o->getComponent<GameSetup>()) {
        const auto s = static_cast<float>(sizeCaro);
        o->transform.localPosition = {static_cast<float>(piece->transX) * s,
                                      static_cast<float>(piece->transY) * s, 0};
    }
    // Changing the parent re-derives the local scale as well, so the size the boxes are built with
    // is put back.
    o->transform.localScale = {m->scale, m->scale, m->scale};
}

void GameControl::releaseCarriedBox() const {
    const GameSetup* keeper = character.get();
    if (keeper == nullptr) return;
    const auto& children = keeper->object().children();
    // Child 0 is the keeper's visual, so a box being pushed is child 1. After a plain walk there
    // is none and nothing happens, which lets callers run this after any step. The id is passed by
    // value because the change of parent alters this very list.
    if (children.size() > 1) carryBackToBoxes(children[1]);
}

// Index -1, which inDexBox holds for a walk, gives null like any other index outside the list, so
// callers must test the result.
GameSetup* GameControl::pieceAt(const std::vector<Piece>& list, std::int32_t index) {
    return index >= 0 && static_cast<std::size_t>(index) < list.size()
               ? list[static_cast<std::size_t>(index)].get()
               : nullptr;
}

}  // namespace ck
