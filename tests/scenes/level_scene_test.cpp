// The level scene as the game ships it: its controls by name, driven by pointer and keys as a
// player would, the real piece templates and draw order, and the load-error screen.
#include <gtest/gtest.h>

#include "engine/anim/skeleton_animation.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/text.hpp"
#include "game/level_scene/tap_walk.hpp"
#include "game/level_scene/board_test_support.hpp"
#include "scenes/scenes.hpp"

namespace ck {
namespace {

using Rows = std::vector<std::string>;

class LevelRun {
public:
    explicit LevelRun(const Rows& rows, const std::string& solution = "", std::int32_t stage = 0,
                      bool writeFile = true) {
        engine.log().setEcho(false);
        engine.textAssets() = TextAssets(CK_SOURCE_DIR "/assets");
        engine.textAssets().mount("mapdata/", folder_.path());
        auto recorder = std::make_unique<NullAudioDevice>(CK_SOURCE_DIR "/assets/sounds", engine.log());
        audio = recorder.get();
        engine.setAudioDevice(std::move(recorder));
        if (writeFile) folder_.write(stage, test::levelFile(rows, solution));
        scenes::registerScenes(engine);
        engine.scenes().loadNow(scenes::kLevel);
        GameData::Instance->numberStage = stage;
        frames(2);
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.frame(test::kFrame);
    }
    void settle() {
        for (int i = 0; i < 3000 && control().isMove && !control().endGame; ++i) frames(1);
        frames(1);
    }
    [[nodiscard]] ObjectId find(const std::string& name, bool inactive = false) {
        return engine.world().find(name, inactive);
    }
    [[nodiscard]] Vec2 centre(const std::string& name) { return engine.world().worldPosition(find(name)); }
    // What a finger at the centre of the named control would touch.
    [[nodiscard]] std::string hitAt(Vec2 at) {
        const Object* o = engine.world().get(engine.ui().raycast(at));
        return o != nullptr ? o->name : "";
    }
    void pointer(PointerPhase phase, Vec2 at) {
        engine.pushInput(PointerEvent{phase, at, 1});
        frames(1);
    }
    void tap(Vec2 at) {
        engine.pushInput(PointerEvent{PointerPhase::Down, at, 1});
        engine.pushInput(PointerEvent{PointerPhase::Up, at, 1});
        frames(1);
    }
    void tap(const std::string& name) { tap(centre(name)); }
    void key(int code, bool down) {
        engine.pushInput(KeyEvent{code, down, false});
        frames(1);
    }
    [[nodiscard]] GameControl& control() { return *GameControl::Instance; }
    [[nodiscard]] GameSetup& keeper() { return *control().character.get(); }
    [[nodiscard]] PosObject keeperCell() { return {keeper().transX, keeper().transY}; }

