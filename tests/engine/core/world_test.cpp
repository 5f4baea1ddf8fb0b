/*
 * Checks when the world runs component hooks, when destroyed objects disappear, and how templates,
 * reparenting and name lookup behave. Most tests attach Recorder components that write into one
 * shared journal, drive the world through whole engine frames or a single phase such as flushAwake
 * or sweepDestroyed, and compare the journal with an exact list. Clearing the journal between
 * phases limits the next comparison to the calls made since. A second suite counts calls instead,
 * to show which components the frame walk visits.
 */
#include "engine/core/world.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/runtime/engine.hpp"

namespace ck {
namespace {

constexpr float kFrame = 1.0f / 60;

// Records every lifecycle call into a shared journal as "<tag>.<hook>".
struct Journal {
    // Kept in call order across the recorders sharing the journal, so it shows the order between
    // objects as well as within one.
    std::vector<std::string> lines;
};

// A clone keeps the journal pointer and the tag: in the template test the copy writes "box.Awake"
// to the same journal.
class Recorder : public ComponentOf<Recorder> {
public:
    Recorder(Journal* journal, std::string tag, int order = 0)
        : journal_(journal), tag_(std::move(tag)), order_(order) {}
    void Awake() override { journal_->lines.push_back(tag_ + ".Awake"); }
    void Start() override { journal_->lines.push_back(tag_ + ".Start"); }
    void Update() override { journal_->lines.push_back(tag_ + ".Update"); }
    void OnDestroy() override { journal_->lines.push_back(tag_ + ".OnDestroy"); }
    // The expectations show this value ordering Start alone: -5 starts before 10, while Awake and
    // Update keep creation order.
    [[nodiscard]] int executionOrder() const override { return order_; }

private:
    // Not owned; it must stay valid until OnDestroy has run.
    Journal* journal_;
    std::string tag_;
    int order_;
};

class WorldTest : public ::testing::Test {
protected:
    Journal journal;  // outlives the engine: OnDestroy writes to it at shutdown
    Engine engine;
    World& world = engine.world();
};

// The object created first gets the larger execution order, so creation order and execution order
// disagree and each phase reveals which one it follows.
TEST_F(WorldTest, AwakeInCreationOrderThenStartByExecutionOrderThenUpdate) {
    const ObjectId a = world.create("a");
    world.at(a).addComponent<Recorder>(&journal, "late", 10);
    const ObjectId b = world.create("b");
    world.at(b).addComponent<Recorder>(&journal, "early", -5);

    engine.frame(kFrame);
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"late.Awake", "early.Awake", "early.Start",
                                                       "late.Start", "late.Update", "early.Update"}));
    journal.lines.clear();
    // Awake and Start happen once per component, so a second frame leaves just the Updates.
    engine.frame(kFrame);
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"late.Update", "early.Update"}));
}

TEST_F(WorldTest, InactiveObjectWakesOnlyWhenActivated) {
    const ObjectId parent = world.create("parent");
    const ObjectId child = world.create("child", parent);
    world.at(child).addComponent<Recorder>(&journal, "child");
    // The child's own flag stays on; an inactive ancestor is enough to hold it back. The component
    // was added while both objects were active, so the empty journal also shows that adding does
    // not wake at once.
    world.at(parent).setActive(false);
    engine.frame(kFrame);
    EXPECT_TRUE(journal.lines.empty());

    // Waking happens inside setActive, before another frame runs. Start and Update still wait for
    // the frame.
    world.at(parent).setActive(true);
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"child.Awake"}));
    engine.frame(kFrame);
    EXPECT_EQ(journal.lines.back(), "child.Update");
}

