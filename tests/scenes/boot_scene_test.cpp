/*
 * Runs the boot scene frame by frame and checks the loading bar, the long-lived services and the
 * sounds. Each test has its own SceneRun and loads the boot scene first, since the services'
 * static instances are used only after that. The bar test swaps in a title scene of known length
 * so that the load can be timed, while the services test goes through the scenes as SceneRun sets
 * them up. Sounds are checked through the audio events and log lines they leave behind.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/ui/progress_bar.hpp"
#include "engine/ui/text.hpp"
#include "game/audio/audio_control.hpp"
#include "game/platform/android_agent.hpp"
#include "scene_run.hpp"

namespace ck {
namespace {

using test::SceneRun;

// The title scene stands in as a build of `steps` frames, so the load has a course to follow.
void slowTitle(SceneRun& run, int steps) {
    // Registered under the title's own index, so the boot scene loads it as it would the real one.
    // steps is captured by value because the build runs after this function has returned.
    run.engine.scenes().registerScene(scenes::kTitle, {"title", [steps](SceneBuild& b) {
                                                           for (int i = 0; i < steps; ++i) b.step([] {});
                                                       }});
}

// The bar gains 0.2 a second up to 0.4, which takes 2 s or 120 frames, and then follows the load
// of 20 steps.
TEST(BootSceneTest, BarFillsToItsShareOnTheTimerThenFollowsTheTitleLoad) {
    SceneRun run;
    slowTitle(run, 20);
    run.engine.scenes().loadNow(scenes::kBoot);
    const ObjectId barId = run.find("bootBar");
    ASSERT_TRUE(barId);
    const ProgressBar& bar = *run.engine.world().at(barId).getComponent<ProgressBar>();
    const ObjectId loading = run.engine.world().find("Canvas/LoadScene/loadingScreen", true);
    ASSERT_TRUE(loading);

    std::vector<float> shown;
    int loadingFrom = -1;
    // bar refers into the boot scene and must not be read once that scene is gone, so the active
    // scene is checked again between running a frame and taking the value. The 400 frame limit
    // ends the loop if the switch does not happen.
    while (run.engine.scenes().activeIndex() == scenes::kBoot && shown.size() < 400) {
        run.frames(1);
        if (run.engine.scenes().activeIndex() != scenes::kBoot) break;
        shown.push_back(bar.value());
        if (loadingFrom < 0 && run.engine.world().at(loading).activeSelf())
            loadingFrom = static_cast<int>(shown.size());
    }
    EXPECT_EQ(run.engine.scenes().activeIndex(), scenes::kTitle);
    // Fatal, because shown[119], the value after the 120th frame, is read next.
    ASSERT_GT(shown.size(), 125u);
    EXPECT_NEAR(shown[119], 0.4f, 2e-3f) << "0.4 after 2 s";
    EXPECT_NEAR(loadingFrom, 120, 1) << "the title load starts when the bar reaches 0.4";
    for (std::size_t i = 1; i < shown.size(); ++i) ASSERT_GE(shown[i], shown[i - 1]) << "frame " << i;
    EXPECT_GE(shown.back(), 0.9f - 1e-4f) << "the bar follows the load up to the switch";
    // 120 frames on the timer, 20 for the steps and 2 to spare. A second load would add about 20
    // more and go past 142.
    EXPECT_LE(shown.size(), 120u + 22u) << "the load ran once";
}

TEST(BootSceneTest, ServicesLiveForTheWholeRunAndNeverTwice) {
    SceneRun run;
    run.engine.scenes().loadNow(scenes::kBoot);
    ASSERT_TRUE(run.until(scenes::kTitle));
    for (const char* name : {"GameData", "AudioControl", "AndroidAgent"}) EXPECT_TRUE(run.find(name)) << name;

    // Every scene holds the services; none of them may end up with a second live copy.
    run.engine.scenes().loadAsync(scenes::kBoot);
    // Going back to the boot scene builds its services again while the first ones are alive, which
    // is where a second copy could appear.
    ASSERT_TRUE(run.until(scenes::kBoot));
    run.engine.scenes().loadAsync(scenes::kLevel);
    ASSERT_TRUE(run.until(scenes::kLevel));
    const World& world = run.engine.world();
    EXPECT_EQ(world.componentsOfType<GameData>().size(), 1u);
    EXPECT_EQ(world.componentsOfType<AudioControl>().size(), 1u);
    EXPECT_EQ(world.componentsOfType<AndroidAgent>().size(), 1u);
    // A count of one is not enough: the static pointer must also name the survivor and not a
    // duplicate that was removed.
    EXPECT_EQ(world.componentsOfType<GameData>()[0], GameData::Instance);
    EXPECT_EQ(world.componentsOfType<AndroidAgent>()[0], AndroidAgent::instance);

    // The shop's three rows, each adding to an item count for a price.
    const GameData& data = *GameData::Instance;
    ASSERT_EQ(data.listItem.size(), 3u);
    // The rows are expected in this order, and style holds the same key under which the item's
    // count is kept.
    const std::string keys[] = {data.numberBoom, data.numberTele, data.numberHint};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(data.listItem[i].style, keys[i]);
        EXPECT_GT(data.listItem[i].price, 0);
        EXPECT_GT(data.listItem[i].number, 0);
    }
}

// The shipped tracks and effects through the service as the scenes lay it out: the files are
// found, the track timer gets the track's real length, each source plays on its own voice.
TEST(BootSceneTest, ShippedSoundsPlayOnTheirSources) {
    SceneRun run;
    run.engine.scenes().loadNow(scenes::kBoot);
    // One frame lets the scene start, and the drain then drops the events so far, so that only the
    // sounds asked for below are left to check.
    run.frames(1);
    (void)run.audio->drainEvents();
    AudioControl& audio = *AudioControl::Instance;
    audio.SetAudioBG();
    audio.SetAudioEffect(audio.push, 1, false);
    audio.AudioClick();
    audio.SetAudioGift(audio.gift_appear, 1, false);
    audio.SetaudioSpin();
    audio.SetAuioCollect();
    const auto events = run.audio->drainEvents();
    // Each event is searched for on its own, so neither their order nor other events among them
    // matter.
    for (const char* expected : {"play music music1 vol=0.7 loop=0", "play effect push vol=1 loop=0",
                                 "play click click vol=1 loop=0", "play gift gift_appear vol=1 loop=0",
                                 "play spin spin vol=1 loop=0", "play collect item_collect vol=1 loop=0"})
        EXPECT_NE(std::find(events.begin(), events.end(), expected), events.end()) << expected;
    EXPECT_TRUE(run.engine.tweens().isTweening(audio.objectId())) << "the track has a length, so a timer";
    const auto lines = run.engine.log().drain();
    // A log line that names a path under sounds/ counts as a sound file that could not be used.
    for (const auto& line : lines) EXPECT_EQ(line.find("sounds/"), std::string::npos) << line;
}

}  // namespace
}  // namespace ck
