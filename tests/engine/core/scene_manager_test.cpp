/*
 * Exercises scene loading through a whole Engine: how work is spread over frames, when the switch
 * happens and what survives it. A scene is registered with a build function that queues steps and
 * background jobs; loadAsync returns a shared progress record, and each engine.frame moves the
 * load on. Objects made by the steps stay staged, unseen by find and not awakened, until the
 * switch puts them in place of the old scene's. Counters in the fixture record awakenings and the
 * job, so the tests can tell a finished build from an abandoned one. Later tests ask for a new
 * load from awkward places, such as an Update or a build step.
 */
#include "engine/core/scene_manager.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "engine/runtime/engine.hpp"

namespace ck {
namespace {

constexpr float kFrame = 1.0f / 60;

// Adds one to the fixture's counter when it wakes. It only borrows the pointer, so the counter
// must still exist at that moment.
class Marker : public ComponentOf<Marker> {
public:
    explicit Marker(int* awakeCount) : awakeCount_(awakeCount) {}
    void Awake() override { ++*awakeCount_; }

private:
    int* awakeCount_;
};

class SceneManagerTest : public ::testing::Test {
protected:
    // The build functions run at load time, not here; they capture the fixture and so may use
    // members declared after the engine.
    SceneManagerTest() {
        // Scene 0: one object; scene 1: four steps of objects and one background job.
        engine.scenes().registerScene(
            0, {"first", [this](SceneBuild& b) { b.step([this] { engine.world().create("firstRoot"); }); }});
        engine.scenes().registerScene(1, {"second", [this](SceneBuild& b) {
                                              for (int i = 0; i < 4; ++i) {
                                                  // The step runs in a later frame, after the loop has
                                                  // ended, so i must be captured by value.
                                                  b.step([this, i] {
                                                      const ObjectId id =
                                                          engine.world().create("part" + std::to_string(i));
                                                      engine.world().at(id).addComponent<Marker>(&awakened);
                                                  });
                                              }
                                              b.background([this] { jobRan = true; });
                                          }});
        engine.scenes().registerScene(2, {"empty", [](SceneBuild&) {}});
    }
    Engine engine;
    int awakened = 0;
    // Atomic because the job may run on a worker thread while the test reads the flag.
    std::atomic<bool> jobRan{false};
};

TEST_F(SceneManagerTest, LoadSpreadsOverFramesWithRisingProgressThenSwitches) {
    engine.scenes().loadNow(0);
    EXPECT_EQ(engine.scenes().activeName(), "first");
    const ObjectId persistent = engine.world().create("service");
    engine.world().dontDestroyOnLoad(persistent);

    auto load = engine.scenes().loadAsync(1);
    // Starts below any real progress, so a first reading of 0 passes.
    float last = -1;
    int frames = 0;
    while (!load->done) {
        engine.frame(kFrame);
        ++frames;
        EXPECT_GE(load->progress, last);
        // This also holds in the frame that finishes the load: done is the sign of completion, and
        // waiting for progress to reach 1 would never end.
        EXPECT_LE(load->progress, 0.9f);
        last = load->progress;
        // The switch happens in the frame that sets done, so the old scene's state can be checked
        // only while done is still false.
        if (!load->done) {
            EXPECT_EQ(awakened, 0) << "staged objects wake only at the switch";
            EXPECT_NE(engine.world().find("firstRoot"), ObjectId{}) << "old scene stays until the switch";
            EXPECT_EQ(engine.world().find("part0"), ObjectId{}) << "staged objects are not found";
        }
        ASSERT_LT(frames, 100);
    }
    EXPECT_EQ(frames, 5) << "one unit of work per frame: 1 job + 4 steps";
    EXPECT_TRUE(jobRan);
    EXPECT_EQ(engine.scenes().activeIndex(), 1);
    EXPECT_EQ(awakened, 4);
    EXPECT_EQ(engine.world().find("firstRoot"), ObjectId{});
    EXPECT_NE(engine.world().find("part3"), ObjectId{});
    EXPECT_NE(engine.world().get(persistent), nullptr) << "persistent objects survive";
}

TEST_F(SceneManagerTest, SceneWithoutWorkIsDoneAtOnce) {
    engine.scenes().loadNow(0);
    auto load = engine.scenes().loadAsync(2);
    // With nothing to build, the load is done before any frame has passed.
    EXPECT_TRUE(load->done);
    engine.frame(kFrame);
    EXPECT_EQ(engine.scenes().activeIndex(), 2);
    EXPECT_EQ(engine.world().find("firstRoot"), ObjectId{});
}

TEST_F(SceneManagerTest, NewLoadAbandonsTheOneUnderWay) {
    engine.scenes().loadNow(0);
    engine.scenes().loadAsync(1);
    // Two frames do two of the five units of work, so the load is replaced half way.
    engine.frame(kFrame);
    engine.frame(kFrame);
    auto load = engine.scenes().loadAsync(2);
    engine.frame(kFrame);
    EXPECT_TRUE(load->done);
    EXPECT_EQ(engine.scenes().activeIndex(), 2);
    EXPECT_EQ(engine.world().find("part0"), ObjectId{});
    EXPECT_EQ(awakened, 0);
}

// Starts a load of `index` from its Update once armed, as a button handler would.
class Reloader : public ComponentOf<Reloader> {
public:
    explicit Reloader(int index) : index_(index) {}
    void Update() override {
        if (!armed) return;
        // Disarmed first, so that one press gives one load; otherwise every later Update would
        // start it over.
        armed = false;
        load = engine().scenes().loadAsync(index_);
    }
    bool armed = false;
    std::shared_ptr<const LoadProgress> load;

private:
    int index_;
};

TEST_F(SceneManagerTest, LoadRequestedDuringUpdateReplacesTheHalfBuiltOneAfterTheWalk) {
    // The staged components of the half-built load sit behind the reloader in the world's list:
    // freeing them while the update walks that list read freed memory.
    engine.scenes().registerScene(
        3, {"reloading", [this](SceneBuild& b) {
                b.step([this] {
                    engine.world().at(engine.world().create("reloader")).addComponent<Reloader>(1);
                });
            }});
    engine.scenes().loadNow(3);
    auto* reloader = engine.world().at(engine.world().find("reloader")).getComponent<Reloader>();
    ASSERT_NE(reloader, nullptr);
    (void)engine.scenes().loadAsync(1);
    engine.frame(kFrame);
    engine.frame(kFrame);
    // The reloader alone would make the count 1. Anything else proves that staged objects exist,
    // without which the test would not reach the case it is about.
    ASSERT_NE(engine.world().objectCount(), 1u) << "the first load has staged objects";

    reloader->armed = true;
    engine.frame(kFrame);
    ASSERT_NE(reloader->load, nullptr);
    EXPECT_TRUE(engine.scenes().loading());
    EXPECT_GT(reloader->load->progress, 0.0f) << "the new load starts in the frame it was asked for";
    // A copy of the shared pointer is needed: the switch destroys the reloader along with its
    // scene, and reading reloader->load after that would touch freed memory.
    const auto load = reloader->load;
    for (int frames = 0; !load->done && frames < 100; ++frames) engine.frame(kFrame);
    EXPECT_TRUE(load->done);
    EXPECT_EQ(engine.scenes().activeIndex(), 1);
    EXPECT_EQ(awakened, 4) << "only the second build's objects wake";
    // The four parts of the new scene are all that is left; the reloader and the parts staged by
    // the first load no longer count.
    EXPECT_EQ(engine.world().objectCount(), 4u) << "the abandoned build is gone";
}

TEST_F(SceneManagerTest, LoadRequestedByABuildStepStartsWithTheNextUpdate) {
    // Replacing the load at once would free the step that is running.
    std::shared_ptr<const LoadProgress> fromStep;
    engine.scenes().registerScene(3,
                                  {"redirecting", [this, &fromStep](SceneBuild& b) {
                                       // The first step redirects to scene 2, so the second step
                                       // belongs to an abandoned load and must not run.
                                       b.step([this, &fromStep] { fromStep = engine.scenes().loadAsync(2); });
                                       b.step([this] { engine.world().create("laterStep"); });
                                   }});
    engine.scenes().loadNow(0);
    (void)engine.scenes().loadAsync(3);
    engine.frame(kFrame);
    ASSERT_NE(fromStep, nullptr);
    // Scene 2 has no work and would be done at once if asked for from outside; here the request
    // has to wait until the running step has returned.
    EXPECT_FALSE(fromStep->done);
    engine.frame(kFrame);
    EXPECT_TRUE(fromStep->done);
    EXPECT_EQ(engine.scenes().activeIndex(), 2);
    EXPECT_EQ(engine.world().find("laterStep"), ObjectId{});
}

TEST_F(SceneManagerTest, ThreadedJobsFinishBeforeTheSwitch) {
    engine.scenes().setPacing({1, 0, true});
    engine.scenes().loadNow(0);
    auto load = engine.scenes().loadAsync(1);
    // The worker runs on its own time: give it real seconds, not just frames.
    for (int i = 0; i < 5000 && !load->done; ++i) {
        // Until the job has run, the active scene must still be 0. After that the index is
        // compared with itself, which passes whether or not the switch has come.
        EXPECT_EQ(engine.scenes().activeIndex(), jobRan ? engine.scenes().activeIndex() : 0)
            << "no switch before the job has run";
        engine.frame(kFrame);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_TRUE(load->done);
    EXPECT_TRUE(jobRan);
    EXPECT_EQ(engine.scenes().activeIndex(), 1);
}

}  // namespace
}  // namespace ck