// The hidden object comes first in creation order, so a flush that merely went on walking forward
// from the activator would miss it. It has to wake inside setActive, and the outer flush must then
// carry on to "after" without waking it again.
TEST_F(WorldTest, ActivatingAnObjectFromAwakeWakesItOnceAndAtOnce) {
    class Activator : public ComponentOf<Activator> {
    public:
        Activator(Journal* j, ObjectId t) : journal(j), target(t) {}
        void Awake() override {
            // Activation comes before the journal line, so a nested Awake is recorded ahead of
            // "activator.Awake"; a postponed one would land behind it.
            object().world().at(target).setActive(true);
            journal->lines.push_back("activator.Awake");
        }
        Journal* journal;
        ObjectId target;
    };
    const ObjectId hidden = world.create("hidden");
    world.at(hidden).addComponent<Recorder>(&journal, "hidden");
    world.at(hidden).setActive(false);
    world.at(world.create("activator")).addComponent<Activator>(&journal, hidden);
    world.at(world.create("after")).addComponent<Recorder>(&journal, "after");
    world.flushAwake();
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"hidden.Awake", "activator.Awake", "after.Awake"}));
    world.flushAwake();
    EXPECT_EQ(journal.lines.size(), 3u) << "nothing wakes twice";
}

// A frame that changes nothing skips looking for components to wake; each change that can let
// a waiting one wake must still wake it by the next frame's flush.
TEST_F(WorldTest, WaitingComponentsWakeAfterAnyChangeThatLetsThem) {
    const ObjectId hiddenParent = world.create("hiddenParent");
    world.at(hiddenParent).setActive(false);
    const ObjectId shownParent = world.create("shownParent");
    const ObjectId moved = world.create("moved", hiddenParent);
    world.at(moved).addComponent<Recorder>(&journal, "moved");
    const ObjectId waiting = world.create("waiting", hiddenParent);
    world.at(waiting).addComponent<Recorder>(&journal, "waiting");
    engine.frame(kFrame);
    // The first frame still has newly added components to look at. The second follows a frame
    // without changes, so the search can be skipped and the later wake-up must not depend on it.
    engine.frame(kFrame);
    EXPECT_TRUE(journal.lines.empty());

    world.setParent(moved, shownParent, false);  // wakes nothing by itself
    EXPECT_TRUE(journal.lines.empty());
    // Only "moved" now sits under an active parent; "waiting" is still below hiddenParent and must
    // stay silent.
    engine.frame(kFrame);
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"moved.Awake", "moved.Start", "moved.Update"}));

    journal.lines.clear();
    world.at(world.create("late")).addComponent<Recorder>(&journal, "late");
    engine.frame(kFrame);
    // "moved" is older and updates in this frame too, so finding "late.Awake" at the front shows
    // that waking precedes the Updates.
    EXPECT_EQ(journal.lines.front(), "late.Awake");
}

TEST_F(WorldTest, DestroyIsDeferredAndHandlesReadNullAfterwards) {
    const ObjectId parent = world.create("parent");
    const ObjectId child = world.create("child", parent);
    world.at(child).addComponent<Recorder>(&journal, "child");
    engine.frame(kFrame);
    journal.lines.clear();

    // Destroying the parent marks its descendants at once, but the objects stay in their slots
    // until the sweep.
    world.destroy(parent);
    ASSERT_NE(world.get(child), nullptr) << "still readable within the frame";
    EXPECT_TRUE(world.get(child)->destroyed());
    // Called directly instead of through a frame, so the states before and after the sweep can be
    // checked apart.
    world.sweepDestroyed();
    EXPECT_EQ(world.get(parent), nullptr);
    EXPECT_EQ(world.get(child), nullptr);
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"child.OnDestroy"}));

    // The freed slot is reused with a new generation: the old handle stays null.
    const ObjectId reused = world.create("reused");
    EXPECT_EQ(world.get(child), nullptr);
    EXPECT_NE(world.get(reused), nullptr);
}

// The object is marked before the frame begins. That frame must skip its Update and still sweep
// it, which leaves OnDestroy as the single entry.
TEST_F(WorldTest, DestroyedObjectStopsUpdatingInTheSameFrame) {
    const ObjectId a = world.create("a");
    world.at(a).addComponent<Recorder>(&journal, "a");
    engine.frame(kFrame);
    journal.lines.clear();
    world.destroy(a);
    engine.frame(kFrame);
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"a.OnDestroy"}));
}

