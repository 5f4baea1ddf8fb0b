/*
 * Runs the manager's panels and scene changes frame by frame in a small hand-built level scene. A
 * FlowRun sets up an engine with a recording audio device and a temporary folder of level files,
 * then loads the level scene. Each test calls the manager as a button would, advances a number of
 * frames at 60 a second and reads back active flags, window scales, log lines and audio events.
 * Log and events pile up until they are drained, so when a test drains decides which stretch of
 * time it is looking at. Frame counts follow from the durations: 1.5 s is 90 frames and 0.5 s is
 * 30.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/audio_source.hpp"
#include "engine/audio/null_audio_device.hpp"
#include "engine/prefs/prefs_store.hpp"
#include "engine/runtime/engine.hpp"
#include "engine/ui/image.hpp"
#include "game/audio/audio_control.hpp"
#include "game/level_scene/game_control.hpp"
#include "game/level_scene/game_manager.hpp"
#include "game/platform/android_agent.hpp"
#include "game/platform/load_scene.hpp"
#include "game/progress/game_data.hpp"

namespace ck {
namespace {

constexpr float kFrame = 1.0f / 60;
constexpr int kTitle = 1;
constexpr int kLevel = 2;
using Back = GameData::BackAndroid;

// Level files that exist only as names: the flow asks whether the next one is there.
class LevelFolder {
public:
    // The process id keeps test processes running side by side apart, and the counter does the
    // same for several folders within one process. Files are numbered from 1, while stages count
    // from 0.
    explicit LevelFolder(int files) {
        path_ = std::filesystem::temp_directory_path() /
                ("ck-flow-" + std::to_string(::getpid()) + "-" + std::to_string(counter()++));
        std::filesystem::create_directories(path_ / "mapdata");
        for (int i = 1; i <= files; ++i)
            std::ofstream(path_ / "mapdata" / ("mapdata" + std::to_string(i))) << "{}";
    }
    ~LevelFolder() {
        // The error code overload reports a failed removal through its argument instead of
        // throwing, which inside a destructor would end the process.
        std::error_code error;
        std::filesystem::remove_all(path_, error);
    }
    // A copy would delete the folder while the first object still uses it. This also makes FlowRun
    // impossible to copy or move, which it needs because its scene callbacks hold its address.
    LevelFolder(const LevelFolder&) = delete;
    LevelFolder& operator=(const LevelFolder&) = delete;
    [[nodiscard]] const std::filesystem::path& path() const { return path_; }

private:
    static int& counter() {
        static int n = 0;
        return n;
    }
    std::filesystem::path path_;
};

// The three objects are nested: root shows or hides the whole panel, window is what grows during a
// pop, and content holds what appears when the pop is over.
struct Panel {
    ObjectId root, window, content;
};

// A level scene reduced to what the flow touches: the services, a board controller with its
// input-blocking overlay, the controller with its two panels and end stars, and a loader. The
// two controllers are disabled so that only the flow under test runs (their Awake still sets
// Instance); the title scene is an empty scene to go back to.
class FlowRun {
public:
    // The level folder is set before the scene is loaded. The ending frame and the two drains
    // after it keep the noise of the setup out of what a test reads.
    explicit FlowRun(int levelFiles = 3) : levels_(levelFiles) {
        engine.log().setEcho(false);
        engine.textAssets() = TextAssets(levels_.path());
        auto recorder = std::make_unique<NullAudioDevice>("/nonexistent-sounds", engine.log());
        // The sound folder does not exist, so the clips the flow plays are defined by hand, each
        // with a length of 0.5.
        for (const char* clip : {"win", "click"}) recorder->defineClip(clip, 0.5);
        // The pointer is taken before the device is moved into the engine, which owns it from then
        // on.
        device = recorder.get();
        engine.setAudioDevice(std::move(recorder));
        engine.scenes().registerScene(kTitle,
                                      {"title", [this](SceneBuild& b) { b.step([this] { services(); }); }});
        engine.scenes().registerScene(kLevel,
                                      {"level", [this](SceneBuild& b) { b.step([this] { level(); }); }});
        engine.scenes().loadNow(kLevel);
        engine.frame(kFrame);
        (void)drainLog();
        (void)device->drainEvents();
    }

    // Both scenes call this, so each service is created only if no live one is left from an
    // earlier scene.
    void services() {
        World& world = engine.world();
        if (!liveInstance(GameData::Instance)) world.at(world.create("GameData")).addComponent<GameData>();
        if (!liveInstance(AndroidAgent::instance))
            world.at(world.create("AndroidAgent")).addComponent<AndroidAgent>();
        // This returns from the whole function, so a service added below it would be skipped
        // whenever the audio is already live.
        if (liveInstance(AudioControl::Instance)) return;
        const ObjectId root = world.create("AudioControl");
        world.at(root).addComponent<AudioSource>().voiceName = "effect";
        auto& audio = world.at(root).addComponent<AudioControl>();
        auto& click = world.at(world.create("audioClick", root)).addComponent<AudioSource>();
        // The voice name is the second word of a recorded event: the click is logged as "play
        // click click" and the win sound as "play effect win".
        click.voiceName = "click";
        audio.audioClick = &click;
    }

    Panel panel(const char* name) {
        World& world = engine.world();
        Panel p;
        p.root = world.create(name);
        p.window = world.create("window", p.root);
        // A closed window is flat, with a y scale of 0, and a pop raises it to 1. The tests read
        // this one number to tell closed, growing and open apart.
        world.at(p.window).transform.localScale = {1, 0, 1};
        p.content = world.create("content", p.window);
        world.at(p.content).setActive(false);
        world.at(p.root).setActive(false);
        return p;
    }

    // Runs again each time the level scene loads and points the members at the newly built
    // objects. The title scene does not touch them, so after a change to it the tests look only at
    // the engine.
    void level() {
        services();
        World& world = engine.world();
        control = &world.at(world.create("GameControl")).addComponent<GameControl>();
        control->enabled = false;
        control->panelHint = world.create("panelHint");
        world.at(control->panelHint).setActive(false);
        manager = &world.at(world.create("GameManager")).addComponent<GameManager>();
        manager->enabled = false;
        pause = panel("panelPause");
        end = panel("panelEndGame");
        manager->panelPause = pause.root;
        manager->panelEndGame = end.root;
        for (std::size_t i = 0; i < 3; ++i) {
            // The stars start at scale 0 inside the content, so they stay invisible until their
            // own reveal even once the content is shown.
            manager->starEndGame[i] = world.create("starEndGame" + std::to_string(i), end.content);
            world.at(manager->starEndGame[i]).transform.localScale = {0, 0, 0};
        }
        manager->music = world.create("musicIcon");
        world.at(manager->music).addComponent<Image>();
        manager->sound = world.create("soundIcon");
        world.at(manager->sound).addComponent<Image>();
        const ObjectId loader = world.create("LoadScene");
        loadingScreen = world.create("loadingScreen", loader);
        world.at(loadingScreen).setActive(false);
        // The loader is not handed its screen's id, so the screen is already in place as its
        // child, and hidden, when the component is added.
        world.at(loader).addComponent<LoadScene>();
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.frame(kFrame);
    }
    std::vector<std::string> drainLog() { return engine.log().drain(); }
    [[nodiscard]] int countLog(const std::vector<std::string>& lines, const std::string& line) const {
        return static_cast<int>(std::count(lines.begin(), lines.end(), line));
    }
    // Reads the object's own flag, not its parents'. A panel's content can therefore count as
    // active while its root is hidden.
    [[nodiscard]] bool active(ObjectId id) { return engine.world().at(id).activeSelf(); }
    [[nodiscard]] Vec3 scaleOf(ObjectId id) { return engine.world().at(id).transform.localScale; }
    GameData& data() { return *GameData::Instance; }

    Engine engine;
    NullAudioDevice* device = nullptr;
    GameControl* control = nullptr;
    GameManager* manager = nullptr;
    Panel pause, end;
    ObjectId loadingScreen;

private:
    LevelFolder levels_;
};

bool contains(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// Frames counted from the completion: 1.5 s wait, then the win sound and a 0.5 s pop, the
// interstitial and the first star when the pop ends, one more star every 0.5 s by the rating.
TEST(GameManagerFlowTest, EndSequenceTimingByStars) {
    for (int stars : {1, 2, 3}) {
        SCOPED_TRACE(stars);
        FlowRun run;
        run.control->numberStar = stars;
        run.manager->PopUpPanel(GameManager::EndPanel{run.end.root});
        EXPECT_TRUE(run.active(run.control->panelHint)) << "the board takes no more input at once";

        std::optional<int> win, shown, interstitial, content;
        std::array<std::optional<int>, 3> reveal;
        // Five seconds are enough for three stars: the last reveal starts at frame 180 and its 1.1
        // s end near frame 246.
        for (int frame = 1; frame <= 300; ++frame) {
            run.frames(1);
            // Events are emptied every frame, so a match belongs to exactly this frame. The log is
            // emptied in the same way until the interstitial has been found.
            const auto events = run.device->drainEvents();
            if (!win && contains(events, "play effect win vol=1 loop=0")) win = frame;
            if (!shown && run.active(run.end.root)) shown = frame;
            if (!interstitial && contains(run.drainLog(), "AndroidAgent showInterstitial"))
                interstitial = frame;
            if (!content && run.active(run.end.content)) content = frame;
            for (std::size_t i = 0; i < 3; ++i) {
                // A reveal is recognised by its running tween, because the scale may still be 0 in
                // the frame it begins.
                if (!reveal[i] && run.engine.tweens().isTweening(run.manager->starEndGame[i]))
                    reveal[i] = frame;
            }
        }
        ASSERT_TRUE(win && shown && interstitial && content);
        EXPECT_NEAR(*win, 90, 1);
        EXPECT_EQ(*shown, *win);
        EXPECT_NEAR(*interstitial, 120, 1);
        EXPECT_EQ(*content, *interstitial);
        for (int i = 0; i < 3; ++i) {
            if (i < stars) {
                ASSERT_TRUE(reveal[i]) << "star " << i;
                // With the interstitial at frame 120, the stars are due at 120, 150 and 180.
                EXPECT_NEAR(*reveal[i], *interstitial + 30 * i, 1) << "star " << i;
                EXPECT_FLOAT_EQ(run.scaleOf(run.manager->starEndGame[i]).x, 1) << "star " << i;
            } else {
                EXPECT_FALSE(reveal[i]) << "star " << i;
                EXPECT_FLOAT_EQ(run.scaleOf(run.manager->starEndGame[i]).x, 0) << "star " << i;
            }
        }
        EXPECT_FLOAT_EQ(run.scaleOf(run.end.window).y, 1);
    }
}

TEST(GameManagerFlowTest, PauseButtonRequestsAnInterstitialTheBackKeyPathDoesNot) {
    struct Case {
        void (GameManager::*open)();
        int interstitials;
    };
    // Despite its name, PauseGameAds is the one that requests no interstitial.
    for (const Case c : {Case{&GameManager::PauseGame, 1}, Case{&GameManager::PauseGameAds, 0}}) {
        FlowRun run;
        run.data().isBack = true;  // as a Back press leaves it
        (run.manager->*c.open)();
        EXPECT_EQ(run.countLog(run.drainLog(), "AndroidAgent showInterstitial"), c.interstitials);
        EXPECT_EQ(run.data().backAndroid, Back::PlayGamePause);
        EXPECT_TRUE(run.active(run.pause.root));
        // The pop takes 30 frames. After 29 it is still running, and the two more below carry it
        // past its end with one to spare.
        run.frames(29);
        EXPECT_TRUE(run.data().isBack) << "further Back presses are ignored while the panel pops";
        EXPECT_FALSE(run.active(run.pause.content));
        run.frames(2);
        EXPECT_FALSE(run.data().isBack);
        EXPECT_TRUE(run.active(run.pause.content));
        EXPECT_FLOAT_EQ(run.scaleOf(run.pause.window).y, 1);
    }
}

TEST(GameManagerFlowTest, ContinueClosesThePauseAndLeavesItsButtonsForTheNextPop) {
    FlowRun run;
    run.manager->PauseGameAds();
    run.frames(31);
    run.manager->Countinue();
    EXPECT_EQ(run.data().backAndroid, Back::Nothing);
    EXPECT_FALSE(run.active(run.pause.root));
    EXPECT_FLOAT_EQ(run.scaleOf(run.pause.window).y, 0);
    // Closing with Countinue flattens the window but leaves the content's flag on, which is why
    // the next pop shows the buttons from its start. RestartGame switches the flag off instead.
    EXPECT_TRUE(run.active(run.pause.content));
    run.manager->PauseGameAds();
    run.frames(5);
    EXPECT_TRUE(run.active(run.pause.content)) << "the buttons show while the window grows";
    EXPECT_LT(run.scaleOf(run.pause.window).y, 1);
}

// Continue pressed during a pop (its buttons show then, see above): the pop must not finish on
// the closed panel and leave its window open-sized for the next pop.
TEST(GameManagerFlowTest, ClosingDuringAPopKeepsThePanelClosed) {
    struct Case {
        const char* how;
        void (*close)(FlowRun&);
    };
    const Case cases[] = {
        {"Countinue", [](FlowRun& run) { run.manager->Countinue(); }},
        {"ClosePopUP", [](FlowRun& run) { run.manager->ClosePopUP(run.pause.root); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        FlowRun run;
        run.manager->PauseGameAds();
        run.frames(10);
        c.close(run);
        // The pop would have ended 20 frames after the close, so 40 leave time for a leftover
        // finish to show itself.
        run.frames(40);
        EXPECT_FALSE(run.active(run.pause.root));
        EXPECT_FLOAT_EQ(run.scaleOf(run.pause.window).y, 0);
    }
}

TEST(GameManagerFlowTest, ReplayFromThePausePanelResetsTheBoardAndKeepsTheBackState) {
    FlowRun run;
    run.control->moveNumber = 12;
    run.control->numberStar = 2;
    run.manager->PauseGameAds();
    run.frames(31);
    run.manager->RestartGame();
    EXPECT_FALSE(run.active(run.pause.root));
    EXPECT_FALSE(run.active(run.pause.content)) << "after a replay the buttons wait for the pop";
    EXPECT_FLOAT_EQ(run.scaleOf(run.pause.window).y, 0);
    // Countinue sets this state back to Nothing, but a replay leaves it as the pause set it.
    EXPECT_EQ(run.data().backAndroid, Back::PlayGamePause);
    EXPECT_EQ(run.control->moveNumber, 0);
    EXPECT_EQ(run.control->numberStar, 3);
}

TEST(GameManagerFlowTest, ReplayFromTheEndPanelHidesItAndTheNextCompletionPlaysItAgain) {
    FlowRun run;
    run.control->numberStar = 3;
    run.manager->PopUpPanel(GameManager::EndPanel{run.end.root});
    // At 4 s the third star, started at 3 s, is still growing, so the replay has to reset a star
    // in mid-reveal.
    run.frames(60 * 4);
    run.manager->RestartGame();
    EXPECT_FALSE(run.active(run.end.root));
    EXPECT_FALSE(run.active(run.end.content));
    EXPECT_FLOAT_EQ(run.scaleOf(run.end.window).y, 0);
    for (ObjectId star : run.manager->starEndGame) EXPECT_EQ(run.scaleOf(star), (Vec3{0, 0, 0}));
    EXPECT_FALSE(run.active(run.control->panelHint)) << "the board is free again";

    (void)run.drainLog();
    run.control->numberStar = 3;
    run.manager->PopUpPanel(GameManager::EndPanel{run.end.root});
    run.frames(60 * 5);  // the last star's reveal starts at 3 s and lasts 1.1 s
    EXPECT_TRUE(run.active(run.end.content));
    // The log was emptied after the replay, so the single request belongs to the second
    // completion.
    EXPECT_EQ(run.countLog(run.drainLog(), "AndroidAgent showInterstitial"), 1);
    for (ObjectId star : run.manager->starEndGame) EXPECT_FLOAT_EQ(run.scaleOf(star).x, 1);
}

// A replay while the end sequence is still under way (the Back key opens the pause panel over
// it): nothing of that sequence may follow on the reset board.
TEST(GameManagerFlowTest, ReplayAbandonsAnEndSequenceUnderWay) {
    struct Case {
        const char* phase;
        int framesBeforeReplay;
    };
    // The pop runs from frame 90 to 120 and the second star is due at 150, so 30, 100 and 135 each
    // fall in a different phase. At 135 the first star's reveal is also still running.
    for (const Case c : {Case{"waiting", 30}, Case{"popping", 100}, Case{"between stars", 135}}) {
        SCOPED_TRACE(c.phase);
        FlowRun run;
        run.control->numberStar = 3;
        run.manager->PopUpPanel(GameManager::EndPanel{run.end.root});
        run.frames(c.framesBeforeReplay);
        run.manager->RestartGame();
        (void)run.drainLog();
        // Even the earliest replay, at frame 30, has only about 216 frames of the old sequence
        // left, so 240 would bring out anything that survived. The log is drained first because in
        // the last case the interstitial has already been requested.
        run.frames(60 * 4);
        EXPECT_FALSE(run.active(run.end.root));
        EXPECT_FALSE(run.active(run.end.content));
        EXPECT_FLOAT_EQ(run.scaleOf(run.end.window).y, 0);
        EXPECT_FALSE(run.active(run.control->panelHint));
        EXPECT_FALSE(contains(run.drainLog(), "AndroidAgent showInterstitial"));
        for (ObjectId star : run.manager->starEndGame) EXPECT_EQ(run.scaleOf(star), (Vec3{0, 0, 0}));
    }
}

TEST(GameManagerFlowTest, PopUpPanelV2ShowsTheRootOnly) {
    FlowRun run;
    run.manager->PopUpPanelV2(run.pause.root);
    // Longer than the 30 frames of a pop, so a window that was going to grow would have done so.
    run.frames(40);
    EXPECT_TRUE(run.active(run.pause.root));
    EXPECT_FALSE(run.active(run.pause.content));
    EXPECT_FLOAT_EQ(run.scaleOf(run.pause.window).y, 0);
}

TEST(GameManagerFlowTest, SwitchesToggleTheSavedValuesAndThePictures) {
    FlowRun run;  // first launch: both switches on
    const auto sprite = [&run](ObjectId id) {
        return run.engine.world().at(id).getComponent<Image>()->sprite;
    };
    run.manager->BtMusic();
    EXPECT_EQ(run.engine.prefs().getInt("music1"), 0);
    EXPECT_EQ(sprite(run.manager->music), "icon_music_off");
    run.manager->BtMusic();
    EXPECT_EQ(run.engine.prefs().getInt("music1"), 1);
    EXPECT_EQ(sprite(run.manager->music), "icon_music");
    run.manager->BtSound();
    EXPECT_EQ(run.engine.prefs().getInt("sound1"), 0);
    EXPECT_EQ(sprite(run.manager->sound), "icon_sound_off");
    run.manager->AudioClick();
    // Nothing has been drained since the setup, so this also requires that the switches themselves
    // made no sound.
    EXPECT_TRUE(run.device->drainEvents().empty()) << "no click with the sound off";
    run.manager->BtSound();
    EXPECT_EQ(sprite(run.manager->sound), "icon_sound");
    run.manager->AudioClick();
    EXPECT_TRUE(contains(run.device->drainEvents(), "play click click vol=1 loop=0"));
}

// Next goes on to the following stage while its level file exists; after the last one (or past
// the thousandth stage) it goes to the stage grid instead of a blank scene.
TEST(GameManagerFlowTest, NextStageOrTheGridAfterTheLast) {
    struct Case {
        int levelFiles;
        int stage;
        int scene;
        int stageAfter;
        bool musicRestart;
    };
    // With three files, stage 1 moves on to stage 2, which is mapdata3, but stage 2 would need
    // mapdata4 and goes to the grid. In the last row mapdata1001 does exist, so it is the
    // thousand-stage limit that stops it.
    const Case cases[] = {
        {3, 0, kLevel, 1, false},        {3, 1, kLevel, 2, false},       {3, 2, kTitle, 2, true},
        {1000, 998, kLevel, 999, false}, {1001, 999, kTitle, 999, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stage);
        FlowRun run(c.levelFiles);
        run.data().numberStage = c.stage;
        run.manager->NextGame();
        EXPECT_TRUE(contains(run.drainLog(), "AndroidAgent hideBanner"));
        EXPECT_EQ(run.data().numberStage, c.stageAfter) << "raised before the level scene loads";
        EXPECT_EQ(run.data().bg, c.musicRestart);
        EXPECT_TRUE(run.active(run.loadingScreen));
        // The stage and the loading screen change within the call, while the scene itself is
        // replaced during the frames that follow.
        run.frames(3);
        EXPECT_EQ(run.engine.scenes().activeIndex(), c.scene);
    }
}

TEST(GameManagerFlowTest, ExitLoadsTheTitleScene) {
    FlowRun run;
    // Cleared first, so that the true found below must have been set by ExitGame.
    run.data().bg = false;
    run.manager->ExitGame();
    EXPECT_TRUE(contains(run.drainLog(), "AndroidAgent hideBanner"));
    EXPECT_TRUE(run.data().bg);
    run.frames(3);
    EXPECT_EQ(run.engine.scenes().activeIndex(), kTitle);
}

}  // namespace
}  // namespace ck
