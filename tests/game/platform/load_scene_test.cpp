#include "game/platform/load_scene.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <vector>

#include "engine/runtime/engine.hpp"
#include "engine/ui/progress_bar.hpp"

namespace ck {
namespace {

constexpr float kFrame = 1.0f / 60;

TEST(LoadBarTest, RawProgressToBarValue) {
    struct Case {
        float progress;
        float bar;
        std::optional<float> boot;  // nothing: the boot bar is left as it is
    };
    const Case cases[] = {
        {0.0f, 0.0f, std::nullopt},  {0.18f, 0.2f, std::nullopt},
        {0.36f, 0.4f, std::nullopt}, {0.45f, 0.5f, 0.5f},
        {0.9f, 1.0f, 1.0f},          {1.0f, 1.0f, 1.0f},
        {-0.5f, 0.0f, std::nullopt}, {std::numeric_limits<float>::quiet_NaN(), 0.0f, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.progress);
        EXPECT_NEAR(loadBarValue(c.progress), c.bar, 1e-6f);
        const std::optional<float> boot = bootBarValue(c.progress);
        ASSERT_EQ(boot.has_value(), c.boot.has_value());
        if (boot) {
            EXPECT_NEAR(*boot, *c.boot, 1e-6f);
        }
    }
}

class Caller : public ComponentOf<Caller> {};

// Scene 0 holds a loader (loading screen as first child, its bar) and a caller; scene 1 is the
// scene being loaded, built in `steps` steps, one per frame.
struct LoaderRun {
    explicit LoaderRun(int steps) {
        engine.log().setEcho(false);
        engine.scenes().registerScene(0, {"from", [this](SceneBuild& b) { b.step([this] { build(); }); }});
        engine.scenes().registerScene(1, {"to", [steps](SceneBuild& b) {
                                              for (int i = 0; i < steps; ++i) b.step([] {});
                                          }});
        engine.scenes().loadNow(0);
        engine.frame(kFrame);
    }
    void build() {
        World& world = engine.world();
        loaderObject = world.create("LoadScene");
        screen = world.create("loadingScreen", loaderObject);
        world.at(screen).setActive(false);
        barObject = world.create("bar", screen);
        bar = &world.at(barObject).addComponent<ProgressBar>();
        world.at(loaderObject).addComponent<LoadScene>().slider = barObject;
        caller = &world.at(world.create("caller")).addComponent<Caller>();
    }
    [[nodiscard]] bool screenShown() { return engine.world().at(screen).activeSelf(); }