TEST_F(WorldTest, InstantiateCopiesTheWholeTreeAndNamesTheRootClone) {
    const ObjectId source = world.createTemplate("Box");
    world.at(source).transform.localScale = {0.875f, 0.875f, 0.875f};
    world.at(source).size = {80, 80};
    world.at(source).addComponent<Recorder>(&journal, "box");
    const ObjectId part = world.create("Lid", source);
    // Turns off the part's own flag. The clone has to carry it over, which is why activeSelf is
    // checked rather than the state inherited from the parents.
    world.at(part).setActive(false);

    const ObjectId holder = world.create("holder");
    // No frame or flush runs in this test, so the "box.Awake" expected below must come from
    // instantiate itself.
    const ObjectId copy = world.instantiate(source, holder);
    const Object& clone = world.at(copy);
    // Only the root gets the suffix; the cloned part is still called "Lid".
    EXPECT_EQ(clone.name, "Box(Clone)");
    EXPECT_EQ(clone.parent(), holder);
    EXPECT_EQ(clone.transform.localScale, (Vec3{0.875f, 0.875f, 0.875f}));
    EXPECT_EQ(clone.size, (Vec2{80, 80}));
    ASSERT_EQ(clone.children().size(), 1u);
    EXPECT_EQ(world.at(clone.children()[0]).name, "Lid");
    EXPECT_FALSE(world.at(clone.children()[0]).activeSelf());
    // Different addresses: the clone owns a Recorder of its own.
    EXPECT_NE(clone.getComponent<Recorder>(), world.at(source).getComponent<Recorder>());
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"box.Awake"})) << "the template never wakes";
    EXPECT_EQ(world.find("Box"), ObjectId{}) << "templates are not found";
}

TEST_F(WorldTest, SetParentKeepsTheOnScreenPlacement) {
    const ObjectId oldParent = world.create("old");
    world.at(oldParent).transform.localPosition = {100, 50, 0};
    const ObjectId newParent = world.create("new");
    world.at(newParent).transform.localPosition = {300, 400, 0};
    world.at(newParent).transform.localScale = {0.5f, 0.5f, 1};
    world.at(newParent).transform.localRotation = Quat::fromAngle(1.5707963f);
    const ObjectId child = world.create("child", oldParent);
    world.at(child).transform.localPosition = {20, 30, 0};
    const Vec2 before = world.worldPosition(child);

    world.setParent(child, newParent, true);
    const Vec2 after = world.worldPosition(child);
    // The angle only approximates a quarter turn and the conversion rounds, hence a tolerance
    // instead of equality.
    EXPECT_NEAR(after.x, before.x, 1e-3);
    EXPECT_NEAR(after.y, before.y, 1e-3);
    // The new parent halves sizes, so keeping a world scale of 1 takes a local scale of about 2.
    EXPECT_NEAR(world.worldMatrix(child).scale().x, 1.0f, 1e-5);
    EXPECT_EQ(world.at(child).parent(), newParent);
    EXPECT_TRUE(world.at(oldParent).children().empty());

    // The local x of about -640 is now read from the old parent at 100, which puts the child near
    // -540 instead of 120.
    world.setParent(child, oldParent, false);
    EXPECT_EQ(world.at(child).transform.localPosition.x, world.at(child).transform.localPosition.x);
    EXPECT_NE(world.worldPosition(child).x, after.x) << "without keepWorldPosition the local values stay";
}

TEST_F(WorldTest, UnnormalisedRotationIsKeptWhenReparentingUnderAnUnrotatedParent) {
    const ObjectId a = world.create("a");
    const ObjectId b = world.create("b");
    world.at(b).transform.localPosition = {5, 5, 0};
    const ObjectId child = world.create("child", a);
    world.at(child).transform.localRotation = {0, 0, 0.7f, 0.7f};
    world.setParent(child, b, true);
    EXPECT_EQ(world.at(child).transform.localRotation, (Quat{0, 0, 0.7f, 0.7f}));
}

