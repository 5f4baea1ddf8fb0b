/*
 * Drives a scroll view over a grid of rows with one-frame gestures and checks where its offset
 * ends up. The offset grows as the content moves up, so an upward drag or a negative wheel notch
 * raises it from 0 towards the largest offset. Gestures only start a movement; the tests then run
 * frames until the view rests before they compare the final offset. Direct calls such as scrolling
 * to a row take effect without a frame.
 */
#include "engine/ui/scroll_view.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

#include "engine/ui/grid_layout.hpp"
#include "engine/ui/rect_mask.hpp"
#include "ui_test_support.hpp"

namespace ck {
namespace {

// A 600 x 800 viewport centred at (360, 640), so it spans y 240 to 1040, over a column of
// 30 rows of 100: the content is 3000 high and scrolls by up to 2200.
class ScrollViewTest : public ::testing::Test, public test::UiScene {
protected:
    ScrollViewTest() {
        viewId = target("view", {360, 640}, {600, 800});
        view = &world.at(viewId).addComponent<ScrollView>();
        contentId = world.create("content", viewId);
        world.at(contentId).size = {600, 0};
        // The content starts with no height; the grid gives it 30 * 100 = 3000 once it has laid
        // out the rows, which is why the constructor runs a frame before any test reads the
        // offsets.
        grid = &world.at(contentId).addComponent<GridLayout>();
        grid->cellSize = {600, 100};
        grid->fitHeight = true;
        for (int i = 0; i < 30; ++i)
            rows.push_back(target("row" + std::to_string(i), {}, {600, 100}, contentId));
        frames(1);
    }
    [[nodiscard]] float contentTop() const {
        // Positions are centres, so half the height leads to the top edge. With the view at rest
        // at offset 0 this is 240, and it falls by one unit for each unit scrolled.
        return world.worldPosition(contentId).y - world.at(contentId).size.y / 2;
    }
    // Runs frames until the view rests; returns the extreme offsets seen on the way.
    std::pair<float, float> settle(int maxFrames = 600) {
        float low = view->offset();
        float high = view->offset();
        // The limit keeps a view that never rests from hanging the test: 600 frames are ten
        // seconds. Reaching it is not reported here, so a caller that cares checks isMoving()
        // afterwards.
        for (int i = 0; i < maxFrames && view->isMoving(); ++i) {
            frames(1);
            low = std::min(low, view->offset());
            high = std::max(high, view->offset());
        }
        return {low, high};
    }