    Engine engine;
    ObjectId loaderObject, screen, barObject;
    ProgressBar* bar = nullptr;
    Caller* caller = nullptr;
};

// The bar shows the progress the engine reported by the frame before: 0.18 of a five-step load
// after its first step, and so on, until the new scene switches in.
TEST(LoadSceneTest, BarFollowsTheLoadUntilTheSceneSwitches) {
    LoaderRun run(5);
    LoadScene::Instance->LoadAsynScene(*run.caller, 1);
    EXPECT_TRUE(run.screenShown());
    const float expected[] = {0.0f, 0.2f, 0.4f, 0.6f};
    for (float value : expected) {
        run.engine.frame(kFrame);
        ASSERT_EQ(run.engine.scenes().activeIndex(), 0);
        EXPECT_NEAR(run.bar->value(), value, 1e-5f);
    }
    run.engine.frame(kFrame);
    EXPECT_EQ(run.engine.scenes().activeIndex(), 1);
}

// The boot variant leaves the bar alone until the load passes the 0.4 the timer filled: with ten
// steps, 0.36 (four steps) keeps the timer's 0.42, 0.45 shows 0.5.
TEST(LoadSceneTest, BootVariantNeverPullsTheBarBelowTheTimer) {
    LoaderRun run(10);
    run.bar->setValue(0.42f);
    LoadScene::Instance->LoadAsynSceneFirst(*run.caller, 1);
    std::vector<float> shown;
    while (shown.size() < 20) {
        run.engine.frame(kFrame);
        if (run.engine.scenes().activeIndex() != 0) break;  // the bar went with its scene
        shown.push_back(run.bar->value());
    }
    ASSERT_EQ(shown.size(), 9u);
    for (std::size_t frame = 0; frame < 5; ++frame) EXPECT_NEAR(shown[frame], 0.42f, 1e-6f) << frame;
    EXPECT_NEAR(shown[5], 0.5f, 1e-5f);
    EXPECT_NEAR(shown[8], 0.8f, 1e-5f);
    for (std::size_t i = 1; i < shown.size(); ++i) EXPECT_GE(shown[i], shown[i - 1]) << i;
}

// A scene with nothing to build is loaded at once: the routine ends before it touches the bar.
TEST(LoadSceneTest, LoadDoneInItsFirstFrameLeavesTheBarAlone) {
    LoaderRun run(0);
    run.bar->setValue(0.3f);
    LoadScene::Instance->LoadAsynScene(*run.caller, 1);
    EXPECT_TRUE(run.screenShown());
    EXPECT_FLOAT_EQ(run.bar->value(), 0.3f);
    run.engine.frame(kFrame);
    EXPECT_EQ(run.engine.scenes().activeIndex(), 1);
}

// The routine belongs to its caller: once the caller is gone the bar is no longer written.
TEST(LoadSceneTest, RoutineEndsWithItsCaller) {
    LoaderRun run(5);
    LoadScene::Instance->LoadAsynScene(*run.caller, 1);
    run.engine.frame(kFrame);
    run.engine.frame(kFrame);
    const float before = run.bar->value();
    run.engine.world().destroy(run.caller->objectId());
    run.engine.frame(kFrame);
    run.engine.frame(kFrame);
    EXPECT_FLOAT_EQ(run.bar->value(), before);
}

TEST(LoadSceneTest, UnknownSceneIndexIsRefusedAndTheSceneStays) {
    LoaderRun run(5);
    LoadScene::Instance->LoadAsynScene(*run.caller, 7);
    run.engine.frame(kFrame);
    EXPECT_FALSE(run.engine.scenes().loading());
    EXPECT_EQ(run.engine.scenes().activeIndex(), 0);
    EXPECT_FALSE(run.screenShown()) << "the scene must stay usable";
    const auto lines = run.engine.log().drain();
    EXPECT_FALSE(lines.empty());
}

// Boot: scene 0 holds the bar, the boot controller and a loader sharing the bar; scene 1 (the
// title) takes `steps` frames to build.
struct BootRun {
    BootRun(float waittime, int steps) {
        engine.log().setEcho(false);
        engine.scenes().registerScene(
            0, {"boot", [this, waittime](SceneBuild& b) { b.step([this, waittime] { build(waittime); }); }});
        engine.scenes().registerScene(1, {"title", [steps](SceneBuild& b) {
                                              for (int i = 0; i < steps; ++i) b.step([] {});
                                          }});
        engine.scenes().loadNow(0);
    }
    void build(float waittime) {
        World& world = engine.world();
        const ObjectId barObject = world.create("bootBar");
        bar = &world.at(barObject).addComponent<ProgressBar>();
        control = &world.at(world.create("LoadSceneControl")).addComponent<LoadSceneControl>();
        control->slider = barObject;
        control->waittime = waittime;
        const ObjectId loader = world.create("LoadScene");
        world.at(world.create("loadingScreen", loader)).setActive(false);
        world.at(loader).addComponent<LoadScene>().slider = barObject;
    }

    Engine engine;
    ProgressBar* bar = nullptr;
    LoadSceneControl* control = nullptr;
};

// The timer fills 0.4 over waittime seconds and starts the title load in the frame it gets there.
TEST(LoadSceneControlTest, TimerStartsTheTitleLoadWhenTheBarReachesItsShare) {
    struct Case {
        float waittime;
        int framesToShare;  // at 60 frames per second
    };
    for (const Case c : {Case{2, 120}, Case{1, 60}, Case{0, 1}, Case{-1, 1}}) {
        SCOPED_TRACE(c.waittime);
        BootRun run(c.waittime, 30);
        int frame = 0;
        while (!run.control->check && frame < 1000) {
            run.engine.frame(kFrame);
            ++frame;
        }
        EXPECT_NEAR(frame, c.framesToShare, 1);
        EXPECT_TRUE(run.engine.scenes().loading());
        EXPECT_NEAR(run.bar->value(), 0.4f, 0.01f);
    }
}

TEST(LoadSceneControlTest, BootBarAtTheShareAfterTwoSecondsAndNeverFallingBack) {
    BootRun run(2, 30);
    std::vector<float> shown;
    while (shown.size() < 1000) {
        run.engine.frame(kFrame);
        if (run.engine.scenes().activeIndex() != 0) break;
        shown.push_back(run.bar->value());
    }
    ASSERT_GT(shown.size(), 121u);
    EXPECT_NEAR(shown[59], 0.2f, 1e-3f);
    EXPECT_NEAR(shown[119], 0.4f, 1e-3f);
    for (std::size_t i = 1; i < shown.size(); ++i) ASSERT_GE(shown[i], shown[i - 1]) << "frame " << i;
    EXPECT_GT(shown.back(), 0.9f) << "the bar follows the load up to the switch";
    // Started once: a load restarted every frame would never reach the title in 30 frames.
    EXPECT_LE(shown.size(), 120u + 32u);
    EXPECT_EQ(run.engine.scenes().activeIndex(), 1);
}

}  // namespace
}  // namespace ck
