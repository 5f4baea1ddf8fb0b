// The level scene (index 2): the board with its piece containers, the top bar, the direction,
// undo, replay and skill controls, the skill confirmation panel, the hint overlay, the screen shown
// when a stage cannot be loaded, and the scene's controllers with every field wired.
//
// The top bar and the controls are each built in a group of their own, in design-canvas units, that
// the screen layout moves and scales as one (see level_layout.hpp).
//
// Draw order under the canvas, back to front: background, top bar, controls, the skill panel (whose
// invisible backdrop sits below the board, so taps on pieces still reach them while everything else
// is shut off), the board (clipped while the hint's tall panel reaches into its room), the hint
// overlay, the restart notice, the unsolvable banner, the load-error screen, the end and pause
// panels, the shop, the gift box's parent, and the loading screen.
#include <array>
#include <functional>
#include <memory>
#include <numbers>
#include <vector>

#include "engine/core/component_ref.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/pointer_events.hpp"
#include "engine/ui/rect_mask.hpp"
#include "game/level_scene/data_json.hpp"
#include "game/level_scene/deadlock_mark.hpp"
#include "game/level_scene/game_control.hpp"
#include "game/level_scene/game_manager.hpp"
#include "game/level_scene/level_layout.hpp"
#include "game/level_scene/level_keys.hpp"
#include "game/level_scene/skill_panel_shape.hpp"
#include "game/level_scene/stage_title.hpp"
#include "game/level_scene/tap_walk.hpp"
#include "game/progress/game_data.hpp"
#include "scenes/help_overlays.hpp"
#include "scenes/loading_screen.hpp"
#include "scenes/scenes.hpp"
#include "scenes/ui_kit.hpp"
#include "scenes/wide_backdrop.hpp"

