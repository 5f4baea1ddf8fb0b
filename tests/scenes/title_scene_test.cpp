/*
 * Drives the title scene with taps, keys and wheel events and compares what it shows with the
 * saved values. Each test launches a run of its own; the icon cases then save values and load the
 * scene again, so that the icons are built from them. A launch puts the title overlay over the
 * stage grid, so tests that act on the grid tap btPlay first. After an action they run frames to
 * let panels, scrolling and scene loads settle before they look. The last tests measure the
 * panels' rows against the well drawn in each panel picture.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/scroll_view.hpp"
#include "engine/ui/text.hpp"
#include "game/level_scene/game_manager.hpp"
#include "game/title/stage_setup.hpp"
#include "title_run.hpp"

namespace ck {
namespace {

using test::TitleRun;

// A stage's state follows from its index against the saved lock: below it is done, equal is open,
// above is locked.
enum class Look : std::uint8_t { Locked, Open, Done };

struct IconCase {
    const char* name;
    bool firstRun;  // as the defaults leave it, nothing else saved
    // The newest open stage's index: 5 means 0 to 4 are done, 5 is open and the rest are locked.
    // Some cases go below 0 or past 999 on purpose. A first run does not save it, yet the
    // expectations still use it, so there it has to match the default.
    int lockStage;
    std::vector<std::pair<int, int>> stars;  // stage index, saved stars
    std::vector<int> probes;                 // the icons looked at closely
};

class StageIconsTest : public ::testing::TestWithParam<IconCase> {};

// Works out each probed icon's expected look from the case alone and compares it with the tile's
// picture, button, label, stars and bounce.
TEST_P(StageIconsTest, EachIconShowsItsStateFromTheSavedValues) {
    const IconCase& c = GetParam();
    TitleRun run;
    ASSERT_TRUE(run.launch());
    // Values are written through the live GameData, so they can be saved only after a launch, and
    // the title scene has to load again to pick them up.
    if (!c.firstRun) {
        std::vector<std::pair<std::string, int>> saved{{"_lockStage", c.lockStage}};
        for (const auto& [stage, stars] : c.stars)
            saved.emplace_back("_starInStage" + std::to_string(stage), stars);
        ASSERT_TRUE(run.relaunchWith(saved));
    }
    PlayGame& title = run.title();
    World& world = run.engine.world();
    // These sizes are asserted because the code below indexes the lists directly.
    ASSERT_EQ(title.listStageIcon.size(), 1000u);
    ASSERT_EQ(world.at(title.stageTrans).children().size(), 1000u);
    ASSERT_EQ(title.listStar.size(), 1000u);
    EXPECT_EQ(title.listStar[12], "_starInStage12");

    // A negative lock counts as 0, so -3 still leaves the first stage open.
    const int lock = std::max(0, c.lockStage);
    auto savedStars = [&](int stage) { return run.data().get("_starInStage" + std::to_string(stage)); };
    for (int j : c.probes) {
        SCOPED_TRACE("stage index " + std::to_string(j));
        // With a lock of 1000 or more no index equals it, so every stage is done and none is open.
        const Look look = j < lock ? Look::Done : j == lock ? Look::Open : Look::Locked;
        const ObjectId tile = title.listStageIcon[static_cast<std::size_t>(j)];
        // Later tests tap tiles by this path, so it has to lead to the same object as the list.
        EXPECT_EQ(world.find("stageTrans/#" + std::to_string(j) + "/tile"), tile) << "reachable by path";
        const Object& icon = world.at(tile);
        const char* picture = look == Look::Done   ? "stage_done"
                              : look == Look::Open ? "stage_open"
                                                   : "stage_locked";
        EXPECT_EQ(icon.getComponent<Image>()->sprite, picture);
        EXPECT_EQ(icon.getComponent<Button>()->interactable(), look != Look::Locked);
        const StageSetup& setup = *icon.getComponent<StageSetup>();
        // Indices start at 0 but players see stages from 1, so index 999 reads "1000".
        EXPECT_EQ(world.at(setup.textStage).getComponent<Text>()->text, std::to_string(j + 1));
        EXPECT_EQ(world.at(setup.textStage).parent(), tile) << "the copy's own label, not the template's";
        EXPECT_EQ(world.at(setup.textStage).activeSelf(), look != Look::Locked);
        EXPECT_EQ(world.at(setup.stars).activeSelf(), look == Look::Done);
        ASSERT_EQ(setup.star.size(), 3u);
        // A done stage shows at least one gold star: saved values of 0 and -4 both show one, while
        // 7 fills all three because the loop stops there. On other icons the stars are hidden and
        // keep a single gold one.
        const int gold = look == Look::Done ? std::max(1, savedStars(j)) : 1;
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(world.at(setup.star[i]).getComponent<Image>()->sprite,
                      i < gold ? "star_full" : "star_empty")
                << "star " << i;
        EXPECT_EQ(run.engine.tweens().isTweening(tile), look == Look::Open)
            << "only the newest open stage bounces";
    }
    // Goes over all the icons, so a stray bounce on one that was not probed is caught too.
    const auto bouncing = std::count_if(title.listStageIcon.begin(), title.listStageIcon.end(),
                                        [&](ObjectId tile) { return run.engine.tweens().isTweening(tile); });
    // Once the lock reaches 1000 no stage is newly open, and nothing bounces.
    EXPECT_EQ(bouncing, lock < 1000 ? 1 : 0);

    // The grid opens on the newest open stage (the last one once all are done).
    const ObjectId newest = title.listStageIcon[static_cast<std::size_t>(std::min(lock, 999))];
    // The grid's parent is the window it scrolls in, whose edges limit what the player can see.
    const ObjectId view = world.at(title.stageTrans).parent();
    // A position is an object's centre and y grows downwards, so the top edge is half the height
    // less.
    const float top = world.worldPosition(view).y - world.at(view).size.y * 0.5f;
    const float bottom = top + world.at(view).size.y;
    const float y = world.worldPosition(newest).y;
    // The 60 units on either side of the tile's centre mean it must lie well inside the view, not
    // just peep in at an edge.
    EXPECT_GT(y - 60, top);
    EXPECT_LT(y + 60, bottom);
}

// Covers a fresh start, a mixed middle, the last stage open, all done, locks outside the range and
// star counts outside 1 to 3. The case names become part of the test names, so each must be unique
// and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    SavedValues, StageIconsTest,
    ::testing::Values(IconCase{"FirstRun", true, 0, {}, {0, 1, 2, 999}},
                      IconCase{"LockFiveMixedStars",
                               false,
                               5,
                               {{0, 1}, {1, 3}, {2, 2}, {3, 1}, {4, 3}},
                               {0, 1, 2, 3, 4, 5, 6, 999}},
                      IconCase{"Lock999", false, 999, {{998, 3}}, {0, 500, 998, 999}},
                      IconCase{"Lock1000", false, 1000, {{999, 2}}, {0, 999}},
                      IconCase{"LockBeyond", false, 1500, {}, {0, 999}},
                      IconCase{"NegativeLockOpensTheFirst", false, -3, {}, {0, 1}},
                      IconCase{"StarsOutOfRange", false, 3, {{0, 7}, {1, 0}, {2, -4}}, {0, 1, 2, 3}}),
    [](const auto& tested) { return std::string(tested.param.name); });

// Follows the first tile frame by frame, keeping the extremes of its height and counting how often
// it comes fully to rest.
TEST(StageSelectTest, TheNewestStageBouncesInPlaceWithoutEnd) {
    TitleRun run;
    ASSERT_TRUE(run.launch());
    ASSERT_TRUE(run.tap("btPlay"));
    const ObjectId tile = run.title().listStageIcon[0];
    const Transform& t = run.object(tile).transform;
    const float restY = run.engine.world().at(tile).transform.localPosition.y;
    float lowest = restY, highest = restY;
    int atRest = 0;
    bool wasAtRest = false;
    for (int frame = 0; frame < 400; ++frame) {  // about eight bounces
        run.frames(1);
        const float y = t.localPosition.y;
        lowest = std::min(lowest, y);
        highest = std::max(highest, y);
        // Place, rotation and scale must all be back at once; a tile at its resting height but
        // still squashed is not at rest.
        const bool rest = std::abs(y - restY) < 1e-3f && t.localRotation == Quat{} &&
                          t.localScale.x == 1.0f && t.localScale.y == 1.0f;
        // Counts arrivals at rest rather than frames spent there, so a long pause between two hops
        // adds one.
        if (rest && !wasAtRest) ++atRest;
        wasAtRest = rest;
    }
    // Y grows downwards: a hop is a smaller y.
    EXPECT_NEAR(restY - lowest, 30, 1e-3) << "each bounce hops 30 units up";
    EXPECT_NEAR(highest, restY, 1e-3) << "never below its place, and back to exactly it: no drift";
    EXPECT_GE(atRest, 6) << "it rests upright at full size between bounces";
    EXPECT_TRUE(run.engine.tweens().isTweening(tile));
}

// Under the title overlay the hop cannot be seen, and a hop that went on would keep the window
// drawing every frame.
TEST(StageSelectTest, TheNewestStageHoldsStillUnderTheTitleOverlay) {
    TitleRun run;
    ASSERT_TRUE(run.launch());
    const Transform& t = run.object(run.title().listStageIcon[0]).transform;
    // Compares every frame with the start, not just the last one, because a hop ends where it
    // began and would look like no movement.
    const auto movesOver = [&](int frames) {
        const Vec3 start = t.localPosition;
        const Vec3 startScale = t.localScale;
        bool moved = false;
        for (int frame = 0; frame < frames; ++frame) {
            run.frames(1);
            moved = moved || t.localPosition.y != start.y || t.localScale.x != startScale.x;
        }
        return moved;
    };
    EXPECT_FALSE(movesOver(120)) << "the overlay shows at launch";
    ASSERT_TRUE(run.tap("btPlay"));
    EXPECT_TRUE(movesOver(120)) << "the grid shows";
    ASSERT_TRUE(run.tap("btHome"));
    run.frames(60);  // a hop under way when the overlay came back stops where it is
    EXPECT_FALSE(movesOver(120)) << "back under the overlay";
}

TEST(StageSelectTest, TheOverlayOrGridIsRememberedAcrossSceneLoads) {
    TitleRun run(3);
    ASSERT_TRUE(run.launch());
    // A pointer, because loading the title scene again builds a new PlayGame and this has to be
    // set to it.
    PlayGame* title = &run.title();
    EXPECT_TRUE(run.active(title->titleGame)) << "a launch shows the title overlay";
    // The saved "title" value carries the choice between scenes: 1 brings up the overlay, 0 the
    // grid.
    EXPECT_EQ(run.data().get("title"), 1);

    ASSERT_TRUE(run.tap("btPlay"));
    EXPECT_FALSE(run.active(title->titleGame));
    EXPECT_EQ(run.data().get("title"), 0);
    EXPECT_TRUE(run.logged("AndroidAgent showBanner"));

    (void)run.engine.log().drain();
    ASSERT_TRUE(run.tap("stageTrans/#0/tile"));
    EXPECT_TRUE(run.logged("AndroidAgent hideBanner")) << "the banner goes before the stage loads";
    // Holds the index of the chosen stage, so 0 is a real choice; with none chosen it is -1, as
    // the checks after the return expect.
    EXPECT_EQ(run.data().numberStage, 0);
    ASSERT_TRUE(run.until(scenes::kLevel));
    EXPECT_EQ(run.data().numberStage, 0) << "the level scene starts on the chosen stage";

    ASSERT_NE(liveInstance(GameManager::Instance), nullptr);
    // Leaves through the manager directly, so this test does not depend on the pause panel.
    GameManager::Instance->ExitGame();
    ASSERT_TRUE(run.until(scenes::kTitle));
    title = &run.title();
    EXPECT_FALSE(run.active(title->titleGame)) << "back from a stage, the grid shows directly";
    EXPECT_EQ(run.data().numberStage, -1);
    EXPECT_EQ(run.data().backAndroid, GameData::BackAndroid::Nothing);

    ASSERT_TRUE(run.tap("btHome"));
    EXPECT_TRUE(run.active(title->titleGame));
    EXPECT_EQ(run.data().get("title"), 1);
    // Loads the scene again within the same run, so the overlay can only come from the value that
    // Home saved.
    ASSERT_TRUE(run.reloadTitle());
    EXPECT_TRUE(run.active(run.title().titleGame)) << "after Home the next start shows the overlay";
}

TEST(StageSelectTest, ALockedIconCannotBePressed) {
    TitleRun run;
    ASSERT_TRUE(run.launch());
    ASSERT_TRUE(run.tap("btPlay"));
    // Index 1 is locked on a first run, where only index 0 is open. The tap itself is expected to
    // succeed: it reports that the finger went down there, not that the button acted.
    ASSERT_TRUE(run.tap("stageTrans/#1/tile"));
    // Leaves time for a scene load to begin, so the checks below would notice one that started
    // late.
    run.frames(30);
    EXPECT_EQ(run.engine.scenes().activeIndex(), scenes::kTitle);
    EXPECT_FALSE(run.engine.scenes().loading());
    EXPECT_EQ(run.data().numberStage, -1);
}

TEST(StageSelectTest, TheGridScrollsByKeysAndWheelOnlyWhenItShows) {
    TitleRun run;
    ASSERT_TRUE(run.launch());
    World& world = run.engine.world();
    const ObjectId view = world.at(run.title().stageTrans).parent();
    ScrollView& scroll = *world.at(view).getComponent<ScrollView>();
    // 1000 icons in 200 rows makes five to a row.
    ASSERT_GT(scroll.maxOffset(), 30000.0f) << "200 rows of icons";

    // The same key is sent before and after btPlay, so the overlay is the only thing that can
    // explain the different result.
    run.pressKey(key::kEnd);
    run.frames(120);
    EXPECT_FLOAT_EQ(scroll.offset(), 0) << "the title overlay covers the grid";

    ASSERT_TRUE(run.tap("btPlay"));
    run.pressKey(key::kEnd);
    run.frames(120);
    EXPECT_NEAR(scroll.offset(), scroll.maxOffset(), 0.5f);
    EXPECT_TRUE(run.showing("stageTrans/#999/tile"));
    // Back to the top first, so that the wheel's offset below is measured from 0.
    run.pressKey(key::kHome);
    run.frames(120);
    EXPECT_NEAR(scroll.offset(), 0, 0.5f);

    // A negative turn moves down the list: -3 gives an offset of +3 wheel steps.
    run.engine.pushInput(WheelEvent{{360, 700}, -3});
    run.frames(60);
    EXPECT_NEAR(scroll.offset(), 3 * scroll.wheelStep, 0.5f) << "three notches down";
}

// Opens the settings panel from the grid, flips each switch there and back, then leaves through
// the rate button.
TEST(TitleMenusTest, SettingsPanelSwitchesAndRate) {
    TitleRun run;
    ASSERT_TRUE(run.launch());
    ASSERT_TRUE(run.tap("btPlay"));
    PlayGame& title = run.title();
    ASSERT_TRUE(run.tap("btSetting"));
    EXPECT_EQ(run.data().backAndroid, GameData::BackAndroid::StartGameSetting);
    // The panel's first child is the window that grows; the panel object around it is what opens
    // and closes.
    const ObjectId window = run.object(title.panelSetting).children().front();
    EXPECT_FALSE(run.showing("btMusic")) << "the content shows once the window has grown";
    run.frames(31);
    EXPECT_FLOAT_EQ(run.object(window).transform.localScale.y, 1);
    ASSERT_TRUE(run.showing("btMusic"));

    struct Switch {
        const char* control;
        const char* key;
        // The object whose sprite shows the state. Music and sound have a handle for it on the
        // title, while the other two switches are looked up by their own name.
        ObjectId picture;
    };
    for (const Switch& s :
         {Switch{"btMusic", "music1", title.music}, Switch{"btSound", "sound1", title.sound},
          Switch{"btTapWalk", "tapWalk1", run.find("btTapWalk")},
          Switch{"btDeadlock", "deadlockMark1", run.find("btDeadlock")}}) {
        SCOPED_TRACE(s.control);
        // These start switched on, so the first tap saves 0 and the second puts back 1, leaving
        // the setting as it was for the next switch.
        for (int expected : {0, 1}) {
            ASSERT_TRUE(run.tap(s.control));
            EXPECT_EQ(run.data().get(s.key), expected);
            EXPECT_EQ(run.object(s.picture).getComponent<Image>()->sprite,
                      expected ? "switch_on" : "switch_off");
        }
    }

    // Off until chosen; each takes effect at once.
    struct Display {
        const char* control;
        const char* key;
        // Asks the engine itself, since a saved value alone would not show that the choice was
        // applied.
        std::function<bool()> inEffect;
    };
    for (const Display& d :
         {Display{"btHighContrast", "highContrast", [&] { return run.engine.pictureSet().chosen() == "contrast"; }},
          Display{"btReducedMotion", "reducedMotion",
                  [&] { return run.engine.tweens().motionStyle() == MotionStyle::Reduced; }}}) {
        SCOPED_TRACE(d.control);
        // The order is reversed here because these start off: the first tap turns them on.
        for (int expected : {1, 0}) {
            ASSERT_TRUE(run.tap(d.control));
            EXPECT_EQ(run.data().get(d.key), expected);
            EXPECT_EQ(d.inEffect(), expected == 1);
        }
    }

    ASSERT_TRUE(run.tap("btRate"));
    EXPECT_FALSE(run.active(title.panelSetting)) << "the settings panel closes first";
    EXPECT_TRUE(run.active(title.panelRate));
    EXPECT_EQ(run.data().backAndroid, GameData::BackAndroid::TitleRate);
}

// The panel pictures' inner wells, as fractions of their size (x 34..566 of 600; panel_small.svg:
// y 126..390 of 440, panel.svg: y 146..750 of 800): every row of controls belongs inside, clear of
// the border.
constexpr float kWellLeft = 34.0f / 600, kWellRight = 566.0f / 600;
// The well's top and bottom edges as fractions of the picture's height, measured from its top.
struct WellRows {
    float top, bottom;
};
// Only the picture named "panel" gets the tall well; any other sprite is measured as the small
// panel, so a new panel picture needs its own entry here.
WellRows wellRowsOf(const std::string& sprite) {
    return sprite == "panel" ? WellRows{146.0f / 800, 750.0f / 800} : WellRows{126.0f / 440, 390.0f / 440};
}
constexpr float kSmallestCaption = 24;  // design units; smaller is hard to read on a phone

struct WellCase {
    const char* name;
    std::vector<const char*> open;  // the controls that open the panel, from the stage grid
    // The panel object itself; the picture with the well is its first child.
    const char* panel;
    std::vector<const char*> rows;
};

class PanelWellTest : public ::testing::TestWithParam<WellCase> {};

// Opens the panel the way a player would, finds the picture's well on the canvas and requires
// every listed row to lie inside it.
TEST_P(PanelWellTest, EveryRowSitsInsideTheWellWithReadableCaptions) {
    const WellCase& c = GetParam();
    TitleRun run;
    ASSERT_TRUE(run.launch());
    ASSERT_TRUE(run.tap("btPlay"));
    for (const char* control : c.open) {
        ASSERT_TRUE(run.tap(control)) << control;
        // Each panel gets just over half a second to open, since the next control in the list may
        // sit inside it and the rows are measured at full size.
        run.frames(31);
    }
    World& world = run.engine.world();
    const ObjectId window = run.object(world.find(c.panel)).children().front();
    const Affine2 frame = world.worldMatrix(window);
    const Vec2 size = run.object(window).size;
    const WellRows well = wellRowsOf(run.object(window).getComponent<Image>()->sprite);
    // Local coordinates run from the window's centre, hence the 0.5 taken off: in a window 600
    // wide the well runs from 34 - 300 = -266 to 566 - 300 = 266. The window's matrix then puts
    // these on the canvas.
    const Vec2 wellMin = frame.apply({size.x * (kWellLeft - 0.5f), size.y * (well.top - 0.5f)});
    const Vec2 wellMax = frame.apply({size.x * (kWellRight - 0.5f), size.y * (well.bottom - 0.5f)});
    for (const char* name : c.rows) {
        SCOPED_TRACE(name);
        const ObjectId row = run.find(name);
        ASSERT_TRUE(row);
        const Affine2 m = world.worldMatrix(row);
        const Vec2 half = run.object(row).size * 0.5f;
        // Two opposite corners stand for the whole row, which holds as long as neither it nor
        // anything above it is rotated.
        const Vec2 low = m.apply({-half.x, -half.y});
        const Vec2 high = m.apply({half.x, half.y});
        EXPECT_GE(low.x, wellMin.x);
        EXPECT_GE(low.y, wellMin.y);
        EXPECT_LE(high.x, wellMax.x);
        EXPECT_LE(high.y, wellMax.y);
        // Rows without a caption, such as a plain picture, are checked for their place only.
        if (const ObjectId caption = world.findChild(row, "caption")) {
            EXPECT_GE(run.object(caption).getComponent<Text>()->fontSize, kSmallestCaption);
        }
    }
}

// The rate panel is reached from inside the settings panel, so its case lists both controls in the
// order they are tapped.
INSTANTIATE_TEST_SUITE_P(Panels, PanelWellTest,
                         ::testing::Values(WellCase{"Settings",
                                                    {"btSetting"},
                                                    "panelSetting",
                                                    {"btMusic", "musicLabel", "btSound", "soundLabel",
                                                     "btTapWalk", "tapWalkLabel", "btDeadlock",
                                                     "deadlockLabel", "btLargeControls", "btLeftHanded",
                                                     "btHighContrast", "btReducedMotion", "btDeadlockCheck",
                                                     "btRate"}},
                                           WellCase{"Rate",
                                                    {"btSetting", "btRate"},
                                                    "panelRate",
                                                    {"rateText", "btRateStar1", "btRateStar5", "btRateNow",
                                                     "btRateLater", "btTerms", "btPrivacy"}}),
                         [](const auto& tested) { return std::string(tested.param.name); });

}  // namespace
}  // namespace ck
