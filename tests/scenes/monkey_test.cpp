// A monkey on the real game: random taps on whatever control shows, random keys (the Back key
// often), random walks on the board, over the shipped stages, with the game's invariants checked
// after every frame. The seed is fixed so a failure replays; CK_MONKEY_FRAMES makes a longer run.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include "engine/audio/null_audio_device.hpp"
#include "engine/core/component_ref.hpp"
#include "engine/runtime/engine.hpp"
#include "engine/tween/tween_manager.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/ui_system.hpp"
#include "game/level_scene/game_control.hpp"
#include "game/level_scene/game_setup.hpp"
#include "game/progress/game_data.hpp"
#include "scenes/scenes.hpp"

namespace ck {
namespace {

constexpr int kBackKey = 27;
// A few minutes of play at 60 frames a second; the sanitizer build (Debug at -O1, ASan) runs a
// frame some six times slower, so it walks for a shorter while there (a few seconds of CI time).
// GCC announces AddressSanitizer with __SANITIZE_ADDRESS__, clang only through __has_feature.
#if defined(__SANITIZE_ADDRESS__)
#define CK_MONKEY_UNDER_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define CK_MONKEY_UNDER_ASAN 1
#endif
#endif
#if defined(CK_MONKEY_UNDER_ASAN)
constexpr int kDefaultFrames = 800;
#else
constexpr int kDefaultFrames = 12000;
#endif
constexpr int kFramesToReachEveryScene = 3000;

int framesToRun() {
    if (const char* text = std::getenv("CK_MONKEY_FRAMES")) {
        const int frames = std::atoi(text);
        if (frames > 0) return frames;
    }
    return kDefaultFrames;
}

class Monkey {
public:
    explicit Monkey(unsigned seed) : rng_(seed) { launch(); }

    // A fresh program run; the previous one's objects are not compared with the new ones.
    void launch() {
        engine = std::make_unique<Engine>();
        seen_.clear();
        gone_.clear();
        lastHints_ = 0;
        engine->log().setEcho(false);
        engine->textAssets() = TextAssets(CK_SOURCE_DIR "/assets");
        engine->setAudioDevice(
            std::make_unique<NullAudioDevice>(CK_SOURCE_DIR "/assets/sounds", engine->log()));
        scenes::registerScenes(*engine);
        engine->scenes().loadNow(scenes::kBoot);
    }

    // One random act, then one frame.
    void step() {
        const int roll = pick(100);
        if (roll < 35) {
            tapRandomControl();
        } else if (roll < 65) {
            walk();
        } else if (roll < 68) {
            engine->pushInput(KeyEvent{kBackKey, true, false});
            engine->pushInput(KeyEvent{kBackKey, false, false});
        } else if (roll < 78) {
            const int code = pick(512);
            engine->pushInput(KeyEvent{code, true, pick(4) == 0});
            engine->pushInput(KeyEvent{code, false, false});
        } else if (roll < 82) {
            tapAnywhere();
        }
        // The rest of the time the game runs on its own: pops, waits and steps finish.
        engine->frame(1.0f / 60);
        // A quit request ends the real program; the monkey starts it again.
        if (engine->quitRequested()) {
            launch();
            ++restarts;
        }
    }

    // Every invariant, with a message saying which one broke.
    [[nodiscard]] std::string broken() {
        if (const GameData* data = liveInstance(GameData::Instance)) {
            for (const std::string* key :
                 {&data->gold, &data->numberBoom, &data->numberTele, &data->numberHint})
                if (data->get(*key) < 0) return *key + " is " + std::to_string(data->get(*key));
        }
        if (std::string tweens = tweenOnDestroyedObject(); !tweens.empty()) return tweens;
        const GameControl* control = liveInstance(GameControl::Instance);
        if (control == nullptr) return {};
        return boardBroken(*control);
    }

    std::unique_ptr<Engine> engine;
    int restarts = 0;
    int historyChecks = 0;  // frames the move count was compared with a non-empty history
    std::set<int> scenesSeen;
    std::set<std::string> controlsTapped;

private:
    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }

    // Visible controls: a Button whose object is the topmost target at its own centre, or holds it.
    std::vector<std::pair<ObjectId, Vec2>> visibleControls() {
        std::vector<std::pair<ObjectId, Vec2>> shown;
        for (const Button* button : engine->world().componentsOfType<Button>()) {
            const ObjectId id = button->objectId();
            const Object* object = engine->world().get(id);
            if (object == nullptr || !object->activeInHierarchy()) continue;
            const Vec2 at = engine->world().worldPosition(id);
            const ObjectId hit = engine->ui().raycast(at);
            if (holds(id, hit)) shown.emplace_back(id, at);
        }
        return shown;
    }

    [[nodiscard]] bool holds(ObjectId root, ObjectId id) {
        for (const Object* o = engine->world().get(id); o != nullptr; o = engine->world().get(o->parent()))
            if (engine->world().get(root) == o) return true;
        return false;
    }

    void tapAt(Vec2 at) {
        engine->pushInput(PointerEvent{PointerPhase::Down, at, 0});
        engine->pushInput(PointerEvent{PointerPhase::Up, at, 0});
    }