    ObjectId viewId;
    ObjectId contentId;
    ScrollView* view;
    GridLayout* grid;
    std::vector<ObjectId> rows;
};

TEST_F(ScrollViewTest, ContentStartsAtTheTopAndOnlyWhatIsInsideIsHit) {
    EXPECT_FLOAT_EQ(view->maxOffset(), 2200);
    EXPECT_FLOAT_EQ(contentTop(), 240);
    // The test adds no mask itself; it comes with the scroll view, and the raycasts below depend
    // on it.
    ASSERT_NE(world.at(viewId).getComponent<RectMask>(), nullptr);
    // Row 7 spans y 940 to 1040, the last one inside the viewport.
    EXPECT_EQ(engine.ui().raycast({360, 1000}), rows[7]);
    EXPECT_TRUE(engine.ui().raycast({360, 1100}).isNull()) << "row 8 lies below the viewport";
    view->scrollTo(150);
    EXPECT_FLOAT_EQ(contentTop(), 90) << "the content moves at once";
    // With the content top at 90, row 1 spans 190 to 290, so this point is on the row but above
    // the viewport's edge at 240.
    EXPECT_TRUE(engine.ui().raycast({360, 200}).isNull()) << "row 1 lies above the viewport";
}

TEST_F(ScrollViewTest, PulledPastAnEndItStretchesLessThanTheFingerAndSpringsBackExactly) {
    struct Case {
        const char* name;
        float start;
        float fingerMove;  // positive = down
        float end;
    };
    const Case cases[] = {{"top", 0, 300, 0}, {"bottom", 2200, -300, 2200}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        view->scrollTo(c.start);
        // Ten moves of 30 units. The first only begins the drag and scrolls nothing, which leaves
        // 270 units of pull, the upper bound below.
        drag({360, 640}, {360, 640 + c.fingerMove}, 10, false);
        const float overshoot = std::abs(view->offset() - c.end);
        EXPECT_GT(overshoot, 50);
        EXPECT_LT(overshoot, 270) << "less than the finger moved past the threshold";
        frames(30);
        EXPECT_FLOAT_EQ(std::abs(view->offset() - c.end), overshoot) << "held, it stays stretched";

        release({360, 640 + c.fingerMove});
        const auto [low, high] = settle();
        EXPECT_FALSE(view->isMoving());
        // Compared exactly: the spring has to finish on the end itself, not merely close to it.
        EXPECT_EQ(view->offset(), c.end);
        EXPECT_GE(low, c.end - overshoot - 0.01f);
        EXPECT_LE(high, c.end + overshoot + 0.01f) << "the spring never swings past the end";
    }
}

TEST_F(ScrollViewTest, FlingCoastsAndSettlesInsideTheEnds) {
    view->scrollTo(1000);
    drag({360, 800}, {360, 600}, 4);  // 50 units a frame
    const float atRelease = view->offset();
    EXPECT_GT(view->velocity(), 0);
    frames(1);
    EXPECT_GT(view->offset(), atRelease);
    const auto [low, high] = settle();
    EXPECT_FALSE(view->isMoving());
    EXPECT_GT(view->offset(), atRelease + 300) << "a fling carries on well past the release";
    EXPECT_LE(high, view->maxOffset());
    EXPECT_GE(low, atRelease);

    // The same fling near the bottom runs into the end, overshoots a little and comes back.
    view->scrollTo(2000);
    // The first of the four moves begins the drag, so the finger brings the view to about 2150 and
    // the fling carries it over the last 50.
    drag({360, 800}, {360, 600}, 4);
    const auto [unused, peak] = settle();
    EXPECT_GT(peak, 2200);
    EXPECT_EQ(view->offset(), 2200);
    (void)unused;
}

TEST_F(ScrollViewTest, FingerThatStopsBeforeLiftingGivesNoFling) {
    view->scrollTo(1000);
    drag({360, 800}, {360, 600}, 4, false);
    // The finger stays down without moving, so the speed of the drag must have died away by the
    // time it lifts.
    frames(20);
    release({360, 600});
    const float atRelease = view->offset();
    settle();
    EXPECT_NEAR(view->offset(), atRelease, 0.5);
}

TEST_F(ScrollViewTest, WheelGlidesByAStepPerNotchAndStopsAtTheEnds) {
    wheel({360, 640}, -1);
    EXPECT_GT(view->offset(), 0);
    EXPECT_LT(view->offset(), view->wheelStep) << "it glides rather than jumps";
    wheel({360, 640}, -1);  // a second notch on the way adds to the target
    settle();
    // Had the second notch been added to the offset reached so far instead of the target, the view
    // would stop short of two full steps.
    EXPECT_EQ(view->offset(), 2 * view->wheelStep);

    wheel({360, 640}, 5);
    settle();
    EXPECT_EQ(view->offset(), 0);

    view->scrollTo(2200);
    wheel({360, 640}, -3);
    settle();
    EXPECT_EQ(view->offset(), 2200);

    wheel({360, 100}, 3);  // outside the view
    settle();
    // From the bottom, three notches up would have moved the view, so an unchanged offset shows
    // the wheel was ignored.
    EXPECT_EQ(view->offset(), 2200);
}

TEST_F(ScrollViewTest, ScrollToShowMovesTheLeastThatShowsTheChild) {
    struct Case {
        const char* name;
        float start;
        std::size_t row;
        float expected;
    };
    // Row 12 spans 1200 to 1300 in the content, so its bottom edge meets the viewport's at 1300 -
    // 800 = 500. Row 3 starts at 300. At offset 100 the viewport shows 100 to 900, which already
    // holds row 5 at 500 to 600.
    const Case cases[] = {
        {"below: bottom edge to the bottom", 0, 12, 500},
        {"above: top edge to the top", 1500, 3, 300},
        {"already visible: unchanged", 100, 5, 100},
        {"the last row", 0, 29, 2200},
    };
    for (const Case& c : cases) {
        view->scrollTo(c.start);
        EXPECT_TRUE(view->scrollToShow(rows[c.row]));
        EXPECT_FLOAT_EQ(view->offset(), c.expected) << c.name;
    }
    // Neither the view itself nor a null id is a child of the content, so both are refused.
    EXPECT_FALSE(view->scrollToShow(viewId));
    EXPECT_FALSE(view->scrollToShow(ObjectId{}));

    // A row added this frame is laid out first.
    const ObjectId added = target("added", {}, {600, 100}, contentId);
    view->scrollTo(0);
    EXPECT_TRUE(view->scrollToShow(added));
    // The 31st row makes the content 3100 high, 3100 - 800 = 2300. With the old height the offset
    // would stop at 2200.
    EXPECT_FLOAT_EQ(view->offset(), 2300);
}

TEST_F(ScrollViewTest, NormalizedPositionAndBadOffsets) {
    view->scrollTo(1100);
    EXPECT_FLOAT_EQ(view->normalizedPosition(), 0.5f);
    view->setNormalizedPosition(1);
    EXPECT_FLOAT_EQ(view->offset(), 2200);
    view->scrollTo(-50);
    EXPECT_EQ(view->offset(), 0);
    view->scrollTo(5000);
    EXPECT_EQ(view->offset(), 2200);
    // A NaN fails every ordered comparison, so plain clamping could let it through and it would
    // then spread into every later offset.
    view->scrollTo(std::numeric_limits<float>::quiet_NaN());
    view->scrollBy(std::numeric_limits<float>::infinity());
    view->setNormalizedPosition(std::numeric_limits<float>::quiet_NaN());
    settle();
    EXPECT_EQ(view->offset(), 2200);
}

TEST_F(ScrollViewTest, ContentShorterThanTheViewDoesNotScroll) {
    // Five rows remain, 500 high in a viewport of 800. The frames that follow let the destroyed
    // rows go and the grid shrink.
    for (std::size_t i = 5; i < rows.size(); ++i) world.destroy(rows[i]);
    frames(2);
    EXPECT_EQ(view->maxOffset(), 0);
    EXPECT_FLOAT_EQ(contentTop(), 240);
    drag({360, 600}, {360, 400}, 5);
    settle();
    EXPECT_EQ(view->offset(), 0);
    // With nothing to scroll the range is 0, and dividing by it would give NaN.
    EXPECT_EQ(view->normalizedPosition(), 0);
}

}  // namespace
}  // namespace ck