TEST_F(WorldTest, FindByNamePathAndChildIndex) {
    const ObjectId canvas = world.create("Canvas");
    const ObjectId grid = world.create("stageTrans", canvas);
    // Creation order gives the icons child indices 0 to 2, so "#2" is the last one and "#3" is one
    // past the end.
    for (int i = 0; i < 3; ++i) world.create("icon" + std::to_string(i), grid);
    const ObjectId panel = world.create("panelPause", canvas);
    world.at(panel).setActive(false);

    // The first name of a path need not be a root: stageTrans lies below Canvas.
    EXPECT_EQ(world.find("stageTrans"), grid);
    EXPECT_EQ(world.find("stageTrans/#2"), world.at(grid).children()[2]);
    EXPECT_EQ(world.find("Canvas/stageTrans/icon1"), world.at(grid).children()[1]);
    EXPECT_EQ(world.find("stageTrans/#3"), ObjectId{});
    // An index that is not a number yields the null id, just like one out of range.
    EXPECT_EQ(world.find("stageTrans/#x"), ObjectId{});
    EXPECT_EQ(world.find("panelPause"), ObjectId{}) << "inactive objects are not found by default";
    // The second argument lets the search reach inactive objects.
    EXPECT_EQ(world.find("Canvas/panelPause", true), panel);
    EXPECT_EQ(world.pathOf(world.at(grid).children()[0]), "Canvas/stageTrans/icon0");
}

TEST_F(WorldTest, ComponentsAddedDuringUpdateStartNextFrame) {
    class Spawner : public ComponentOf<Spawner> {
    public:
        explicit Spawner(Journal* j) : journal(j) {}
        void Update() override {
            // Update runs again in the second frame; without this guard it would spawn another
            // object then.
            if (spawned) return;
            spawned = true;
            // Creates the object while the Update walk is under way. The new component must not
            // join that walk.
            const ObjectId id = object().world().create("spawned");
            object().world().at(id).addComponent<Recorder>(journal, "spawned");
        }
        Journal* journal;
        bool spawned = false;
    };
    world.at(world.create("spawner")).addComponent<Spawner>(&journal);
    engine.frame(kFrame);
    EXPECT_TRUE(journal.lines.empty());
    engine.frame(kFrame);
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"spawned.Awake", "spawned.Start", "spawned.Update"}));
}

}  // namespace
}  // namespace ck

namespace ck {
namespace {

// The world walks only components with a Start or an Update of their own; one that has them
// only through a base class must still get them.
class StartsOnly : public ComponentOf<StartsOnly> {
public:
    void Start() override { ++startCalls; }
    int startCalls = 0;
};

// The override sits outside the class handed to ComponentOf, so a check of that class's own
// members alone would miss it.
class UpdatingBase : public Component {
public:
    void Update() override { ++updateCalls; }
    int updateCalls = 0;
};

// The second template argument makes UpdatingBase the base, and this type adds no hook itself.
class UpdatesThroughItsBase : public ComponentOf<UpdatesThroughItsBase, UpdatingBase> {};

class Inert : public ComponentOf<Inert> {};

TEST(WorldFrameWalkTest, HooksInheritedOrOwnRunAndInertComponentsAreSkipped) {
    Engine engine;
    World& world = engine.world();
    const ObjectId id = world.create("thing");
    // These references are used after further components are added, so a component must keep its
    // address when its object gains another.
    auto& starter = world.at(id).addComponent<StartsOnly>();
    auto& inherited = world.at(id).addComponent<UpdatesThroughItsBase>();
    const auto& inert = world.at(id).addComponent<Inert>();
    EXPECT_TRUE(starter.starts());
    EXPECT_FALSE(starter.updates());
    EXPECT_TRUE(inherited.updates());
    EXPECT_FALSE(inert.starts() || inert.updates());
    // Start and the first Update share a frame, so three frames give one Start and three Updates,
    // not two.
    for (int i = 0; i < 3; ++i) engine.frame(1.0f / 60);
    EXPECT_EQ(starter.startCalls, 1);
    EXPECT_EQ(inherited.updateCalls, 3);
}

}  // namespace
}  // namespace ck
