// A run of the game's persistent services for the economy's tests: saved data on an in-memory
// store (first-run defaults written), the audio service on the recording null device, and the
// ads bridge agent over a chosen backend. Screens under test are built by each test on top.
//
// With Backend::Java the videos wait for the test: answerVideo() posts the Java side's message,
// delivered at the start of the next frame as on a phone.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/audio_source.hpp"
#include "engine/audio/null_audio_device.hpp"
#include "engine/interop/desktop_bridge.hpp"
#include "engine/interop/java_bridge.hpp"
#include "engine/prefs/memory_store.hpp"
#include "engine/runtime/engine.hpp"
#include "engine/ui/input_event.hpp"
#include "game/audio/audio_control.hpp"
#include "game/platform/android_agent.hpp"
#include "game/progress/game_data.hpp"

namespace ck::test {

inline constexpr float kFrame = 1.0f / 60;

// The Java side of a phone, without a JVM: every call reaches it and returns normally; videos
// are answered by the test.
class PendingVideoBridge final : public JavaBridge {
public:
    [[nodiscard]] BridgeKind kind() const noexcept override { return BridgeKind::Java; }
    [[nodiscard]] bool available() override { return true; }
    bool init() override { return true; }
    bool showRewardedVideo() override {
        ++videos;
        return true;
    }
    bool showInterstitial() override {
        ++interstitials;
        return true;
    }
    bool showBanner() override { return true; }
    bool hideBanner() override { return true; }
    bool showUser() override {
        calls.push_back("showUser");
        return true;
    }
    bool showPrivacy() override {
        calls.push_back("showPrivacy");
        return true;
    }
    [[nodiscard]] std::string getParamExFun(const std::string&) override { return {}; }

    int videos = 0;
    int interstitials = 0;
    std::vector<std::string> calls;
};

enum class Backend : std::uint8_t {
    Java,     // a phone: videos answered later by answerVideo()
    StandIn,  // the desktop: every video pays out at once
    None,     // no bridge: every video fails at once
};

enum class Answer : std::uint8_t { Reward, Fail, Close };

class EconomyRun {
public:
    explicit EconomyRun(Backend backend = Backend::Java, std::uint64_t seed = 1) : engine(seed) {
        engine.log().setEcho(false);
        auto device =
            std::make_unique<NullAudioDevice>(std::string(CK_SOURCE_DIR) + "/assets/sounds", engine.log());
        audio = device.get();
        engine.setAudioDevice(std::move(device));
        if (backend == Backend::Java) {
            auto bridge = std::make_unique<PendingVideoBridge>();
            java = bridge.get();
            engine.setBridge(std::move(bridge));
        } else if (backend == Backend::StandIn) {
            engine.setBridge(std::make_unique<DesktopBridge>(engine.log()));
        }
        engine.scenes().registerScene(
            0, {"services", [this](SceneBuild& b) { b.step([this] { addServices(); }); }});
        engine.scenes().loadNow(0);
        frame();
        (void)audio->drainEvents();
    }

    [[nodiscard]] GameData& data() const { return *GameData::Instance; }
    [[nodiscard]] World& world() { return engine.world(); }
    [[nodiscard]] std::int32_t gold() const { return data().get(data().gold); }

    ObjectId object(std::string name, ObjectId parent = {}) {
        return engine.world().create(std::move(name), parent);
    }

    void frame(int count = 1) {
        for (int i = 0; i < count; ++i) engine.frame(kFrame);
    }
    // Whole frames until at least `seconds` of game time have passed.
    void seconds(double seconds) {
        const double end = engine.time().time + seconds - 1e-9;
        while (engine.time().time < end) engine.frame(kFrame);
    }

    // The Java side's answer to the pending video; it arrives with the next frame.
    void answerVideo(Answer answer) {
        static constexpr const char* kMethods[] = {"onCallRewardedVideo", "onFailRewardedVideo",
                                                   "onCloseRewardedVideo"};
        engine.bridge()->inbox().post(kMethods[static_cast<int>(answer)], "");
        frame();
    }
    [[nodiscard]] int videoRequests() const { return java != nullptr ? java->videos : 0; }

    // The Back key (Escape), pressed and released as a player would.
    void pressBack() {
        engine.pushInput(KeyEvent{key::kBack, true, false});
        frame();
        engine.pushInput(KeyEvent{key::kBack, false, false});
        frame();
    }

    // A finger's tap at the centre of the object, delivered to whatever is topmost there.
    void tap(ObjectId id) {
        const Vec2 at = engine.world().worldPosition(id);
        engine.pushInput(PointerEvent{PointerPhase::Down, at, 1});
        engine.pushInput(PointerEvent{PointerPhase::Up, at, 1});
        frame();
    }

    // Sound events of the recording device since the last call, e.g. "play giftTick spin vol=1 loop=0".
    [[nodiscard]] std::vector<std::string> sounds() { return audio->drainEvents(); }

    Engine engine;
    NullAudioDevice* audio = nullptr;
    PendingVideoBridge* java = nullptr;

private:
    void addServices() {
        World& w = engine.world();
        auto& saved = w.at(w.create("GameData")).addComponent<GameData>();
        saved.listItem = {{saved.numberBoom, 100, 3}, {saved.numberTele, 100, 3}, {saved.numberHint, 150, 2}};
        const ObjectId audioRoot = w.create("AudioControl");
        w.at(audioRoot).addComponent<AudioSource>().voiceName = "effect";
        auto& service = w.at(audioRoot).addComponent<AudioControl>();
        auto& music = w.at(w.create("audioBG", audioRoot)).addComponent<AudioSource>();
        music.voiceName = "music";
        service.audioBG = &music;
        auto& click = w.at(w.create("audioClick", audioRoot)).addComponent<AudioSource>();
        click.voiceName = "click";
        click.clip = AudioClip("click");
        service.audioClick = &click;
        w.at(w.create("AndroidAgent")).addComponent<AndroidAgent>();
    }
};

}  // namespace ck::test