namespace ck::scenes {

namespace {

constexpr Vec2 kBoardCentre{360, 555};
constexpr Vec2 kBoardArea{700, 760};
// The confirmation panel's body: the short one of the bomb and the teleport, and the hint's, whose
// well holds the classic choice, the hint ladder's row and its note (see help_overlays.cpp), each
// clear of the header band and of the well's edges.
constexpr Vec2 kSkillBodySize{700, 330};
constexpr Vec2 kHintBodySize{700, 480};
struct SkillSpots {
    Vec2 prompt, icon, confirm, cancel;
    Vec2 iconSize;
};
constexpr SkillSpots kShortSpots{{0, -128}, {-215, 40}, {10, 40}, {215, 40}, {110, 110}};
constexpr SkillSpots kHintSpots{{0, -180}, {-226, -40}, {-47, -40}, {179, -40}, {96, 96}};
constexpr Vec2 kPromptSize{560, 50};
constexpr Vec2 kChoiceSize{190, 80};
constexpr float kBannerInset = 40;  // the unsolvable banner's centre below the top of the board's room
constexpr Vec2 kSkipSize{200, 76};  // the replay's skip control
constexpr float kStepSeconds = 0.2f;
constexpr Color kClear{255, 255, 255, 0};
constexpr Color kBlockedMark{255, 90, 78, 255};

// What the scene build's steps share.
struct LevelBuild {
    ObjectId canvas;
    // What the screen layout moves.
    ObjectId topBar;
    ObjectId controls;
    ObjectId boardTouch;
    ObjectId hintColumn;
    ObjectId skillBody;
    ComponentRef<SkillPanelShape> skillShape;
    ObjectId playbackSpeed;
    ObjectId unsolvableBanner;
    std::array<ObjectId, kClusterControls> cluster;
    ComponentRef<GameControl> control;
    ComponentRef<GameManager> manager;
    ComponentRef<LevelKeys> keys;
};

using ControlAction = std::function<void(GameControl&)>;
using ManagerAction = void (GameManager::*)();

// A button of the board controller; nothing happens once its scene is going.
std::function<void()> onBoard(const LevelBuild& b, ControlAction action) {
    return [control = b.control, action = std::move(action)] {
        if (GameControl* c = control.get()) action(*c);
    };
}

// A button of the scene controller, with the click sound first, as every button of the scene.
std::function<void()> onScene(const LevelBuild& b, ManagerAction action) {
    return [manager = b.manager, action] {
        if (GameManager* m = manager.get()) {
            m->AudioClick();
            (m->*action)();
        }
    };
}

Image& imageOf(World& world, ObjectId id) {
    return *world.at(id).getComponent<Image>();
}

// A control held by a finger: pressing or sliding onto it starts the hold, lifting or sliding off
// ends it (CheckEnter).
ObjectId holdControl(World& world, const LevelBuild& b, ObjectId parent, std::string name, std::string sprite,
                     ui::Placement at, float degrees, ControlAction start) {
    const ObjectId id = ui::image(world, parent, std::move(name), std::move(sprite), at);
    Object& object = world.at(id);
    object.transform.localRotation = Quat::fromAngle(degrees * std::numbers::pi_v<float> / 180.0f);
    imageOf(world, id).raycastTarget = true;
    auto& events = object.addComponent<PointerEvents>();
    auto begin = [control = b.control, start = std::move(start)](const PointerData&) {
        // A finger on a control takes over from a walk to a tapped cell.
        if (TapWalk* walk = liveInstance(TapWalk::Instance)) walk->interrupt();
        if (GameControl* c = control.get()) start(*c);
    };
    auto end = [control = b.control](const PointerData&) {
        if (GameControl* c = control.get()) c->CheckEnter();
    };
    events.onDown = begin;
    events.onEnter = begin;
    events.onUp = end;
    events.onExit = end;
    return id;
}

void buildControllers(World& world, LevelBuild& b) {
    addPersistentServices(world);
    // Root objects at the origin: their waits are tweens of their own local X to 0.
    auto& control = world.at(world.create("GameControl")).addComponent<GameControl>();
    control.speedMove = kStepSeconds;
    control.sizeCaro = 80;
    control.boardAreaSize = kBoardArea;
    b.control = &control;
    world.at(world.create("DataJson")).addComponent<DataJson>();
    b.manager = &world.at(world.create("GameManager")).addComponent<GameManager>();
    b.keys = &world.at(world.create("LevelKeys")).addComponent<LevelKeys>();
    world.at(world.create("TapWalk")).addComponent<TapWalk>();
    world.at(world.create("DeadlockMark")).addComponent<DeadlockMark>();

    b.canvas = ui::canvas(world);
    wideBackdrop(world, b.canvas, "background", "bg_level");
}

void buildTopBar(World& world, LevelBuild& b) {
    GameManager& m = *b.manager.get();
    b.topBar = world.create("topBar", b.canvas);
    const ObjectId c = b.topBar;
    ui::image(world, c, "topBarBack", "top_bar", {{360, 75}, {720, 150}});
    ui::iconButton(world, c, "btPause", "icon_pause", {{62, 64}, {96, 96}},
                   onScene(b, &GameManager::PauseGame));
    ui::iconButton(world, c, "btShop", "icon_shop", {{658, 64}, {96, 96}},
                   onScene(b, &GameManager::ShowShop));

    ui::label(world, c, "stageCaption", "STAGE", {{360, 30}, {140, 30}}, 22, ui::kTextLight);
    m.stage = ui::label(world, c, "stage", "", {{360, 72}, {140, 54}}, 46, ui::kTextLight);
    for (std::size_t i = 0; i < m.star.size(); ++i) {
        const float x = 316.0f + 44.0f * static_cast<float>(i);
        m.star[i] = ui::image(world, c, "star" + std::to_string(i), "star_full", {{x, 116}, {42, 42}});
    }

    ui::image(world, c, "movesPill", "bar_pill", {{196, 64}, {176, 52}});
    ui::label(world, c, "movesCaption", "MOVES", {{150, 64}, {76, 36}}, 18, ui::kTextGold);
    m.moves = ui::label(world, c, "moves", "0", {{230, 64}, {84, 42}}, 32, ui::kTextLight);
    ui::image(world, c, "pushesPill", "bar_pill", {{196, 114}, {176, 38}});
    ui::label(world, c, "pushesCaption", "PUSHES", {{150, 114}, {76, 28}}, 16, ui::kTextGold);
    m.pushes = ui::label(world, c, "pushes", "0", {{230, 114}, {84, 32}}, 24, ui::kTextLight);
    ui::image(world, c, "targetPill", "bar_pill", {{524, 64}, {176, 52}});
    ui::label(world, c, "targetCaption", "TARGET", {{478, 64}, {76, 36}}, 18, ui::kTextGold);
    m.target = ui::label(world, c, "target", "0", {{558, 64}, {84, 42}}, 32, ui::kTextLight);
    // The title of a level from a player's own pack, under the bar; empty for the shipped stages.
    auto& title = world.at(world.create("StageTitle")).addComponent<StageTitle>();
    title.label = ui::label(world, c, "stageTitle", "", {{360, 172}, {640, 36}}, 26, ui::kTextLight);
}

// A skill control with the badge that shows how many items are left (its label goes to count).
ObjectId skillControl(World& world, const LevelBuild& b, const std::string& name, std::string icon, Vec2 at,
                      SkillKind kind, std::string countName, ObjectId& count) {
    const ObjectId id = ui::iconButton(world, b.controls, name, std::move(icon), {at, {104, 104}},
                                       onBoard(b, [kind](GameControl& c) { c.Skill(kind); }));
    const ObjectId badge = ui::image(world, id, name + "Badge", "item_badge", {{36, -36}, {42, 42}});
    count = ui::label(world, badge, std::move(countName), "0", {{0, -1}, {34, 30}}, 24, ui::kTextDark);
    return id;
}

void buildControls(World& world, LevelBuild& b) {
    GameManager& m = *b.manager.get();
    LevelKeys& keys = *b.keys.get();
    b.controls = world.create("controls", b.canvas);
    const ObjectId c = b.controls;
    // Placed as the default style places them; the screen layout moves them for another.
    const auto slots = clusterSlots({});
    auto at = [&slots](ClusterControl k) { return slots[static_cast<std::size_t>(k)].at; };
    constexpr Vec2 kDir{118, 118};
    constexpr Vec2 kRound{110, 110};
    using A = LevelKeys::Action;
    using K = ClusterControl;
    auto slot = [&keys](A action) -> ObjectId& { return keys.controls[static_cast<std::size_t>(action)]; };
    auto cluster = [&b](K k) -> ObjectId& { return b.cluster[static_cast<std::size_t>(k)]; };
    cluster(K::Up) = slot(A::Up) = holdControl(world, b, c, "btUp", "btn_dir", {at(K::Up), kDir}, 0,
                                               [](GameControl& g) { g.VerticalDownAndEnter(-1); });
    cluster(K::Down) = slot(A::Down) = holdControl(world, b, c, "btDown", "btn_dir", {at(K::Down), kDir}, 180,
                                                   [](GameControl& g) { g.VerticalDownAndEnter(1); });
    cluster(K::Left) = slot(A::Left) = holdControl(world, b, c, "btLeft", "btn_dir", {at(K::Left), kDir}, 270,
                                                   [](GameControl& g) { g.HorizontalDownAndEnter(-1); });
    cluster(K::Right) = slot(A::Right) = holdControl(world, b, c, "btRight", "btn_dir", {at(K::Right), kDir},
                                                     90, [](GameControl& g) { g.HorizontalDownAndEnter(1); });

    // Held like a direction: while the finger stays down, undo rewinds move after move.
    const ObjectId undo = holdControl(world, b, c, "btUndo", "btn_round", {at(K::Undo), kRound}, 0,
                                      [](GameControl& g) { g.UndoClick(); });
    world.at(undo).getComponent<PointerEvents>()->onEnter = [control = b.control](const PointerData&) {
        if (GameControl* g = control.get()) g->UndoInstage();
    };
    ui::image(world, undo, "icon", "icon_undo", {{0, -2}, {64, 64}});
    cluster(K::Undo) = slot(A::Undo) = undo;
    // Held like undo: steps forward again, move after move.
    const ObjectId redo = holdControl(world, b, c, "btRedo", "btn_round", {at(K::Redo), kRound}, 0,
                                      [](GameControl& g) { g.RedoClick(); });
    // Undo's arrow mirrored: the same turn, the other way.
    world.at(ui::image(world, redo, "icon", "icon_undo", {{0, -2}, {64, 64}})).transform.localScale = {-1, 1, 1};
    cluster(K::Redo) = slot(A::Redo) = redo;
    cluster(K::Reset) = slot(A::Replay) = ui::iconButton(world, c, "btReset", "icon_reset", {at(K::Reset), kRound},
                                                         onScene(b, &GameManager::RestartGame));

    cluster(K::Boom) =
        skillControl(world, b, "btBoom", "icon_bomb", at(K::Boom), SkillKind::Bomb, "numberBoom", m.numberBoom);
    cluster(K::Tele) = skillControl(world, b, "btTele", "icon_teleport", at(K::Tele), SkillKind::Teleport,
                                    "numberTele", m.numberTele);
    cluster(K::Hint) =
        skillControl(world, b, "btHint", "icon_hint", at(K::Hint), SkillKind::Hint, "numberHint", m.numberHint);
}

// The confirmation panel: a backdrop that shuts off the bar and the controls (the board is drawn
// above it and still takes taps), and a body at the bottom that swings open in X.
void buildSkillPanel(World& world, LevelBuild& b) {
    GameManager& m = *b.manager.get();
    GameControl& g = *b.control.get();
    const ObjectId root = ui::backdrop(world, b.canvas, "panelYesNo", "", {}, kClear);
    imageOf(world, root).raycastTarget = true;
    world.at(root).addComponent<ui::PanelMarker>();
    m.panelYesNo = root;

    const ObjectId body = ui::image(world, root, "body", "panel_small", {{0, 470}, kSkillBodySize});
    b.skillBody = body;
    world.at(body).transform.localScale = {0, 1, 1};
    imageOf(world, body).raycastTarget = true;
    const SkillSpots& at = kShortSpots;
    g.textPanelSkill =
        ui::label(world, body, "textPanelSkill", "", {at.prompt, kPromptSize}, 30, ui::kTextLight);
    m.imagePanelSkill = ui::image(world, body, "imagePanelSkill", "icon_bomb", {at.icon, at.iconSize});
    m.buttonYes = ui::captionButton(world, body, "btConfirm", "Use", {at.confirm, kChoiceSize}, true,
                                    onBoard(b, [](GameControl& c) { c.ButtonYesSkill(); }));
    m.buttonNo = ui::captionButton(world, body, "btCancel", "Cancel", {at.cancel, kChoiceSize}, false,
                                   onBoard(b, [](GameControl& c) { c.ButtonNoSKill(); }));
    auto& shape = world.at(world.create("SkillPanelShape")).addComponent<SkillPanelShape>();
    shape.body = body;
    auto spots = [&](const SkillSpots& to) {
        return std::vector<SkillPanelShape::Spot>{{g.textPanelSkill, to.prompt, kPromptSize},
                                                  {m.imagePanelSkill, to.icon, to.iconSize},
                                                  {m.buttonYes, to.confirm, kChoiceSize},
                                                  {m.buttonNo, to.cancel, kChoiceSize}};
    };
    shape.shortShape = {kSkillBodySize, spots(kShortSpots)};
    shape.tallShape = {kHintBodySize, spots(kHintSpots)};
    b.skillShape = &shape;
    world.at(m.buttonYes).getComponent<Button>()->setInteractable(false);
    world.at(m.buttonYes).setActive(false);
    world.at(m.buttonNo).setActive(false);
    world.at(root).setActive(false);
}

void buildBoard(World& world, LevelBuild& b) {
    GameManager& m = *b.manager.get();
    GameControl& g = *b.control.get();
    // The area is scaled down for a stage too big for it; the board root inside it is what the
    // board controller moves to centre the grid.
    // Taps on the board's pieces, and drags from anywhere around them, come up to the invisible
    // surface under the whole area: a swipe need not start on the board itself.
    // At the canvas origin, so the board's room keeps its canvas position under it; it clips the
    // board only while the hint's tall panel reaches into the room.
    const ObjectId clip = world.create("boardClip", b.canvas);
    world.at(clip).addComponent<RectMask>().enabled = false;
    const ObjectId touch = ui::image(world, clip, "boardTouch", "", {kBoardCentre, kBoardArea}, kClear);
    if (SkillPanelShape* shape = b.skillShape.get()) {
        shape->boardClip = clip;
        shape->boardRoom = touch;
    }
    b.boardTouch = touch;
    world.at(touch).getComponent<Image>()->raycastTarget = true;
    world.at(touch).addComponent<BoardTap>();
    const ObjectId area = world.create("boardArea", touch);
    g.centerMap = world.create("centerMap", area);
    // Walls and boxes above the floor take the taps meant for the floor under them, and so does
    // the keeper, so a teleport can only ever choose a free cell.
    m.caroT = world.create("caroT", g.centerMap);
    m.PointT = world.create("PointT", g.centerMap);
    m.wallT = world.create("wallT", g.centerMap);
    m.boxT = world.create("boxT", g.centerMap);
    m.characterT = world.create("characterT", g.centerMap);

    m.xTeleTrans = world.create("xTeleTrans", area);
    m.skillImage = ui::image(world, area, "skillImage", "cell_target", {{0, 0}, {80, 80}});
    world.at(m.skillImage).setActive(false);
    m.xTele = ui::image(world, area, "xTele", "icon_close", {{0, 0}, {48, 48}}, kBlockedMark);
    world.at(m.xTele).setActive(false);

    // Over the board and its controls, not the top bar: the pause panel stays in reach.
    g.panelHint = ui::image(world, b.canvas, "panelHint", "", {{360, 715}, {720, 1130}}, kClear);
    imageOf(world, g.panelHint).raycastTarget = true;
    // In landscape the bar is in the right column: the overlay also covers the column under it.
    b.hintColumn = ui::image(world, g.panelHint, "panelHintColumn", "", {{0, 0}, {0, 0}}, kClear);
    imageOf(world, b.hintColumn).raycastTarget = true;
    // A tap anywhere on it speeds the playback up, or back down.
    world.at(g.panelHint).addComponent<Button>().addListener(onBoard(b, [](GameControl& c) { c.TogglePlaybackSpeed(); }));
    b.playbackSpeed = ui::image(world, g.panelHint, "playbackSpeed", "bar_pill", {{0, 0}, {520, 60}});
    g.textPlaybackSpeed =
        ui::label(world, b.playbackSpeed, "textPlaybackSpeed", "", {{0, 0}, {490, 50}}, 28, ui::kTextLight);
    g.playbackSpeedBar = b.playbackSpeed;
    world.at(b.playbackSpeed).setActive(false);
    // Over the overlay that takes every other touch: a replay can end at once.
    g.skipReplay = ui::captionButton(world, g.panelHint, "btSkipReplay", "Skip", {{0, 0}, kSkipSize}, false,
                                     onBoard(b, [](GameControl& c) { c.SkipReplay(); }));
    world.at(g.skipReplay).setActive(false);
    world.at(g.panelHint).setActive(false);

    // Over the board's lower edge, and no target of touches, so the board and the controls under it
    // still take them.
    LevelKeys& keys = *b.keys.get();
    keys.restartNotice = ui::image(world, b.canvas, "restartNotice", "bar_pill", {{360, 900}, {480, 66}});
    ui::label(world, keys.restartNotice, "textRestartNotice", "Press R again to restart", {{0, 0}, {450, 56}},
              30, ui::kTextLight);
    world.at(keys.restartNotice).setActive(false);
}

void buildLoadError(World& world, LevelBuild& b) {
    GameManager& m = *b.manager.get();
    const ObjectId root = ui::backdrop(world, b.canvas, "panelLoadError", "dim");
    imageOf(world, root).raycastTarget = true;
    world.at(root).addComponent<ui::PanelMarker>();
    const ObjectId window = ui::image(world, root, "window", "panel_small", {{0, 0}, {600, 440}});
    ui::label(world, window, "title", "Stage unavailable", {{0, -165}, {480, 50}}, 34, ui::kTextLight);
    m.textLoadError =
        ui::label(world, window, "textLoadError", "", {{0, 10}, {500, 170}}, 26, ui::kTextLight);
    ui::captionButton(world, window, "btBackToTitle", "Back to stages", {{0, 150}, {300, 100}}, true,
                      onScene(b, &GameManager::ExitGame));
    m.panelLoadError = root;
    world.at(root).setActive(false);
}

void buildOverlays(World& world, LevelBuild& b) {
    GameManager& m = *b.manager.get();
    buildLevelPanels(world, b.canvas, m);
    buildLevelShop(world, b.canvas, m);
    const ObjectId gifts = world.create("GiftTrans", b.canvas);
    world.at(gifts).transform.localPosition = {360, 640, 0};  // gifts place themselves around the centre
    ui::pin(world, gifts, ui::kPinCentre);
    addLoader(world, b.canvas);
}

void placeGroup(World& world, ObjectId group, const GroupPlacement& at) {
    Transform& t = world.at(group).transform;
    t.localPosition = {at.at.x, at.at.y, 0};
    t.localScale = {at.scale, at.scale, 1};
}

void place(World& world, ObjectId id, Vec2 centre, Vec2 size) {
    Object& o = world.at(id);
    o.transform.localPosition = {centre.x, centre.y, 0};
    o.size = size;
}

// The saved choice of controls.
ControlStyle controlStyle() {
    const GameData* data = liveInstance(GameData::Instance);
    if (data == nullptr) return {};
    return {data->get(data->largeControls) != 0, data->get(data->leftHanded) != 0};
}

void placeCluster(World& world, const LevelBuild& b, const ControlStyle& style) {
    const auto slots = clusterSlots(style);
    for (std::size_t i = 0; i < kClusterControls; ++i) {
        Transform& t = world.at(b.cluster[i]).transform;
        t.localPosition = {slots[i].at.x, slots[i].at.y, t.localPosition.z};
        t.localScale = {slots[i].scale, slots[i].scale, 1};
    }
}

// Lays the scene out for the screen's shape and the player's controls whenever either changes.
void followScreen(World& world, const LevelBuild& b) {
    const GameControl& g = *b.control.get();
    const LevelKeys& keys = *b.keys.get();
    auto relayout = [&world, b, hint = g.panelHint, notice = keys.restartNotice](const ScreenShape& shape) {
        const ControlStyle style = controlStyle();
        placeCluster(world, b, style);
        const LevelLayout l = levelLayout(shape, style);
        placeGroup(world, b.topBar, l.topBar);
        placeGroup(world, b.controls, l.controls);
        place(world, b.boardTouch, l.board.centre, l.board.size);
        place(world, hint, l.hint.centre, l.hint.size);
        place(world, b.hintColumn, l.hintColumn.centre - l.hint.centre, l.hintColumn.size);
        // Over the board's lower edge, where the restart notice shows too (never both at once).
        const Vec2 speedAt = l.restartNotice - l.hint.centre;
        Vec3& speed = world.at(b.playbackSpeed).transform.localPosition;
        speed = {speedAt.x, speedAt.y, speed.z};
        Vec3& noticeAt = world.at(notice).transform.localPosition;
        noticeAt = {l.restartNotice.x, l.restartNotice.y, noticeAt.z};
        // Along the top of the board's room, where it covers the least of a board centred in it.
        Vec3& bannerAt = world.at(b.unsolvableBanner).transform.localPosition;
        bannerAt = {l.board.centre.x, l.board.centre.y - l.board.size.y / 2 + kBannerInset, bannerAt.z};
        // In the top right corner of the board's room, clear of the controls.
        const Vec2 skipAt = Vec2{l.board.centre.x + (l.board.size.x - kSkipSize.x) / 2,
                                 l.board.centre.y - (l.board.size.y - kSkipSize.y) / 2} -
                            l.hint.centre;
        Vec3& skip = world.at(b.control.get()->skipReplay).transform.localPosition;
        skip = {skipAt.x, skipAt.y, skip.z};
        if (SkillPanelShape* panel = b.skillShape.get())
            panel->placeBottom(l.skillPanel + Vec2{0, kSkillBodySize.y / 2});
        if (GameControl* control = b.control.get()) control->setBoardArea(l.board.size);
    };
    world.at(b.canvas).getComponent<ScreenAnchors>()->onShapeChange(std::move(relayout));
}

}  // namespace

SceneDefinition levelScene(Engine& engine) {
    return {"level", [&engine](SceneBuild& build) {
                // Shared by the steps of one build; each load of the scene gets its own.
                auto b = std::make_shared<LevelBuild>();
                World& world = engine.world();
                build.step([&world, b] { buildControllers(world, *b); });
                build.step([&world, b] {
                    buildTopBar(world, *b);
                    buildControls(world, *b);
                });
                build.step([&world, b] {
                    buildSkillPanel(world, *b);
                    buildBoard(world, *b);
                    b->unsolvableBanner =
                        buildHelpOverlays(world, b->canvas, b->skillBody, b->control.get()->centerMap);
                    buildLoadError(world, *b);
                });
                build.step([&world, b] {
                    buildOverlays(world, *b);
                    followScreen(world, *b);
                });
            }};
}

}  // namespace ck::scenes
