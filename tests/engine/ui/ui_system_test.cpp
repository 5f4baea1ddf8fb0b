/*
 * Checks how pointer and wheel input finds its object and which events follow. A raycast picks the
 * topmost image under the point; each event then goes to the nearest object from there upwards
 * whose handler takes its type. Probes write what they receive into a shared journal, so a test
 * can compare the order of events across objects as well as their number. Gestures run a frame for
 * each input, and most scenes run one frame first, because a handler gets nothing until it has
 * woken.
 */
#include "engine/ui/ui_system.hpp"

#include <gtest/gtest.h>

#include <numbers>

#include "engine/ui/button.hpp"
#include "engine/ui/rect_mask.hpp"
#include "engine/ui/scroll_view.hpp"
#include "ui_test_support.hpp"

namespace ck {
namespace {

using test::Lines;
using test::Probe;
using Type = PointerEventType;

// Tests that loop over cases build a scene of their own for each case where journal lines, held
// pointers or objects would otherwise carry over into the next.
class UiSystemTest : public ::testing::Test, public test::UiScene {};

TEST_F(UiSystemTest, RaycastFindsTheTopmostTargetInDrawOrder) {
    const ObjectId panel = target("panel", {300, 300}, {400, 400});
    target("icon", {0, 0}, {100, 100}, panel);  // a child is drawn over its parent
    target("later", {450, 300}, {100, 100});    // a later root is drawn over everything before it
    const ObjectId plain = world.create("plain", panel);
    // It covers the whole panel and is drawn after the icon, so it would win both the "icon" and
    // the "panel" case if it could be hit.
    world.at(plain).size = {400, 400};  // no Image: never hit
    frames(1);

    struct Case {
        Vec2 point;
        const char* expected;  // nullptr = nothing
    };
    // The panel and the later root both reach x = 500. The point at 480 lies on both and goes to
    // the later one; the point at 550 lies on neither.
    const Case cases[] = {
        {{300, 300}, "icon"},  {{150, 150}, "panel"},  {{480, 300}, "later"},
        {{550, 300}, nullptr}, {{700, 1200}, nullptr},
    };
    for (const Case& c : cases) {
        const Object* hit = world.get(engine.ui().raycast(c.point));
        EXPECT_EQ(hit ? hit->name : "(nothing)", c.expected ? c.expected : "(nothing)")
            << "at " << c.point.x << "," << c.point.y;
    }
}

TEST_F(UiSystemTest, ActiveFullScreenOverlayTakesTheTouchFromTheButtonUnderIt) {
    const ObjectId buttonId = target("button", {360, 640}, {200, 100});
    int clicks = 0;
    world.at(buttonId).addComponent<Button>().addListener([&] { ++clicks; });
    const ObjectId overlay = target("overlay", {360, 640}, {720, 1280});
    frames(1);

    tap({360, 640});
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(engine.ui().raycast({360, 640}), overlay);

    // The overlay has no handler, yet it swallowed the tap above; only making it inactive lets the
    // raycast reach the button.
    world.at(overlay).setActive(false);
    tap({360, 640});
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiSystemTest, ClickOnlyWhenReleasedOverThePressedObject) {
    struct Case {
        const char* name;
        std::vector<Vec2> path;  // moves while held, the last one is the release
        Lines expected;
    };
    // Object a spans x 50 to 150 and b 250 to 350, so x = 400 is over neither. The up goes to the
    // pressed object wherever the finger lifts, while the click also needs the finger to be over
    // it.
    const Case cases[] = {
        {"released in place", {{100, 100}}, {"a.down", "a.up", "a.click"}},
        {"moved within", {{130, 110}, {140, 120}}, {"a.down", "a.up", "a.click"}},
        {"released outside", {{400, 100}}, {"a.down", "a.exit", "a.up"}},
        {"released over another", {{300, 100}}, {"a.down", "a.exit", "b.enter", "a.up", "b.exit"}},
        {"off and back", {{400, 100}, {100, 100}}, {"a.down", "a.exit", "a.enter", "a.up", "a.click"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::UiScene scene;
        scene.probe(scene.target("a", {100, 100}, {100, 100}), "a");
        scene.probe(scene.target("b", {300, 100}, {100, 100}), "b");
        scene.frames(1);
        scene.press({100, 100});
        for (std::size_t i = 0; i + 1 < c.path.size(); ++i) scene.move(c.path[i]);
        // The release may be at a new place with no move before it, so exit and enter have to be
        // worked out from the release itself, ahead of the up.
        scene.release(c.path.back());
        EXPECT_EQ(scene.journal.lines, c.expected);
    }
}

TEST_F(UiSystemTest, HeldPointerGetsExitAndEnterAsItSlidesAcrossControls) {
    // The direction controls: a slide from one onto the next ends one hold and starts the other.
    probe(target("up", {100, 100}, {100, 100}), "up");
    // This one spans x 170 to 270, clear of the first, which ends at 150.
    probe(target("left", {220, 100}, {100, 100}), "left");
    frames(1);

    move({100, 100});  // not held: hover is ignored
    press({100, 100});
    move({110, 100});  // still inside
    move({220, 100});
    move({100, 100});
    release({100, 100});
    // The finger ends on the object it pressed, so the click still comes after the detour. The
    // other control gets enter and exit but no down or up, as the press did not start there.
    EXPECT_EQ(journal.lines,
              (Lines{"up.down", "up.exit", "left.enter", "left.exit", "up.enter", "up.up", "up.click"}));
}

TEST_F(UiSystemTest, EachPointerIsTrackedOnItsOwn) {
    probe(target("a", {100, 100}, {100, 100}), "a");
    probe(target("b", {300, 100}, {100, 100}), "b");
    frames(1);

    press({100, 100}, 1);
    press({300, 100}, 2);
    move({310, 100}, 2);  // within b: no event for either
    // Pointer 1 lifts while pointer 2 is still down, so ending one press must leave the other's
    // state alone.
    release({100, 100}, 1);
    EXPECT_TRUE(engine.ui().isHeld(2));
    EXPECT_FALSE(engine.ui().isHeld(1));
    release({300, 100}, 2);
    EXPECT_EQ(journal.lines, (Lines{"a.down", "b.down", "a.up", "a.click", "b.up", "b.click"}));
}

TEST_F(UiSystemTest, SecondDownWithoutUpEndsTheFirstPress) {
    probe(target("a", {100, 100}, {100, 100}), "a");
    probe(target("b", {300, 100}, {100, 100}), "b");
    frames(1);
    press({100, 100});
    press({300, 100});
    // The first press ends where it was last seen, over a, and so still counts as a click.
    EXPECT_EQ(journal.take(), (Lines{"a.down", "a.up", "a.click", "b.down"}));
}

TEST_F(UiSystemTest, EventsGoToTheNearestAncestorThatHandlesTheirType) {
    const ObjectId list = target("list", {360, 640}, {600, 600});
    probe(list, "list", {Type::Drag});
    // The row has no image and cannot be hit itself; it gets its events only through the icon
    // inside it.
    const ObjectId row = world.create("row", list);
    probe(row, "row", {Type::Down, Type::Up, Type::Click});
    const ObjectId icon = target("icon", {0, 0}, {100, 100}, row);
    probe(icon, "icon", {Type::Scroll});  // takes nothing of a press
    frames(1);

    tap({360, 640});
    EXPECT_EQ(journal.take(), (Lines{"row.down", "row.up", "row.click"}));

    drag({360, 640}, {360, 600}, 4);
    // The moves are 10 units each. The first stays under the threshold, the second begins the
    // drag, the third and fourth report it, and the release ends it without another drag event.
    EXPECT_EQ(journal.take(),
              (Lines{"row.down", "row.up", "list.beginDrag", "list.drag", "list.drag", "list.endDrag"}))
        << "the drag starts past the threshold, ends the row's press and cancels its click";
}

TEST_F(UiSystemTest, WobbleBelowTheDragThresholdKeepsTheClick) {
    const ObjectId list = target("list", {360, 640}, {600, 600});
    // The list would take a drag, so only the threshold protects the click here.
    probe(list, "list", {Type::Drag});
    probe(target("row", {0, 0}, {100, 100}, list), "row", {Type::Down, Type::Up, Type::Click});
    frames(1);

    press({360, 640});
    // The distance counts, not the separate axes: 8 across and 6 down make sqrt(64 + 36) = 10.
    move({368, 646});  // 10 units from the press
    release({368, 646});
    EXPECT_EQ(journal.take(), (Lines{"row.down", "row.up", "row.click"}));
}

TEST_F(UiSystemTest, DragDeltasAddUpToTheMovementSinceThePress) {
    const ObjectId pad = target("pad", {360, 640}, {600, 600});
    Probe& probed = probe(pad, "pad", {Type::Drag});
    frames(1);

    press({360, 640});
    move({360, 650});  // under the threshold: nothing yet
    move({360, 670});
    // The 10 units held back by the threshold are included, 670 - 640 = 30. Later deltas run from
    // the previous move, so the sum here is (-15, 50), exactly the way from the press to the last
    // point.
    EXPECT_EQ(probed.last.delta, (Vec2{0, 30})) << "the begin reports the movement since the press";
    move({345, 690});
    EXPECT_EQ(probed.last.delta, (Vec2{-15, 20}));
    EXPECT_EQ(probed.last.pressPosition, (Vec2{360, 640}));
    EXPECT_TRUE(engine.ui().isDragging(0));
    release({345, 690});
    EXPECT_EQ(journal.take(), (Lines{"pad.beginDrag", "pad.drag", "pad.endDrag"}));
}

TEST_F(UiSystemTest, DragCancelsTheClickAndScrollsTheScrollView) {
    const ObjectId view = target("view", {360, 640}, {600, 400});
    auto& scroll = world.at(view).addComponent<ScrollView>();
    const ObjectId content = world.create("content", view);
    world.at(content).size = {600, 2000};
    // The view's top is at y 440 and the content starts there, so the button spans 440 to 540 and
    // the press at 520 lands on it.
    const ObjectId buttonId = target("button", {0, -950}, {600, 100}, content);  // the first row
    int clicks = 0;
    Button& button = world.at(buttonId).addComponent<Button>();
    button.addListener([&] { ++clicks; });
    frames(1);

    press({360, 520});
    EXPECT_TRUE(button.isPressed());
    for (int y = 500; y >= 460; y -= 20) move({360, static_cast<float>(y)});
    EXPECT_FALSE(button.isPressed()) << "the button lets go once the list moves";
    // The move from 520 to 500 begins the drag and scrolls nothing; the remaining 40 units do.
    EXPECT_NEAR(scroll.offset(), 60 - 20, 0.01) << "the content follows the finger from where the drag began";
    // Scrolled by 40, the button spans 400 to 500. Without this check a release beside the button
    // would also give no click, and the test would prove nothing.
    ASSERT_EQ(engine.ui().raycast({360, 460}), buttonId) << "the release is over the button";
    release({360, 460});
    EXPECT_EQ(clicks, 0);
}

TEST_F(UiSystemTest, HitAreaFollowsRotationAndScale) {
    struct Case {
        const char* name;
        float degrees;
        Vec2 scale;
        Vec2 parentScale;
        Vec2 point;  // relative to the object's centre
        bool hit;
    };
    // The object is a 200 x 40 bar.
    const Case cases[] = {
        {"plain, along", 0, {1, 1}, {1, 1}, {90, 0}, true},
        {"plain, across", 0, {1, 1}, {1, 1}, {0, 30}, false},
        {"quarter turn, across is now along", 90, {1, 1}, {1, 1}, {0, 90}, true},
        {"quarter turn, along is now across", 90, {1, 1}, {1, 1}, {90, 0}, false},
        {"eighth turn, on the diagonal", 45, {1, 1}, {1, 1}, {60, 60}, true},
        {"eighth turn, off the diagonal", 45, {1, 1}, {1, 1}, {60, -60}, false},
        {"scaled up", 0, {2, 2}, {1, 1}, {190, 0}, true},
        {"scaled down", 0, {0.5f, 0.5f}, {1, 1}, {60, 0}, false},
        {"parent scaled", 0, {1, 1}, {1.5f, 3}, {140, 50}, true},
        {"mirrored", 0, {-1, 1}, {1, 1}, {-90, 0}, true},
        {"collapsed to nothing", 0, {0, 0}, {1, 1}, {0, 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::UiScene scene;
        const ObjectId parent = scene.world.create("parent");
        Object& p = scene.world.at(parent);
        p.transform.localPosition = {360, 640, 0};
        p.transform.localScale = {c.parentScale.x, c.parentScale.y, 1};
        const ObjectId bar = scene.target("bar", {0, 0}, {200, 40}, parent);
        Object& b = scene.world.at(bar);
        b.transform.localRotation = Quat::fromAngle(c.degrees * std::numbers::pi_v<float> / 180);
        b.transform.localScale = {c.scale.x, c.scale.y, 1};
        // No frame has run, so the raycast has to work from the transforms as they stand now.
        EXPECT_EQ(scene.engine.ui().raycast(Vec2{360, 640} + c.point) == bar, c.hit);
    }
}

TEST_F(UiSystemTest, MaskedChildOutsideTheMaskIsNotHit) {
    // Created first and as large as the canvas, it lies under everything and catches whatever the
    // mask turns away.
    const ObjectId below = target("below", {360, 640}, {720, 1280});
    const ObjectId viewport = world.create("viewport");
    world.at(viewport).transform.localPosition = {360, 640, 0};
    world.at(viewport).size = {200, 200};
    world.at(viewport).addComponent<RectMask>();
    const ObjectId inside = target("inside", {0, 0}, {100, 100}, viewport);
    // The mask spans y 540 to 740 and this object 690 to 890, so only its top 50 units can be hit.
    const ObjectId straddling = target("straddling", {0, 150}, {100, 200}, viewport);
    const ObjectId outside = target("outside", {0, 300}, {100, 100}, viewport);
    target("grandchild", {0, 0}, {50, 50}, outside);  // inside its parent, still outside the mask
    frames(1);

    EXPECT_EQ(engine.ui().raycast({360, 640}), inside);
    EXPECT_EQ(engine.ui().raycast({360, 730}), straddling) << "the part inside the mask is hit";
    EXPECT_EQ(engine.ui().raycast({360, 800}), below) << "the part outside is not";
    EXPECT_EQ(engine.ui().raycast({360, 940}), below);

    world.at(viewport).getComponent<RectMask>()->enabled = false;
    // With the mask off, the same point reaches the grandchild, which shows that the mask alone
    // hid it.
    EXPECT_EQ(engine.ui().raycast({360, 940}), world.find("grandchild"));
}

TEST_F(UiSystemTest, WheelGoesToTheNearestScrollHandlerUnderThePointer) {
    const ObjectId list = target("list", {360, 640}, {400, 400});
    Probe& probed = probe(list, "list", {Type::Scroll});
    // The raycast hits the row, which does not take scroll events, so the wheel passes up to the
    // list.
    probe(target("row", {0, 0}, {100, 100}, list), "row");  // takes presses, not the wheel
    probe(target("elsewhere", {100, 100}, {100, 100}), "elsewhere", {Type::Down});
    frames(1);

    wheel({360, 640}, -2);
    EXPECT_EQ(journal.take(), (Lines{"list.scroll"}));
    EXPECT_EQ(probed.last.scroll, -2);
    // Here an object is hit, but neither it nor a parent takes the wheel; the next point hits
    // nothing at all. Both notches are dropped.
    wheel({100, 100}, 1);
    wheel({700, 1200}, 1);
    EXPECT_TRUE(journal.lines.empty());
}

TEST_F(UiSystemTest, HandlerWhoseObjectIsDestroyedWhileHeldGetsNothingMore) {
    const ObjectId a = target("a", {100, 100}, {100, 100});
    probe(a, "a");
    frames(1);
    press({100, 100});
    // The pointer is still down, so the system keeps a press whose object has gone; neither the
    // exit nor the up may be sent to it.
    world.destroy(a);
    frames(2);  // swept
    move({150, 150});
    release({150, 150});
    EXPECT_EQ(journal.lines, (Lines{"a.down"}));
}

TEST_F(UiSystemTest, DisabledOrNotYetAwokenHandlersAreSkipped) {
    const ObjectId parent = target("parent", {100, 100}, {200, 200});
    probe(parent, "parent");
    const ObjectId child = target("child", {0, 0}, {100, 100}, parent);
    Probe& childProbe = probe(child, "child");
    // The child is still hit through its image; only its handler is passed over, so the press goes
    // on to the parent.
    childProbe.enabled = false;
    frames(1);
    tap({100, 100});
    EXPECT_EQ(journal.take(), (Lines{"parent.down", "parent.up", "parent.click"}));

    childProbe.enabled = true;
    // A later sibling covers the child, so the child's handler, enabled again, is not on the way
    // up from the hit object and stays out of both taps.
    const ObjectId late = target("late", {0, 0}, {100, 100}, parent);
    probe(late, "late");
    // Input comes first in the frame, before the new component wakes.
    tap({100, 100});
    EXPECT_EQ(journal.take(), (Lines{"parent.down", "parent.up", "parent.click"}));
    tap({100, 100});
    EXPECT_EQ(journal.take(), (Lines{"late.down", "late.up", "late.click"}));
}

}  // namespace
}  // namespace ck
