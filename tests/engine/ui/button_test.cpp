/*
 * Drives a button with simulated pointer input and checks two things: the lines its listeners
 * write to a journal, and the scale and colour it shows. The fixture builds one scaled button with
 * one listener and runs a frame before each test body. Tests then press, move, release or tap in
 * canvas coordinates and compare the journal through take(), which also empties it for the next
 * step. A second, parameterised suite changes the listener list from inside a click and compares
 * that click with the next one.
 */
#include "engine/ui/button.hpp"

#include <gtest/gtest.h>

#include "ui_test_support.hpp"

namespace ck {
namespace {

using test::Lines;

// Red, green and blue are all well above zero, so a dimmed copy can be strictly lower in each of
// them.
constexpr Color kBase{200, 120, 60, 255};

class ButtonTest : public ::testing::Test, public test::UiScene {
protected:
    // Centred on (360, 640) at twice its size, the button spans x 260 to 460 and y 590 to 690. A
    // touch at {360, 640} hits its middle and one at {600, 640} misses it.
    ButtonTest() {
        id = world.create("button");
        Object& object = world.at(id);
        object.transform.localPosition = {360, 640, 0};
        object.transform.localScale = {2, 2, 1};
        object.size = {100, 50};  // 200 x 100 on screen
        image = &object.addComponent<Image>();
        image->color = kBase;
        button = &object.addComponent<Button>();
        button->addListener([this] { journal.lines.push_back("clicked"); });
        frames(1);
    }
    // Looks the object up on each call, so it gives the scale of this moment, before or after a
    // press.
    [[nodiscard]] Vec3 scale() const { return world.at(id).transform.localScale; }