    void tapRandomControl() {
        const auto shown = visibleControls();
        if (shown.empty()) return;
        const auto& [id, at] = shown[static_cast<std::size_t>(pick(static_cast<int>(shown.size())))];
        controlsTapped.insert(engine->world().at(id).name);
        tapAt(at);
    }

    void tapAnywhere() { tapAt(Vec2{static_cast<float>(pick(720)), static_cast<float>(pick(1280))}); }

    // The direction pad, when the stage shows it; a held press now and then.
    void walk() {
        static const char* const kPad[] = {"btUp", "btDown", "btLeft", "btRight", "btUndo"};
        const ObjectId pad = engine->world().find(kPad[pick(5)]);
        if (!pad) return;
        tapAt(engine->world().worldPosition(pad));
    }

    // Every object ever seen live is remembered. The tween system drops a tween whose object is
    // gone at its next update, before applying it; so once a full frame has run since an object
    // went, no tween may target it any more.
    std::string tweenOnDestroyedObject() {
        for (const ObjectId id : gone_)
            if (engine->tweens().isTweening(id)) return "a tween outlives its destroyed object by a frame";
        gone_.clear();
        std::vector<ObjectId> stack = engine->world().liveRoots();
        while (!stack.empty()) {
            const ObjectId id = stack.back();
            stack.pop_back();
            const Object* object = engine->world().get(id);
            if (object == nullptr) continue;
            seen_.insert(id);
            for (const ObjectId child : object->children()) stack.push_back(child);
        }
        for (auto it = seen_.begin(); it != seen_.end();) {
            if (engine->world().get(*it) != nullptr) {
                ++it;
                continue;
            }
            gone_.push_back(*it);
            it = seen_.erase(it);
        }
        return {};
    }

    std::string boardBroken(const GameControl& control) {
        int characters = 0;
        std::set<std::pair<int, int>> walls, boxes;
        for (const GameSetup* piece : engine->world().componentsOfType<GameSetup>())
            if (piece == control.character.get()) ++characters;
        if (control.character.get() == nullptr) return {};  // the stage is still being built
        if (characters != 1) return "characters on the board: " + std::to_string(characters);
        for (const auto& wall : control.listWall)
            if (const GameSetup* w = wall.get()) walls.emplace(w->transX, w->transY);
        for (const auto& box : control.listBox) {
            const GameSetup* b = box.get();
            if (b == nullptr) continue;
            const std::pair cell{b->transX, b->transY};
            if (walls.contains(cell)) return "a box inside a wall";
            if (!boxes.insert(cell).second) return "two boxes on one cell";
        }
        if (walls.contains({control.character->transX, control.character->transY}))
            return "the character inside a wall";

        // Moves equal the history's walks and pushes; skill entries (teleport, bomb) are in the
        // history but cost no move. A hint playback counts moves and writes no history, so the
        // check waits for the next fresh start (reset or new stage) after one.
        const GameData* data = liveInstance(GameData::Instance);
        const int hints = data != nullptr ? data->get(data->numberHint) : 0;
        if (hints < lastHints_) hintPlayed_ = true;
        lastHints_ = hints;
        if (control.moveNumber == 0 && control.listUndo.empty()) hintPlayed_ = false;
        if (hintPlayed_ || control.isMove) return {};
        int counted = 0;
        for (const auto& entry : control.listUndo)
            if (entry.style != UndoStyle::Teleport && entry.style != UndoStyle::DestroyWall) ++counted;
        if (!control.listUndo.empty()) ++historyChecks;
        if (counted != control.moveNumber)
            return "moves " + std::to_string(control.moveNumber) + " but " + std::to_string(counted) +
                   " walks and pushes in the history";
        return {};
    }

    std::mt19937 rng_;
    std::unordered_set<ObjectId> seen_;
    std::vector<ObjectId> gone_;
    int lastHints_ = 0;
    bool hintPlayed_ = false;
};

TEST(MonkeyTest, RandomPlayKeepsEveryInvariant) {
    Monkey monkey(20261223);
    const int frames = framesToRun();
    for (int frame = 0; frame < frames; ++frame) {
        monkey.step();
        monkey.scenesSeen.insert(monkey.engine->scenes().activeIndex());
        const std::string broken = monkey.broken();
        ASSERT_TRUE(broken.empty()) << "frame " << frame << ": " << broken;
    }
    std::string tapped;
    for (const auto& name : monkey.controlsTapped) tapped += name + " ";
    std::printf("%d frames, %d restarts, controls tapped: %s\n", frames, monkey.restarts, tapped.c_str());
    // A monkey that never left the boot screen proves nothing.
    EXPECT_TRUE(monkey.scenesSeen.contains(scenes::kTitle));
    if (frames >= kFramesToReachEveryScene) {
        EXPECT_TRUE(monkey.scenesSeen.contains(scenes::kLevel));
        EXPECT_GE(monkey.controlsTapped.size(), 10u);
        EXPECT_GT(monkey.historyChecks, 0);
    }
}

}  // namespace
}  // namespace ck
