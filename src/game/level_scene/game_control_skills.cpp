// The two board skills and the confirmation panel all three skills share: choosing a skill,
// offering the targets, confirming or cancelling, and carrying out the teleport and the bomb.
#include "engine/runtime/engine.hpp"
#include "game/audio/audio_control.hpp"
#include "game/level_scene/game_control.hpp"
#include "game/level_scene/game_manager.hpp"
#include "game/progress/game_data.hpp"
#include "game/puzzle/board_rules.hpp"
#include "game/scene_access.hpp"

namespace ck {

namespace {

constexpr float kPanelSwing = 0.5f;
constexpr auto kBomb = static_cast<std::int32_t>(SkillKind::Bomb);
constexpr auto kTeleport = static_cast<std::int32_t>(SkillKind::Teleport);
constexpr auto kHint = static_cast<std::int32_t>(SkillKind::Hint);
constexpr const char* kNoHintPrompt = "No solution is known for this stage";

// The saved item count each skill kind spends.
const std::string* itemKey(const GameData& data, std::int32_t kind) {
    switch (kind) {
        case kBomb:
            return &data.numberBoom;
        case kTeleport:
            return &data.numberTele;
        case kHint:
            return &data.numberHint;
        default:
            return nullptr;
    }
}

void setPiecesSelectable(const Component& self, const std::vector<GameControl::Piece>& pieces,
                         bool selectable) {
    for (const GameControl::Piece& ref : pieces) {
        if (const GameSetup* piece = ref.get()) scene::setInteractable(self, piece->objectId(), selectable);
    }
}

}  // namespace

void GameControl::Skill(std::int32_t i) {
    GameData* data = liveInstance(GameData::Instance);
    const std::string* key = data != nullptr ? itemKey(*data, i) : nullptr;
    if (key == nullptr) return;
    if (data->get(*key) > 0) {
        typeSkill = i;
        choosingSkill_ = true;
        if (i == kHint) {
            scene::setActive(*this, hintIndicator(), true);
            AnimationHint();
        }
        ShowPanelYesNo();
    } else if (GameManager* m = manager()) {
        m->ShowShopAds();
    }
}

void GameControl::ShowPanelYesNo() {
    GameManager* m = manager();
    const std::int32_t kind = typeSkill;
    if (m == nullptr || kind < kBomb || kind > kHint) return;
    const auto k = static_cast<std::size_t>(kind);
    scene::setSprite(*this, m->imagePanelSkill, skillPanelSprite[k]);
    // A stage with no solution that solves it (a player's own level the solver gave up on) says
    // so at once; confirming still spends nothing, as Hint refuses it.
    if (kind == kHint) takeLateSolution();
    const bool hintUnavailable = kind == kHint && !storedSolutionSolves();
    scene::setText(*this, textPanelSkill, hintUnavailable ? kNoHintPrompt : skillPrompt[k]);
    if (kind == kTeleport) SetTele();
    scene::setActive(*this, m->panelYesNo, true);
    if (GameData* data = liveInstance(GameData::Instance))
        data->backAndroid = GameData::BackAndroid::PlayGameSkill;
    const ObjectId body = scene::child(*this, m->panelYesNo, 0);
    TweenManager& tweens = engine().tweens();
    tweens.kill(body);  // a closing swing still under way must not hide the panel once it is open again
    tweens.scaleX(body, 1, kPanelSwing).onComplete([self = ComponentRef<GameControl>(this), kind] {
        GameControl* control = self.get();
        GameManager* manager = control != nullptr ? control->manager() : nullptr;
        if (manager == nullptr) return;
        scene::setActive(*control, manager->buttonYes, true);
        scene::setActive(*control, manager->buttonNo, true);
        if (kind == kHint) scene::setInteractable(*control, manager->buttonYes, true);
        if (kind == kTeleport) control->SetTele();
        if (kind == kBomb) setPiecesSelectable(*control, control->listWall, true);
    });
}

void GameControl::SetTele() {
    const GameManager* m = manager();
    World& world = engine().world();
    const PosObject keeper = board_.character;
    for (std::size_t i = 0; i < listCaro.size() && i < board_.caro.size(); ++i) {
        const GameSetup* floor = listCaro[i].get();
        if (floor == nullptr) continue;
        scene::setInteractable(*this, floor->objectId(), true);
        const PosObject cell = board_.caro[i];
        const std::int64_t a = std::abs(static_cast<std::int64_t>(cell.posX) - keeper.posX);
        const std::int64_t b = std::abs(static_cast<std::int64_t>(cell.posY) - keeper.posY);
        if (!((a == 0 && b == 1) || (a == 1 && b == 0))) continue;
        if (standsOn(board_.box, cell) || standsOn(board_.wall, cell)) continue;
        // A free neighbour is one step away: the teleport would be wasted on it.
        scene::setInteractable(*this, floor->objectId(), false);
        if (m == nullptr || world.get(m->xTele) == nullptr || world.get(m->xTeleTrans) == nullptr) continue;
        const ObjectId marker = world.instantiate(m->xTele, m->xTeleTrans);
        world.at(marker).transform.localScale = {m->scale, m->scale, 1};
        world.setWorldPosition(marker, world.worldPosition(floor->objectId()));
    }
}

void GameControl::HidePanelYesNo() {
    choosingSkill_ = false;
    GameManager* m = manager();
    World& world = engine().world();
    TweenManager& tweens = engine().tweens();
    // Only the panel's own state is given up: a panel opened over it since keeps the Back key.
    if (GameData* data = liveInstance(GameData::Instance);
        data != nullptr && data->backAndroid == GameData::BackAndroid::PlayGameSkill)
        data->backAndroid = GameData::BackAndroid::Nothing;
    const ObjectId indicator = hintIndicator();
    scene::setActive(*this, indicator, false);
    tweens.kill(indicator);
    if (Object* o = world.get(indicator)) o->transform.localPosition = {0, -65, 0};
    if (m == nullptr) return;
    scene::setActive(*this, m->buttonNo, false);
    scene::setActive(*this, m->buttonYes, false);
    scene::setInteractable(*this, m->buttonYes, false);
    scene::setActive(*this, m->skillImage, false);
    if (const Object* markers = world.get(m->xTeleTrans)) {
        for (ObjectId marker : markers->children()) world.destroy(marker);
    }
    setPiecesSelectable(*this, listWall, false);
    setPiecesSelectable(*this, listCaro, false);
    const ObjectId body = scene::child(*this, m->panelYesNo, 0);
    tweens.kill(body);
    tweens.scaleX(body, 0, kPanelSwing).onComplete([self = ComponentRef<GameControl>(this)] {
        GameControl* control = self.get();
        if (const GameManager* manager = control != nullptr ? control->manager() : nullptr)
            scene::setActive(*control, manager->panelYesNo, false);
    });
}

bool GameControl::skillTargetStillValid() const {
    if (typeSkill != kBomb && typeSkill != kTeleport) return true;
    const GameSetup* target = gameObjectSkill.get();
    const PosObject cell(posSkillX, posSkillY);
    // The tapped piece must still stand where it was tapped: a reset or an undo in the meantime
    // may have moved it.
    if (target == nullptr || PosObject(target->transX, target->transY) != cell || cell == kBombedCell)
        return false;
    if (typeSkill == kBomb) return tappedWall() >= 0;
    // The teleport lands at once, so it waits for the board to stand still, and never onto a box,
    // a wall or an invisible wall, whatever came onto the cell since it was tapped.
    return !isMove && teleportTarget(board_, cell);
}

std::int32_t GameControl::tappedWall() const {
    const GameSetup* target = gameObjectSkill.get();
    for (std::size_t i = 0; i < listWall.size() && i < board_.wall.size(); ++i) {
        if (target != nullptr && listWall[i].get() == target &&
            board_.wall[i] == PosObject(posSkillX, posSkillY))
            return static_cast<std::int32_t>(i);
    }
    return -1;
}

void GameControl::ButtonYesSkill() {
    if (!skillTargetStillValid()) return;
    HidePanelYesNo();
    switch (typeSkill) {
        case kHint:
            Hint();
            break;
        case kTeleport:
            playEffect(&AudioControl::tele);
            TeleCharacter();
            break;
        case kBomb:
            playEffect(&AudioControl::boom);
            DestroyWall();
            break;
        default:
            break;
    }
}

void GameControl::ButtonNoSKill() {
    HidePanelYesNo();
}

void GameControl::TeleCharacter() {
    GameSetup* keeper = character.get();
    if (keeper == nullptr) return;
    const PosObject before = board_.character;
    listUndo.emplace_back(before.posX, before.posY, UndoStyle::Teleport, -1);
    listRedo.clear();
    teleport(board_, PosObject(posSkillX, posSkillY));
    setPieceCell(*keeper, board_.character, true);
    GameData* data = liveInstance(GameData::Instance);
    if (data == nullptr) return;
    data->set(data->numberTele, data->get(data->numberTele) - 1);
    if (const GameManager* m = manager()) scene::setNumber(*this, m->numberTele, data->get(data->numberTele));
}

void GameControl::DestroyWall() {
    listUndo.emplace_back(posSkillX, posSkillY, UndoStyle::DestroyWall, -1);
    listRedo.clear();
    if (const std::int32_t wall = tappedWall(); wall >= 0) {
        bombWall(board_, static_cast<std::size_t>(wall));
        setPieceCell(*listWall[static_cast<std::size_t>(wall)].get(),
                     board_.wall[static_cast<std::size_t>(wall)], true);
    }
    GameData* data = liveInstance(GameData::Instance);
    if (data == nullptr) return;
    data->set(data->numberBoom, data->get(data->numberBoom) - 1);
    if (const GameManager* m = manager()) scene::setNumber(*this, m->numberBoom, data->get(data->numberBoom));
}

}  // namespace ck