    ObjectId id;
    Image* image;
    Button* button;
};

TEST_F(ButtonTest, BecomesARaycastTargetAndFiresOnClick) {
    EXPECT_TRUE(image->raycastTarget);
    tap({360, 640});
    EXPECT_EQ(journal.take(), (Lines{"clicked"}));
}

TEST_F(ButtonTest, NonInteractableIgnoresInputAndShowsDimmed) {
    button->setInteractable(false);
    EXPECT_LT(image->color.r, kBase.r);
    EXPECT_LT(image->color.g, kBase.g);
    EXPECT_LT(image->color.b, kBase.b);

    press({360, 640});
    EXPECT_EQ(scale(), (Vec3{2, 2, 1})) << "no pressed feedback";
    release({360, 640});
    // A click made from code has to be refused as well, not just pointer input.
    button->click();
    EXPECT_TRUE(journal.lines.empty());

    button->setInteractable(true);
    // An exact match leaves no room for rounding lost between dimming and restoring.
    EXPECT_EQ(image->color, kBase) << "the colour comes back exactly";
    tap({360, 640});
    EXPECT_EQ(journal.take(), (Lines{"clicked"}));
}

TEST_F(ButtonTest, ADisabledButtonPassesTapsToItsParentOnlyWhenToldTo) {
    const ObjectId parent = world.create("parent");
    world.setParent(id, parent, true);
    probe(parent, "parent");
    frames(1);
    button->setInteractable(false);

    tap({360, 640});
    EXPECT_TRUE(journal.take().empty()) << "by default a disabled button still covers its parent";

    // Nothing else changes between the two taps, so this flag alone decides whether the parent
    // receives the second one.
    button->blocksWhenDisabled = false;
    tap({360, 640});
    EXPECT_EQ(journal.take(), (Lines{"parent.down", "parent.up", "parent.click"}));

    // blocksWhenDisabled is still false here, which shows that it has no say while the button is
    // interactable.
    button->setInteractable(true);
    tap({360, 640});
    EXPECT_EQ(journal.take(), (Lines{"clicked"})) << "an interactable button takes its taps again";
}

TEST_F(ButtonTest, ShrinksAndTintsOnlyWhileHeldOverItself) {
    press({360, 640});
    EXPECT_TRUE(button->isPressed());
    // The feedback multiplies the object's own scale, 2 * 0.94 = 1.88, instead of replacing it
    // with 0.94; z stays as it was.
    EXPECT_FLOAT_EQ(scale().x, 2 * 0.94f);
    EXPECT_FLOAT_EQ(scale().y, 2 * 0.94f);
    EXPECT_EQ(scale().z, 1);
    EXPECT_LT(image->color.r, kBase.r);

    // 95 from the centre: off the shrunk picture (94) but on the button (100).
    move({360 + 95, 640});
    EXPECT_TRUE(button->isPressed()) << "the hit area does not shrink with the picture";
    move({360 + 96, 640});
    EXPECT_TRUE(button->isPressed());

    move({600, 640});  // off the button
    EXPECT_FALSE(button->isPressed());
    EXPECT_EQ(scale(), (Vec3{2, 2, 1}));
    EXPECT_EQ(image->color, kBase);

    // Coming back with the same pointer presses the button again, because the press began on it.
    // The whole gesture then gives a single click, on release.
    move({360, 640});  // back on
    EXPECT_TRUE(button->isPressed());
    release({360, 640});
    EXPECT_FALSE(button->isPressed());
    EXPECT_EQ(scale(), (Vec3{2, 2, 1}));
    EXPECT_EQ(image->color, kBase);
    EXPECT_EQ(journal.take(), (Lines{"clicked"}));
}

// Pointer 1 goes down on the other target, which covers 50 to 150 on both axes, so the button must
// neither look pressed nor click. The other target still gets the release, although it happens
// over the button, but no click.
TEST_F(ButtonTest, AnotherPointerSlidingOnDoesNotPressIt) {
    const ObjectId other = target("other", {100, 100}, {100, 100});
    probe(other, "other");
    frames(1);
    press({100, 100}, 1);
    move({360, 640}, 1);
    EXPECT_FALSE(button->isPressed());
    release({360, 640}, 1);
    EXPECT_EQ(journal.take(), (Lines{"other.down", "other.exit", "other.up"}));
}

// Ending the pressed or dimmed look may undo only what the button itself changed. The scale was
// set to 1.5 during the press, so release must not put back 2; the alpha was set to 100 while
// dimmed, so only red, green and blue return.
TEST_F(ButtonTest, ChangesMadeByOthersWhileTintedOrShrunkAreKept) {
    press({360, 640});
    world.at(id).transform.localScale = {1.5f, 1.5f, 1};  // a bounce tween on the same object
    release({360, 640});
    EXPECT_EQ(scale(), (Vec3{1.5f, 1.5f, 1}));

    button->setInteractable(false);
    image->color.a = 100;  // a fade
    button->setInteractable(true);
    EXPECT_EQ(image->color, (Color{kBase.r, kBase.g, kBase.b, 100}));
}

TEST_F(ButtonTest, CopyOfANonInteractableTemplateWakesDimmedWithItsListeners) {
    const ObjectId templateId = world.createTemplate("icon");
    Object& original = world.at(templateId);
    original.size = {100, 100};
    original.addComponent<Image>().color = kBase;
    Button& templateButton = original.addComponent<Button>();
    templateButton.setInteractable(false);
    templateButton.addListener([this] { journal.lines.push_back("icon clicked"); });

    const ObjectId copyId = world.instantiate(templateId);
    // If the template were dimmed too, its copy could take the dimmed colour as its base and would
    // not get back to kBase below.
    EXPECT_EQ(original.getComponent<Image>()->color, kBase) << "the template keeps its look";
    Object& copy = world.at(copyId);
    EXPECT_TRUE(copy.getComponent<Image>()->raycastTarget);
    EXPECT_LT(copy.getComponent<Image>()->color.r, kBase.r);

    copy.getComponent<Button>()->setInteractable(true);
    EXPECT_EQ(copy.getComponent<Image>()->color, kBase);
    copy.getComponent<Button>()->click();
    EXPECT_EQ(journal.take(), (Lines{"icon clicked"}));
}

// Zero is the id that stands for no listener. The count of 2 is the fixture's listener plus
// "second"; the empty one is not stored. Removing the same id twice reports false the second time.
TEST_F(ButtonTest, RemoveListenerByIdAndEmptyListenersAreRefused) {
    const ListenerId second = button->addListener([this] { journal.lines.push_back("second"); });
    EXPECT_NE(second, 0u);
    EXPECT_EQ(button->addListener({}), 0u);
    EXPECT_EQ(button->listenerCount(), 2u);
    button->click();
    EXPECT_EQ(journal.take(), (Lines{"clicked", "second"}));
    EXPECT_TRUE(button->removeListener(second));
    EXPECT_FALSE(button->removeListener(second));
    button->click();
    EXPECT_EQ(journal.take(), (Lines{"clicked"}));
}

// Listeners a, b and c; one of them changes the list the first time it runs.
enum class Change : std::uint8_t { AddD, RemoveSelf, RemoveNext, RemovePrevious, RemoveAll, RemoveAllAddD };

// One row of the table: which listener acts, what it does to the list, and the journal expected
// from the click it acts in and from the one after.
struct DispatchCase {
    const char* name;
    int actor;  // 0 = a, 1 = b, 2 = c
    Change change;
    Lines firstClick;
    Lines secondClick;
    // GoogleTest finds this overload by argument-dependent lookup and prints the case name in
    // failure messages instead of raw bytes.
    friend void PrintTo(const DispatchCase& c, std::ostream* os) { *os << c.name; }
};

class ButtonDispatchTest : public ::testing::TestWithParam<DispatchCase>, public test::UiScene {};

TEST_P(ButtonDispatchTest, ListenerChangesDuringAClickAreDeliberate) {
    const DispatchCase& c = GetParam();
    Button& button = world.at(world.create("button")).addComponent<Button>();
    frames(1);
    ListenerId ids[3] = {};
    bool changed = false;
    const char* names[3] = {"a", "b", "c"};
    for (int i = 0; i < 3; ++i) {
        // The index is captured by value because the loop moves on; the other locals are captured
        // by reference and outlive both clicks.
        ids[i] = button.addListener([&, i] {
            journal.lines.push_back(names[i]);
            // Without the changed flag the actor would act again on the second click, and AddD,
            // for example, would leave two "d" listeners.
            if (i != c.actor || changed) return;
            changed = true;
            const auto addD = [&] { button.addListener([&] { journal.lines.push_back("d"); }); };
            switch (c.change) {
                case Change::AddD:
                    addD();
                    break;
                case Change::RemoveSelf:
                    button.removeListener(ids[i]);
                    break;
                case Change::RemoveNext:
                    // Needs an actor below 2, just as RemovePrevious needs one above 0, or the
                    // index leaves ids. The table uses 0 and 2.
                    button.removeListener(ids[i + 1]);
                    break;
                case Change::RemovePrevious:
                    button.removeListener(ids[i - 1]);
                    break;
                case Change::RemoveAll:
                    button.removeAllListeners();
                    break;
                case Change::RemoveAllAddD:
                    button.removeAllListeners();
                    addD();
                    break;
            }
        });
    }
    // With actor 1 and RemoveAllAddD, a runs, then b empties the list and adds d. c is gone before
    // its turn and d waits, so this click gives a, b and the next gives d.
    button.click();
    EXPECT_EQ(journal.take(), c.firstClick);
    button.click();
    EXPECT_EQ(journal.take(), c.secondClick);
}

// Case names become part of the test names, so they must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, ButtonDispatchTest,
    ::testing::Values(
        DispatchCase{
            "added_runs_from_the_next_click", 0, Change::AddD, {"a", "b", "c"}, {"a", "b", "c", "d"}},
        DispatchCase{"removed_before_its_turn_does_not_run", 0, Change::RemoveNext, {"a", "c"}, {"a", "c"}},
        DispatchCase{
            "removing_itself_lets_the_others_run", 1, Change::RemoveSelf, {"a", "b", "c"}, {"a", "c"}},
        DispatchCase{
            "removed_after_its_turn_ran_already", 2, Change::RemovePrevious, {"a", "b", "c"}, {"a", "c"}},
        DispatchCase{"removing_all_stops_the_rest", 0, Change::RemoveAll, {"a"}, {}},
        DispatchCase{"added_after_removing_all_waits", 1, Change::RemoveAllAddD, {"a", "b"}, {"d"}}),
    [](const ::testing::TestParamInfo<DispatchCase>& param) { return std::string(param.param.name); });

TEST_F(ButtonTest, HeldLongOrRightClickedRunsTheLongPressInsteadOfTheClick) {
    button->addLongPressListener([this] { journal.lines.push_back("long"); });
    // The cast drops the fraction and the 2 more than makes up for it: a ratio of 31.25 would give
    // 33 frames, so the hold surely lasts past the limit.
    const int longFrames = static_cast<int>(button->longPressSeconds / test::kFrame) + 2;

    tap({360, 640});
    EXPECT_EQ(journal.take(), (Lines{"clicked"})) << "a short press is a click";

    press({360, 640});
    frames(longFrames);
    EXPECT_EQ(journal.take(), (Lines{"long"})) << "it fires while still held";
    frames(longFrames);
    release({360, 640});
    EXPECT_TRUE(journal.take().empty()) << "once, and its release clicks nothing";

    // The secondary pointer needs no hold: no frames are asked for between press and release, yet
    // the long press runs, and runs alone.
    press({360, 640}, kSecondaryPointer);
    release({360, 640}, kSecondaryPointer);
    EXPECT_EQ(journal.take(), (Lines{"long"}));

    // Slid off before the time is up, then back: the timing stopped, the release is a click.
    press({360, 640});
    move({600, 640});
    // Waits out the full time away from the button; a timer still running would write "long" here.
    frames(longFrames);
    move({360, 640});
    release({360, 640});
    EXPECT_EQ(journal.take(), (Lines{"clicked"}));

    // Being non-interactable also silences the long press listener.
    button->setInteractable(false);
    press({360, 640}, kSecondaryPointer);
    release({360, 640}, kSecondaryPointer);
    EXPECT_TRUE(journal.take().empty());
}

// With no long press listener there is nothing to replace the click, so the held press and the
// secondary press give one click each.
TEST_F(ButtonTest, WithoutALongPressBothMouseButtonsAndLongPressesClick) {
    press({360, 640});
    frames(60);
    release({360, 640});
    press({360, 640}, kSecondaryPointer);
    release({360, 640}, kSecondaryPointer);
    EXPECT_EQ(journal.take(), (Lines{"clicked", "clicked"}));
}

}  // namespace
}  // namespace ck
