/*
 * Plays the level scene's pause and end panels by touch and checks what their controls change:
 * saved settings, pictures, board state and the scene that follows. Tests open a stage in a
 * SceneRun, then reach the pause panel through btPause or the end panel by winning with
 * finishStage(). The manager(), board() and data() helpers read the game's shared instances, which
 * exist only once a run has its scene open. Other tests compare full with reduced motion, look at
 * the loading screen and measure the panels' layout.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/prefs/prefs_store.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "game/level_scene/game_control.hpp"
#include "game/level_scene/game_manager.hpp"
#include "scene_run.hpp"

namespace ck {
namespace {

using test::SceneRun;
using Back = GameData::BackAndroid;

// Looked up at each call and not kept, because each run builds its own scene and a reference from
// an earlier one would not follow it.
GameManager& manager() {
    return *GameManager::Instance;
}
GameControl& board() {
    return *GameControl::Instance;
}
GameData& data() {
    return *GameData::Instance;
}

// Solves the one-push stage with the on-screen control and waits out the end sequence.
bool finishStage(SceneRun& run) {
    const ObjectId right = run.find("btRight");
    if (!right) return false;
    const Vec2 at = run.engine.world().worldPosition(right);
    // The press is held for two frames before it is let go, then 300 frames leave time for the
    // step and the end sequence. The result tells whether btNext came up, so callers must assert
    // it before they use the end panel.
    run.engine.pushInput(PointerEvent{PointerPhase::Down, at, 1});
    run.frames(2);
    run.engine.pushInput(PointerEvent{PointerPhase::Up, at, 1});
    run.frames(60 * 5);
    return run.showing("btNext");
}

bool clicked(SceneRun& run) {
    // Draining empties the queue, so ask once per press. The whole event text has to match: the
    // click at full volume, not looped.
    const auto events = run.audio->drainEvents();
    return std::find(events.begin(), events.end(), "play click click vol=1 loop=0") != events.end();
}

// Each control of the two panels, pressed as a finger would, with what it must have done.
TEST(LevelPanelsTest, EveryControlDoesItsJob) {
    // One row per control: onEndPanel picks which panel is opened first, and check runs right
    // after the tap, so a row that waits for a scene change has to run the frames itself.
    struct Case {
        const char* control;
        bool onEndPanel;
        std::function<void(SceneRun&)> check;
    };
    const Case cases[] = {
        {"btContinue", false,
         [](SceneRun& run) {
             EXPECT_FALSE(run.showing("panelPause"));
             EXPECT_EQ(data().backAndroid, Back::Nothing);
         }},
        {"btReplay", false,
         [](SceneRun& run) {
             EXPECT_FALSE(run.showing("panelPause"));
             // The setup put moveNumber at 4, so a 0 here shows that the stage really started
             // over.
             EXPECT_EQ(board().moveNumber, 0);
         }},
        {"btExit", false, [](SceneRun& run) { EXPECT_TRUE(run.until(scenes::kTitle)); }},
        {"btMusic", false,
         [](SceneRun& run) {
             EXPECT_EQ(run.engine.prefs().getInt("music1"), 0);
             EXPECT_EQ(run.engine.world().at(manager().music).getComponent<Image>()->sprite,
                       "icon_music_off");
         }},
        {"btSound", false,
         [](SceneRun& run) {
             EXPECT_EQ(run.engine.prefs().getInt("sound1"), 0);
             EXPECT_EQ(run.engine.world().at(manager().sound).getComponent<Image>()->sprite,
                       "icon_sound_off");
         }},
        // The board's controls change behind the panel at once, and the choice is saved.
        {"btLargeControls", false,
         [](SceneRun& run) {
             EXPECT_EQ(run.engine.prefs().getInt("largeControls"), 1);
             EXPECT_FLOAT_EQ(run.engine.world().at(run.find("controls/btUp")).transform.localScale.x, 1.4f);
             EXPECT_EQ(run.engine.world().at(run.find("btLargeControls")).getComponent<Image>()->sprite,
                       "switch_on");
         }},
        {"btLeftHanded", false,
         [](SceneRun& run) {
             EXPECT_EQ(run.engine.prefs().getInt("leftHanded"), 1);
             World& world = run.engine.world();
             // Left-handed play swaps the sides: btBoom must lie left of btLeft, and btUndo right
             // of btRight.
             EXPECT_LT(world.worldPosition(run.find("controls/btBoom")).x,
                       world.worldPosition(run.find("controls/btLeft")).x);
             EXPECT_GT(world.worldPosition(run.find("controls/btUndo")).x,
                       world.worldPosition(run.find("controls/btRight")).x);
         }},
        // The board shows the high-contrast pictures from the next frame, still on the same stage.
        {"btHighContrast", false,
         [](SceneRun& run) {
             EXPECT_EQ(run.engine.prefs().getInt("highContrast"), 1);
             EXPECT_EQ(run.engine.pictureSet().chosen(), "contrast");
             // Still the 4 from the setup: changing the pictures must not restart the stage.
             EXPECT_EQ(board().moveNumber, 4);
             EXPECT_TRUE(run.showing("panelPause"));
         }},
        {"btReducedMotion", false,
         [](SceneRun& run) {
             EXPECT_EQ(run.engine.prefs().getInt("reducedMotion"), 1);
             EXPECT_EQ(run.engine.tweens().motionStyle(), MotionStyle::Reduced);
         }},
        {"btNext", true,
         [](SceneRun& run) {
             EXPECT_TRUE(run.until(scenes::kLevel));
             // Stages count from 0, so the one after the opened stage 0 is 1.
             EXPECT_EQ(data().numberStage, 1);
             EXPECT_FALSE(run.showing("panelEndGame"));
         }},
        {"btReplayEnd", true,
         [](SceneRun& run) {
             EXPECT_FALSE(run.showing("panelEndGame"));
             EXPECT_EQ(board().moveNumber, 0);
             EXPECT_FALSE(board().endGame);
         }},
        {"btExitEnd", true, [](SceneRun& run) { EXPECT_TRUE(run.until(scenes::kTitle)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.control);
        // A fresh run for each row, since many controls leave the scene, restart the stage or
        // change a setting that the next row would otherwise start from.
        SceneRun run;
        ASSERT_TRUE(run.openStage(0));
        if (c.onEndPanel) {
            ASSERT_TRUE(finishStage(run));
        } else {
            // A made-up move count, so that rows can tell a restarted stage (0) from an untouched
            // one (4).
            board().moveNumber = 4;
            ASSERT_TRUE(run.tap("btPause"));
            run.frames(40);
            EXPECT_EQ(data().backAndroid, Back::PlayGamePause);
        }
        (void)run.audio->drainEvents();
        // The events were drained just before this tap, so the click found afterwards is this
        // control's and not the one from btPause.
        ASSERT_TRUE(run.tap(c.control));
        EXPECT_TRUE(clicked(run));
        c.check(run);
    }
}

// With less motion the pause panel stands at its full size from its first frame and fades in
// instead of popping open, and the stage's end sequence shows its panel on the very frame it does
// with full motion.
TEST(LevelPanelsTest, ReducedMotionFadesThePanelInAndKeepsTheEndSequencesTiming) {
    struct Seen {
        float windowHeight;      // the window's vertical scale, 4 frames into the opening
        std::uint8_t alpha;      // its picture's alpha then
        int framesToEndPanel;    // from the winning step to the end panel's buttons
    };
    // Plays the same stage once per motion style and returns what was seen, so the two results
    // differ only by the setting. The preference is written before the stage opens.
    auto play = [](bool reduced) {
        SceneRun run;
        run.engine.prefs().setInt("reducedMotion", reduced ? 1 : 0);
        Seen seen{};
        EXPECT_TRUE(run.openStage(0));
        EXPECT_TRUE(run.tap("btPause"));
        // Few enough frames to catch the opening halfway. Later, the scale would be 1 and the
        // alpha 255 in both styles and nothing would tell them apart.
        run.frames(3);
        const Object& window = run.engine.world().at(run.engine.world().at(manager().panelPause).children().front());
        seen.windowHeight = window.transform.localScale.y;
        seen.alpha = window.getComponent<Image>()->color.a;
        run.frames(60);
        EXPECT_EQ(window.getComponent<Image>()->color.a, 255) << "faded in";
        EXPECT_TRUE(run.tap("btContinue"));
        run.frames(60);
        const Vec2 right = run.engine.world().worldPosition(run.find("btRight"));
        run.engine.pushInput(PointerEvent{PointerPhase::Down, right, 1});
        run.frames(2);
        run.engine.pushInput(PointerEvent{PointerPhase::Up, right, 1});
        // Counts from the release of the winning press. 0 means the end panel has not been seen,
        // which is why counting starts at 1 and the loop stops at the first frame that shows
        // btNext.
        for (int frame = 1; frame < 60 * 10 && seen.framesToEndPanel == 0; ++frame) {
            run.frames(1);
            if (run.showing("btNext")) seen.framesToEndPanel = frame;
        }
        return seen;
    };
    const Seen full = play(false);
    const Seen calm = play(true);
    EXPECT_LT(full.windowHeight, 1) << "with full motion the panel grows";
    EXPECT_EQ(full.alpha, 255);
    EXPECT_FLOAT_EQ(calm.windowHeight, 1) << "no scaling";
    EXPECT_GT(calm.alpha, 0);
    EXPECT_LT(calm.alpha, 255) << "mid-fade";
    // Needed beside the comparison below: if neither run reached the end panel, both counts would
    // be 0 and would pass as equal.
    EXPECT_GT(full.framesToEndPanel, 0);
    EXPECT_EQ(calm.framesToEndPanel, full.framesToEndPanel);
}

TEST(LevelPanelsTest, NextAfterTheLastStageGoesToTheStageGrid) {
    // With two stages, index 1 is the last, so btNext has nowhere further to go.
    SceneRun run(2);
    ASSERT_TRUE(run.openStage(1));
    ASSERT_TRUE(finishStage(run));
    ASSERT_TRUE(run.tap("btNext"));
    EXPECT_EQ(data().numberStage, 1) << "no stage beyond the last one is opened";
    EXPECT_TRUE(data().bg);
    ASSERT_TRUE(run.until(scenes::kTitle));
}

TEST(LevelPanelsTest, EndPanelShowsTheResult) {
    SceneRun run;
    ASSERT_TRUE(run.openStage(0));
    ASSERT_TRUE(finishStage(run));
    World& world = run.engine.world();
    // The label counts from 1 while openStage counts from 0. The stage takes a single push, so
    // moves and best moves both read 1.
    EXPECT_EQ(world.at(manager().textStage).getComponent<Text>()->text, "1");
    EXPECT_EQ(world.at(manager().textMove).getComponent<Text>()->text, "1");
    EXPECT_EQ(world.at(manager().textBestMove).getComponent<Text>()->text, "1");
    for (ObjectId star : manager().starEndGame) EXPECT_FLOAT_EQ(world.at(star).transform.localScale.x, 1);
}

// While the next scene loads, its loading screen is on top and takes every touch, so a second
// press on a panel button cannot start a second load.
TEST(LevelPanelsTest, LoadingScreenCoversTheSceneWhileTheNextOneLoads) {
    SceneRun run;
    ASSERT_TRUE(run.openStage(0));
    // Replaces the title scene with ten empty steps, so that loading is still under way after the
    // tap on btExit. It has to be registered before that tap.
    run.engine.scenes().registerScene(scenes::kTitle, {"title", [](SceneBuild& b) {
                                                           for (int i = 0; i < 10; ++i) b.step([] {});
                                                       }});
    ASSERT_TRUE(run.tap("btPause"));
    run.frames(40);
    ASSERT_TRUE(run.tap("btExit"));
    ASSERT_TRUE(run.engine.scenes().loading());
    // Probes the very spot of the button just pressed: the topmost thing there must now be the
    // loading screen.
    const ObjectId hit = run.engine.ui().raycast(run.engine.world().worldPosition(run.find("btExit")));
    EXPECT_EQ(run.engine.world().at(hit).name, "loadingScreen");
    EXPECT_TRUE(run.until(scenes::kTitle));
}

// Every control and label of a panel sits inside its window, clear of the others.
TEST(LevelPanelsTest, PanelContentFitsItsWindowWithoutOverlaps) {
    SceneRun run;
    ASSERT_TRUE(run.openStage(0));
    World& world = run.engine.world();
    for (const char* panel : {"panelPause", "panelEndGame"}) {
        SCOPED_TRACE(panel);
        const ObjectId window = world.find(std::string(panel) + "/window", true);
        const ObjectId content = world.find(std::string(panel) + "/window/content", true);
        ASSERT_TRUE(window && content);
        // The children's positions are compared with the window's half size directly, which holds
        // as long as content sits unscaled at the window's centre. A window 400 wide allows x from
        // -200 to 200.
        const Vec2 half = world.at(window).size * 0.5f;
        struct Box {
            std::string name;
            Vec2 min, max;
        };
        std::vector<Box> boxes;
        for (ObjectId id : world.at(content).children()) {
            const Object& o = world.at(id);
            const Vec2 p = o.transform.localPosition.xy();
            // The position is taken as the centre of the box; a child's own scale or rotation is
            // not counted.
            boxes.push_back({o.name, p - o.size * 0.5f, p + o.size * 0.5f});
        }
        // Guards the loops below, which would pass without checking a thing if content were empty.
        ASSERT_GE(boxes.size(), 5u);
        for (const Box& b : boxes) {
            EXPECT_GE(b.min.x, -half.x) << b.name;
            EXPECT_GE(b.min.y, -half.y) << b.name;
            EXPECT_LE(b.max.x, half.x) << b.name;
            EXPECT_LE(b.max.y, half.y) << b.name;
        }
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            // Starting at i + 1 compares each pair once and no box with itself: five boxes give
            // ten pairs.
            for (std::size_t j = i + 1; j < boxes.size(); ++j) {
                const Box& a = boxes[i];
                const Box& b = boxes[j];
                // A gap along one axis is enough, and touching edges count as apart: x from 0 to
                // 50 beside x from 50 to 90 passes.
                const bool apart =
                    a.max.x <= b.min.x || b.max.x <= a.min.x || a.max.y <= b.min.y || b.max.y <= a.min.y;
                EXPECT_TRUE(apart) << a.name << " overlaps " << b.name;
            }
        }
    }
}

}  // namespace
}  // namespace ck