    Engine engine;
    NullAudioDevice* audio = nullptr;

private:
    test::LevelFolder folder_;
};

const Rows kRoom{"########", "#      #", "# $@   #", "#  #  .#", "#      #", "########"};

TEST(LevelSceneTest, EveryControlIsThereByName) {
    LevelRun run(kRoom);
    for (const char* name :
         {"btUp",   "btDown", "btLeft",  "btRight",   "btUndo",    "btReset",     "btBoom",
          "btTele", "btHint", "btPause", "btShop",    "stage",     "target",      "moves",
          "star0",  "star1",  "star2",   "centerMap", "GiftTrans", "GameControl", "GameManager"}) {
        EXPECT_TRUE(run.find(name)) << name;
        // Each control is what a finger at its centre touches.
        if (std::string(name).rfind("bt", 0) == 0) {
            EXPECT_EQ(run.hitAt(run.centre(name)).rfind(name, 0), 0u) << name;
        }
    }
    for (const char* hidden : {"panelYesNo", "btConfirm", "btCancel", "panelHint", "panelLoadError",
                               "btBackToTitle", "skillImage", "xTele"}) {
        EXPECT_TRUE(run.find(hidden, true)) << hidden;
        EXPECT_FALSE(run.find(hidden)) << hidden;
    }
    EXPECT_EQ(run.engine.world().findChild(run.find("LoadScene"), "loadingScreen"),
              run.engine.world().at(run.find("LoadScene")).children().at(0));
}

TEST(LevelSceneTest, DirectionControlsStepAndHold) {
    LevelRun run(kRoom);
    run.tap("btRight");
    run.settle();
    EXPECT_EQ(run.keeperCell(), (PosObject{4, 2}));
    // Held: walks until the wall, and the release ends the hold.
    run.pointer(PointerPhase::Down, run.centre("btRight"));
    run.frames(60);
    EXPECT_EQ(run.keeperCell(), (PosObject{6, 2}));
    run.pointer(PointerPhase::Up, run.centre("btRight"));
    EXPECT_EQ(run.control().moveH, 0);
    // Sliding off a held control ends the hold too.
    run.pointer(PointerPhase::Down, run.centre("btDown"));
    run.engine.pushInput(PointerEvent{PointerPhase::Move, {20, 20}, 1});
    run.settle();
    EXPECT_EQ(run.keeperCell(), (PosObject{6, 3}));
    run.pointer(PointerPhase::Up, {20, 20});
    EXPECT_EQ(run.control().moveNumber, 4);
}

TEST(LevelSceneTest, HeldUndoControlRewinds) {
    LevelRun run(kRoom);
    for (const char* name : {"btRight", "btRight", "btDown"}) {
        run.tap(name);
        run.settle();
    }
    run.pointer(PointerPhase::Down, run.centre("btUndo"));
    run.frames(60);
    EXPECT_EQ(run.control().moveNumber, 0);
    EXPECT_EQ(run.keeperCell(), (PosObject{3, 2}));
    run.pointer(PointerPhase::Up, run.centre("btUndo"));
    EXPECT_FALSE(run.control().checkUndo);
}

TEST(LevelSceneTest, TeleportCanOnlyChooseAFreeCell) {
    LevelRun run(kRoom);
    run.tap("btTele");
    run.frames(40);
    ASSERT_TRUE(run.find("btConfirm"));
    EXPECT_FALSE(run.engine.world().at(run.find("btConfirm")).getComponent<Button>()->interactable());
    // The box, the wall, the keeper and a free neighbour are drawn over (or marked on) their floor.
    for (PosObject cell :
         {PosObject(2, 2), PosObject(3, 3), PosObject(3, 2), PosObject(4, 2), PosObject(0, 0)}) {
        run.tap(run.control().cellCentre(cell.posX, cell.posY));
        EXPECT_EQ(run.control().posSkillX, -1000) << cell.posX << "," << cell.posY;
    }
    // The controls under the panel's backdrop are shut off meanwhile.
    run.tap("btUp");
    EXPECT_EQ(run.keeperCell(), (PosObject{3, 2}));
    run.tap(run.control().cellCentre(6, 4));
    EXPECT_EQ(run.control().posSkillX, 6);
    EXPECT_TRUE(run.find("skillImage"));
    run.tap("btConfirm");
    EXPECT_EQ(run.keeperCell(), (PosObject{6, 4}));
    EXPECT_EQ(run.engine.world().at(run.find("numberTele", true)).getComponent<Text>()->text, "2");
}

// Taps and swipes by pointer on the shipped pieces: a tap on a free cell walks there, a tap on the
// box and one on a cell push it there, a swipe is one step and a held swipe walks on.
TEST(LevelSceneTest, TapsAndSwipesOnTheBoard) {
    LevelRun run(kRoom);
    auto walkOver = [&run] {
        for (int i = 0; i < 600 && (liveInstance(TapWalk::Instance)->walking() || run.control().isMove); ++i)
            run.frames(1);
    };
    run.tap(run.control().cellCentre(6, 1));
    walkOver();
    EXPECT_EQ(run.keeperCell(), (PosObject{6, 1}));
    EXPECT_EQ(run.control().moveNumber, 4);

    run.tap(run.control().cellCentre(2, 2));  // the box
    run.tap(run.control().cellCentre(4, 2));
    walkOver();
    EXPECT_EQ(run.control().listBox[0]->transX, 4);
    EXPECT_EQ(run.control().moveNumber, static_cast<std::int32_t>(run.control().listUndo.size()));

    const PosObject before = run.keeperCell();
    const Vec2 belowBoard = run.control().cellCentre(1, 6);  // in the board's area, off its pieces
    ASSERT_EQ(run.hitAt(belowBoard), "boardTouch");
    run.pointer(PointerPhase::Down, belowBoard);
    run.pointer(PointerPhase::Move, {belowBoard.x, belowBoard.y - 60});
    run.pointer(PointerPhase::Up, {belowBoard.x, belowBoard.y - 60});
    run.settle();
    EXPECT_EQ(run.keeperCell(), (PosObject{before.posX, before.posY - 1}));

    const Vec2 from = run.control().cellCentre(1, 4);

    const std::int32_t moves = run.control().moveNumber;
    run.pointer(PointerPhase::Down, from);
    run.pointer(PointerPhase::Move, {from.x + 60, from.y});
    run.frames(40);
    run.pointer(PointerPhase::Up, {from.x + 60, from.y});
    run.settle();
    EXPECT_GE(run.control().moveNumber, moves + 2) << "held: the keeper walks on";
    EXPECT_EQ(run.control().moveH, 0);
}

TEST(LevelSceneTest, BombRemovesTheTappedWall) {
    LevelRun run(kRoom);
    run.tap("btBoom");
    run.frames(40);
    run.tap(run.control().cellCentre(3, 3));
    run.tap("btConfirm");
    run.frames(40);
    run.tap("btDown");
    run.settle();
    EXPECT_EQ(run.keeperCell(), (PosObject{3, 3}));
    EXPECT_FALSE(run.find("panelYesNo"));
}

TEST(LevelSceneTest, KeysHoldDirectionsUndoAndReplay) {
    LevelRun run(kRoom);
    run.key(key::kRight, true);
    run.frames(50);
    EXPECT_EQ(run.keeperCell(), (PosObject{6, 2}));
    run.key('s', true);  // a second key takes over while the first is held
    run.settle();
    EXPECT_EQ(run.keeperCell().posY, 4);
    run.key('s', false);  // the first key, still held, takes the hold back
    EXPECT_EQ(run.control().moveH, 1);
    run.key(key::kRight, false);
    EXPECT_EQ(run.control().moveH, 0);
    EXPECT_EQ(run.control().moveV, 0);
    const std::int32_t moves = run.control().moveNumber;
    ASSERT_EQ(moves, 5);

    run.key('z', true);
    run.frames(5);
    run.key('z', false);
    run.settle();
    EXPECT_EQ(run.control().moveNumber, moves - 1);

    // With moves made the first R only asks; the second restarts.
    run.key('r', true);
    run.key('r', false);
    EXPECT_EQ(run.control().moveNumber, moves - 1);
    EXPECT_TRUE(run.find("restartNotice"));
    run.key('r', true);
    run.key('r', false);
    EXPECT_EQ(run.control().moveNumber, 0);
    EXPECT_EQ(run.keeperCell(), (PosObject{3, 2}));
    EXPECT_FALSE(run.find("restartNotice"));
}

// A window loop that sleeps until the next event can hand a quick tap's press and release over in
// one frame: it is one step, and nothing stays held afterwards.
TEST(LevelSceneTest, AKeyPressedAndLetGoInOneFrameIsOneStep) {
    LevelRun run(kRoom);
    run.engine.pushInput(KeyEvent{key::kRight, true, false});
    run.engine.pushInput(KeyEvent{key::kRight, false, false});
    run.frames(1);
    run.settle();
    EXPECT_EQ(run.keeperCell(), (PosObject{4, 2}));
    EXPECT_EQ(run.control().moveNumber, 1);
    EXPECT_EQ(run.control().moveH, 0) << "the tapped key must not stay held";
    run.engine.pushInput(KeyEvent{key::kLeft, true, false});
    run.engine.pushInput(KeyEvent{key::kLeft, false, false});
    run.frames(1);
    run.settle();
    EXPECT_EQ(run.keeperCell(), (PosObject{3, 2}));
    EXPECT_EQ(run.control().moveNumber, 2);
}

TEST(LevelSceneTest, KeysAreShutOffByWhatCoversTheirControls) {
    LevelRun run(kRoom);
    run.tap("btBoom");  // the skill panel's backdrop covers the controls
    run.frames(40);
    run.key('a', true);
    run.key('a', false);
    run.key('z', true);
    run.key('z', false);
    run.frames(30);
    EXPECT_EQ(run.keeperCell(), (PosObject{3, 2}));
    run.tap("btCancel");
    run.frames(40);
    run.key('a', true);
    run.key('a', false);
    run.settle();
    EXPECT_EQ(run.keeperCell(), (PosObject{2, 2}));  // pushed the box: the key works again
}

TEST(LevelSceneTest, KeeperRigPlaysItsAnimations) {
    LevelRun run(kRoom);
    const ObjectId visual = run.engine.world().at(run.keeper().objectId()).children().at(0);
    auto* player = run.engine.world().at(visual).getComponent<SkeletonAnimation>();
    ASSERT_NE(player, nullptr);
    const ObjectId hint = run.engine.world().at(visual).children().at(0);
    EXPECT_EQ(run.engine.world().at(hint).name, "hintIndicator");
    for (const char* bone : {"legLeft", "legRight", "body", "armLeft", "armRight", "head"})
        EXPECT_TRUE(run.engine.world().findChild(visual, bone)) << bone;
    run.tap("btLeft");  // a push
    EXPECT_EQ(player->currentAnimation(0), "push");
    run.settle();
    EXPECT_EQ(player->currentAnimation(0), "recovery");
    run.frames(90);
    EXPECT_EQ(player->currentAnimation(0), "idle");
    run.tap("btRight");
    EXPECT_EQ(player->currentAnimation(0), "walk");
}

TEST(LevelSceneTest, MissingStageShowsWhyAndTheWayBack) {
    LevelRun run({}, "", 11, false);
    ASSERT_TRUE(run.find("panelLoadError"));
    const std::string shown = run.engine.world().at(run.find("textLoadError")).getComponent<Text>()->text;
    EXPECT_EQ(shown.rfind("Stage 12 could not be loaded:", 0), 0u) << shown;
    EXPECT_EQ(run.hitAt(run.centre("btBackToTitle")).rfind("btBackToTitle", 0), 0u);
    EXPECT_EQ(run.hitAt(run.centre("btUp")), "panelLoadError");
    run.key(key::kUp, true);
    run.key(key::kUp, false);
    EXPECT_FALSE(run.control().isMove);
}

struct SizeCase {
    const char* name;
    Rows rows;
};

Rows box(int columns, int rows) {
    Rows out(static_cast<std::size_t>(rows),
             "#" + std::string(static_cast<std::size_t>(columns - 2), ' ') + "#");
    out.front() = out.back() = std::string(static_cast<std::size_t>(columns), '#');
    out[1][1] = '@';
    return out;
}

// One per size class, and the widest and tallest a phone could ever be asked to show.
const SizeCase kSizes[] = {
    {"Small", box(5, 5)}, {"Medium", box(7, 7)},   {"Large", box(11, 13)},
    {"Tall", box(9, 20)}, {"Huge", box(100, 100)},
};

class BoardFitTest : public ::testing::TestWithParam<SizeCase> {};

TEST_P(BoardFitTest, BoardStaysBetweenTheTopBarAndTheControls) {
    const Rows& rows = GetParam().rows;
    LevelRun run(rows);
    const GameControl& c = run.control();
    const int columns = static_cast<int>(rows.front().size());
    const int height = static_cast<int>(rows.size());
    const Vec2 first = c.cellCentre(0, 0);
    const Vec2 last = c.cellCentre(columns - 1, height - 1);
    const float half = (c.cellCentre(1, 0).x - first.x) / 2;
    EXPECT_GE(first.x - half, 10.0f - 0.01f);
    EXPECT_LE(last.x + half, 710.0f + 0.01f);
    EXPECT_GE(first.y - half, 150.0f);
    EXPECT_LE(last.y + half, 940.0f);
    EXPECT_EQ(run.hitAt(c.cellCentre(1, 1)), "character(Clone)");
}

INSTANTIATE_TEST_SUITE_P(LevelScene, BoardFitTest, ::testing::ValuesIn(kSizes),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace ck
