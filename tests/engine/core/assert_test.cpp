// The engine's misuse checks stop the program with their message instead of corrupting state.
#include "engine/core/assert.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/result.hpp"
#include "engine/runtime/engine.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/pointer_events.hpp"

namespace ck {
namespace {

constexpr float kFrame = 1.0f / 60;

// Runs a callable from its Update: the world is walking its components then.
class DuringUpdate : public ComponentOf<DuringUpdate> {
public:
    // The work is kept by value, since it runs later, when the world calls Update.
    explicit DuringUpdate(std::function<void(Engine&)> work) : work_(std::move(work)) {}
    void Update() override { work_(engine()); }

private:
    std::function<void(Engine&)> work_;
};

void fromUpdate(const std::function<void(Engine&)>& work) {
    Engine engine;
    // Scene 0 exists so that loadNow(0) from the hook fails for being called there and not for an
    // unregistered index.
    engine.scenes().registerScene(0, {"only", [](SceneBuild&) {}});
    engine.world().at(engine.world().create("hook")).addComponent<DuringUpdate>(work);
    // The frame calls the hook's Update, which runs the misuse in the middle of the world's walk.
    engine.frame(kFrame);
}

void staleHandle() {
    Engine engine;
    const ObjectId id = engine.world().create("gone");
    engine.world().destroy(id);
    // The sweep completes the destruction, so the id now refers to an object that is gone.
    engine.world().sweepDestroyed();
    (void)engine.world().at(id);
}

void instantiateDestroyed() {
    Engine engine;
    const ObjectId source = engine.world().createTemplate("template");
    engine.world().destroy(source);
    engine.world().sweepDestroyed();
    (void)engine.world().instantiate(source);
}

// No frame is run here, so the check has to fire in the option call itself and not when the tween
// first advances.
void tweenOption(const std::function<void(TweenManager&, ObjectId)>& misuse) {
    Engine engine;
    misuse(engine.tweens(), engine.world().create("target"));
}

void nestedPointerDispatch() {
    Engine engine;
    const ObjectId id = engine.world().create("pad");
    Object& pad = engine.world().at(id);
    pad.transform.localPosition = {100, 100, 0};
    pad.size = {50, 50};
    pad.addComponent<Image>().raycastTarget = true;
    // The handler sends a second event while the first is still being handled. Both points are the
    // pad's own position, so the Down lands on it and reaches the handler.
    pad.addComponent<PointerEvents>().onDown = [&engine](const PointerData&) {
        engine.ui().handle(PointerEvent{PointerPhase::Up, {100, 100}, 0});
    };
    engine.frame(kFrame);
    engine.ui().handle(PointerEvent{PointerPhase::Down, {100, 100}, 0});
}

// EXPECT_DEATH takes a regular expression, so messages must be escaped to match literally.
// Unescaped, the brackets in "value() of a failed Result" would form an empty group and the
// pattern would look for "value of a failed Result"; escaped it reads "value\(\) of a failed
// Result".
std::string escaped(const std::string& text) {
    std::string pattern;
    for (char c : text) {
        if (std::string("()[]{}.*+?^$|\\").find(c) != std::string::npos) pattern += '\\';
        pattern += c;
    }
    return pattern;
}

// The name becomes part of the test's name, so it must be unique and use only letters, digits and
// underscores. The message need only be a part of what the dying program prints.
struct Case {
    const char* name;
    std::function<void()> misuse;
    const char* message;
};

class EngineContractTest : public ::testing::TestWithParam<Case> {};

TEST_P(EngineContractTest, MisuseStopsWithItsMessage) {
    // In this style the child process starts the test program afresh and runs up to the death
    // check, instead of carrying on from a bare fork, which is risky once threads exist.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The misuse runs in the child process, so its abort does not take the other cases down.
    EXPECT_DEATH(GetParam().misuse(), escaped(GetParam().message));
}

const Case kCases[] = {
    {"StaleHandle", staleHandle, "stale or null object handle"},
    {"InstantiateDestroyed", instantiateDestroyed, "instantiate of a destroyed object"},
    {"NegativeSceneIndex",
     [] {
         Engine().scenes().registerScene(-1, {"bad", [](SceneBuild&) {}});
     },
     "negative scene index"},
    {"UnregisteredScene", [] { (void)Engine().scenes().loadAsync(7); },
     "load of an unregistered scene index"},
    {"LoadNowFromUpdate", [] { fromUpdate([](Engine& e) { e.scenes().loadNow(0); }); },
     "scene update or loadNow from a component hook or a build step"},
    {"SwitchFromUpdate", [] { fromUpdate([](Engine& e) { e.world().switchToStaged(); }); },
     "scene switch while the world walks its components"},
    {"EmptyRandomRange", [] { (void)Random(1).range(3, 3); }, "empty random range"},
    {"ValueOfFailure", [] { (void)Result<int>(Error{"no"}).value(); }, "value() of a failed Result"},
    {"ErrorOfSuccess", [] { (void)Result<int>(1).error(); }, "error() of a successful Result"},
    {"FromOnCounter",
     [] { tweenOption([](TweenManager& t, ObjectId o) { t.counter(o, 0, 9, 1, [](int) {}).from(2); }); },
     "from() on a tween without a starting value"},
    {"ScalarFromOnJump",
     [] { tweenOption([](TweenManager& t, ObjectId o) {
              // A jump moves a whole position, so a single number cannot be its start.
              t.jump(o, {1, 1, 0}, 2, 1, 1).from(2);
          }); },
     "a whole move or jump starts from a Vec3"},
    {"VectorFromOnRotate",
     [] { tweenOption([](TweenManager& t, ObjectId o) {
              // The reverse mismatch: a rotation starts from one angle, not from a vector.
              t.rotate(o, 90, 1).from(Vec3{1, 1, 1});
          }); },
     "only moves, scales and jumps start from a Vec3"},
    {"RelativeWait", [] { tweenOption([](TweenManager& t, ObjectId o) { t.wait(o, 1).relative(true); }); },
     "relative() on a tween without a starting value"},
    {"TweenUpdateFromCallback",
     [] {
         Engine engine;
         // A wait of 0 seconds completes in the first frame, so its callback calls update while
         // the frame's own update is still running.
         engine.tweens().wait(engine.world().create("owner"), 0).onComplete([&engine] {
             engine.tweens().update(kFrame);
         });
         engine.frame(kFrame);
     },
     "TweenManager::update called from a tween callback"},
    {"NestedPointerDispatch", nestedPointerDispatch, "UiSystem::handle called from inside a pointer handler"},
};

INSTANTIATE_TEST_SUITE_P(Engine, EngineContractTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& param) {
                             return std::string(param.param.name);
                         });

}  // namespace
}  // namespace ck
