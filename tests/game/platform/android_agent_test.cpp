#include "game/platform/android_agent.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/interop/desktop_bridge.hpp"
#include "engine/runtime/engine.hpp"

namespace ck {
namespace {

constexpr float kFrame = 1.0f / 60;
using Lines = std::vector<std::string>;

// A Java backend without a JVM: records the calls it gets; the bridge object can be missing and
// one method can fail, as a Java exception would make it.
class FakeJavaBridge final : public JavaBridge {
public:
    [[nodiscard]] BridgeKind kind() const noexcept override { return BridgeKind::Java; }
    // The check is recorded too, so a test can see when the agent looks for the bridge object and
    // when it relies on the one it has.
    [[nodiscard]] bool available() override {
        calls.push_back("available");
        return present;
    }
    bool init() override { return record("init"); }
    bool showRewardedVideo() override { return record("showRewardedVideo"); }
    bool showInterstitial() override { return record("showInterstitial"); }
    bool showBanner() override { return record("showBanner"); }
    bool hideBanner() override { return record("hideBanner"); }
    bool showUser() override { return record("showUser"); }
    bool showPrivacy() override { return record("showPrivacy"); }
    // The result of record is dropped here, so naming this method in failing changes nothing.
    [[nodiscard]] std::string getParamExFun(const std::string& param) override {
        record("getParamExFun");
        return "value of " + param;
    }

    bool present = true;
    // Name of the one method that reports failure. While it matches no method, every recorded call
    // succeeds.
    std::string failing;
    Lines calls;

private:
    // The call is noted before the result is decided, so a failing call still appears in the list.
    bool record(const std::string& method) {
        calls.push_back(method);
        return method != failing;
    }
};

// StandIn is the desktop bridge used in the editor, and None leaves the engine without a bridge.
enum class Backend : std::uint8_t { StandIn, Java, None };

// The agent on its own persistent object, as the boot scene holds it, over one kind of bridge.
class AgentRun {
public:
    // The bridge has to be in place before the scene loads, because the agent looks for it as it
    // wakes. The scene builder keeps this pointer, so the run must not be moved.
    explicit AgentRun(Backend backend, bool bridgeObjectPresent = true) {
        engine.log().setEcho(false);
        if (backend == Backend::StandIn) engine.setBridge(std::make_unique<DesktopBridge>(engine.log()));
        if (backend == Backend::Java) {
            auto owned = std::make_unique<FakeJavaBridge>();
            // The raw pointer is taken before ownership passes to the engine. It stays usable for
            // as long as the engine keeps this bridge.
            java = owned.get();
            java->present = bridgeObjectPresent;
            engine.setBridge(std::move(owned));
        }
        engine.scenes().registerScene(0, {"boot", [this](SceneBuild& b) {
                                              b.step([this] {
                                                  const ObjectId id = engine.world().create("AndroidAgent");
                                                  engine.world().at(id).addComponent<AndroidAgent>();
                                              });
                                          }});
        // An empty second scene, loaded over the first to show that the agent's object outlives
        // its own scene.
        engine.scenes().registerScene(1, {"title", [](SceneBuild&) {}});
        engine.scenes().loadNow(0);
        engine.frame(kFrame);
    }

    // Looks the agent up by name on each call and dereferences the result unchecked, so the boot
    // scene must have been built.
    [[nodiscard]] AndroidAgent& agent() {
        return *engine.world().at(engine.world().find("AndroidAgent")).getComponent<AndroidAgent>();
    }
    [[nodiscard]] Lines log() { return engine.log().drain(); }
    // Hands over the recorded calls and leaves an empty list, so each check sees only what
    // happened since the last one. It needs the Java backend, since java is null otherwise.
    [[nodiscard]] Lines javaCalls() { return std::exchange(java->calls, {}); }
    // A rewarded-video request whose callbacks count into the run; an empty failure when asked.
    void request(bool withFailure) {
        // The lambda is wrapped in std::function explicitly because the two arms of the
        // conditional need a common type. The nullptr arm becomes an empty callback.
        agent().setRewardedVideoFun([this] { ++rewards; },
                                    withFailure ? std::function<void()>([this] { ++failures; }) : nullptr);
    }
    // A message from the Java side: it arrives at the start of the next frame.
    void message(const std::string& method) {
        // Posting alone only queues the message. The frame that delivers it also adds 1/60 second
        // of game time.
        engine.bridge()->inbox().post(method, "");
        engine.frame(kFrame);
    }

    // Game time passing in short frames, as the windowed loop feeds it.
    void wait(double seconds) {
        // Steps of at most 0.1 second: wait(0.25) runs frames of 0.1, 0.1 and 0.05. The 1e-9 bound
        // keeps a rounding remainder from the repeated subtraction from adding one more frame.
        for (double left = seconds; left > 1e-9; left -= 0.1)
            engine.frame(static_cast<float>(std::min(left, 0.1)));
    }

    Engine engine;
    // Set only for the Java backend; the engine owns the object.
    FakeJavaBridge* java = nullptr;
    int rewards = 0;
    int failures = 0;
};

TEST(AndroidAgentTest, WakingObtainsAndInitialisesTheBridgeOnlyOnAndroidAndSurvivesSceneLoads) {
    const struct {
        const char* what;
        Backend backend;
        Lines log;
    } cases[] = {
        {"android",
         Backend::Java,
         {"AndroidAgent ctr", "AndroidAgent getBridge", "AndroidAgent init", "AndroidAgent init ok"}},
        {"editor", Backend::StandIn, {"AndroidAgent ctr"}},
        {"no bridge", Backend::None, {"AndroidAgent ctr"}},
    };
    for (const auto& c : cases) {
        AgentRun run(c.backend);
        ASSERT_NE(AndroidAgent::instance, nullptr) << c.what;
        EXPECT_EQ(run.log(), c.log) << c.what;
        // The static pointer is filled only for a Java bridge. In the editor it stays null
        // although the engine does have a bridge.
        EXPECT_EQ(AndroidAgent::_androidBridge, c.backend == Backend::Java ? run.engine.bridge() : nullptr)
            << c.what;
        if (run.java != nullptr) {
            // The bridge object is asked for before init is called on it, and each happens once.
            EXPECT_EQ(run.javaCalls(), (Lines{"available", "init"}));
        }

        run.engine.scenes().loadNow(1);
        run.engine.frame(kFrame);
        EXPECT_NE(run.engine.world().find("AndroidAgent"), ObjectId{}) << c.what;
        EXPECT_NE(AndroidAgent::instance, nullptr) << c.what;
    }
    // Each run ended with its loop pass, so the statics must have been cleared along with the
    // agent. A pointer left behind would dangle into the next engine.
    EXPECT_EQ(AndroidAgent::instance, nullptr);
    EXPECT_EQ(AndroidAgent::_androidBridge, nullptr);
}

TEST(AndroidAgentTest, EachRequestLogsItsLineAndReachesTheBridgeOfItsPlatform) {
    const struct {
        const char* what;
        // A pointer to member lets one loop call every request that takes no arguments.
        void (AndroidAgent::*operation)();
        const char* method;
    } cases[] = {
        {"init", &AndroidAgent::init, "init"},
        {"interstitial", &AndroidAgent::showInterstitial, "showInterstitial"},
        {"show banner", &AndroidAgent::showBanner, "showBanner"},
        {"hide banner", &AndroidAgent::hideBanner, "hideBanner"},
        {"user page", &AndroidAgent::showUser, "showUser"},
        {"privacy page", &AndroidAgent::showPrivacy, "showPrivacy"},
    };
    for (const Backend backend : {Backend::Java, Backend::StandIn, Backend::None}) {
        AgentRun run(backend);
        (void)run.log();
        for (const auto& c : cases) {
            const std::string method = c.method;
            Lines expected{"AndroidAgent " + method};
            if (backend == Backend::Java && method == "init") expected.push_back("AndroidAgent init ok");
            if (backend == Backend::StandIn) expected.push_back("java bridge stand-in: " + method);
            if (backend == Backend::Java) (void)run.javaCalls();

            (run.agent().*c.operation)();
            EXPECT_EQ(run.log(), expected) << c.what;
            if (backend == Backend::Java) {
                // Exactly one call and no "available": the bridge found on waking is reused.
                EXPECT_EQ(run.javaCalls(), Lines{method}) << c.what;
            }
        }
    }
}

TEST(AndroidAgentTest, ParamsComeFromJavaOnlyOnAndroid) {
    const struct {
        Backend backend;
        const char* value;
        Lines log;
    } cases[] = {
        {Backend::Java, "value of store", {}},
        {Backend::StandIn, "", {"java bridge stand-in: getParamExFun \"store\""}},
        {Backend::None, "", {}},
    };
    for (const auto& c : cases) {
        AgentRun run(c.backend);
        (void)run.log();
        EXPECT_EQ(run.agent().getParamExFun("store"), c.value);
        EXPECT_EQ(run.log(), c.log);
    }
}

TEST(AndroidAgentTest, AMissingBridgeObjectIsSoughtAgainOnEveryRequestUntilFound) {
    AgentRun run(Backend::Java, /*bridgeObjectPresent=*/false);
    EXPECT_EQ(run.log(), (Lines{"AndroidAgent ctr", "AndroidAgent getBridge"}));
    EXPECT_EQ(run.javaCalls(), Lines{"available"});
    EXPECT_EQ(AndroidAgent::_androidBridge, nullptr);

    // With no bridge object the request gets as far as the availability check and showBanner never
    // reaches Java.
    run.agent().showBanner();
    EXPECT_EQ(run.log(), (Lines{"AndroidAgent showBanner", "AndroidAgent getBridge"}));
    EXPECT_EQ(run.javaCalls(), Lines{"available"});

    // Obtaining it initialises it once, also when the request is init itself.
    run.java->present = true;
    run.agent().init();
    // The first line is the request itself. Obtaining the bridge then runs init, which logs the
    // rest, and the outer request must not call Java's init a second time.
    EXPECT_EQ(run.log(), (Lines{"AndroidAgent init", "AndroidAgent getBridge", "AndroidAgent init",
                                "AndroidAgent init ok"}));
    EXPECT_EQ(run.javaCalls(), (Lines{"available", "init"}));
    run.agent().showBanner();
    EXPECT_EQ(run.log(), Lines{"AndroidAgent showBanner"});
    EXPECT_EQ(run.javaCalls(), Lines{"showBanner"});
}

TEST(AndroidAgentTest, InitThatFailsInJavaIsNotReportedOk) {
    AgentRun run(Backend::Java);
    (void)run.log();
    // Set only now, so the init made on waking has already succeeded and just this second one
    // fails.
    run.java->failing = "init";
    run.agent().init();
    EXPECT_EQ(run.log(), Lines{"AndroidAgent init"});
}

TEST(AndroidAgentTest, InTheEditorAVideoPaysOutInsideTheRequestAndEmptiesThePairAfterwards) {
    AgentRun run(Backend::StandIn);
    (void)run.log();
    bool pendingDuringCallback = false;
    run.agent().setRewardedVideoFun(
        [&] {
            ++run.rewards;
            // Reads the pair from inside the callback: it is still set at this point and is
            // emptied only after the callback returns.
            pendingDuringCallback = static_cast<bool>(run.agent().successCallback);
        },
        [&] { ++run.failures; });
    run.agent().showRewardedVideo();
    EXPECT_EQ(run.rewards, 1);
    EXPECT_TRUE(pendingDuringCallback);
    EXPECT_FALSE(run.agent().successCallback);
    EXPECT_FALSE(run.agent().failureCallback);
    EXPECT_EQ(run.log(), (Lines{"AndroidAgent showRewardedVideo", "java bridge stand-in: showRewardedVideo",
                                "AndroidAgent onCallRewardedVideo"}));
    // The pair is spent: neither a second reward nor a close calls anything.
    run.message("onCallRewardedVideo");
    run.message("onCloseRewardedVideo");
    EXPECT_EQ(run.rewards, 1);
    EXPECT_EQ(run.failures, 0);
}

TEST(AndroidAgentTest, OnAndroidTheRewardArrivesAsAMessageInTheNextFrame) {
    AgentRun run(Backend::Java);
    (void)run.log();
    (void)run.javaCalls();
    run.request(false);
    run.agent().showRewardedVideo();
    EXPECT_EQ(run.javaCalls(), Lines{"showRewardedVideo"});
    EXPECT_EQ(run.rewards, 0);

    run.engine.bridge()->inbox().post("onCallRewardedVideo", "");
    // The posted answer is still in the inbox; only the frame below hands it to the agent.
    EXPECT_EQ(run.rewards, 0);
    run.engine.frame(kFrame);
    EXPECT_EQ(run.rewards, 1);
    EXPECT_EQ(run.log(), (Lines{"AndroidAgent showRewardedVideo", "AndroidAgent onCallRewardedVideo"}));
}

TEST(AndroidAgentTest, ANewRequestReplacesThePendingOneAndOnlyOneAnswerRunsIt) {
    AgentRun run(Backend::Java);
    int firstRewards = 0;
    // With no failure callback, this request is replaced silently, and its reward callback must
    // never run.
    run.agent().setRewardedVideoFun([&] { ++firstRewards; }, nullptr);
    run.agent().showRewardedVideo();
    run.request(false);
    run.agent().showRewardedVideo();
    (void)run.log();

    run.message("onCallRewardedVideo");
    EXPECT_EQ(firstRewards, 0);
    EXPECT_EQ(run.rewards, 1);
    // The first answer emptied the pair, so this one is logged and pays nothing.
    run.message("onCallRewardedVideo");
    EXPECT_EQ(run.rewards, 1);
    EXPECT_EQ(run.log(), (Lines{"AndroidAgent onCallRewardedVideo", "AndroidAgent onCallRewardedVideo"}));
}

// Each answer after one request; the waiting screen's view: did it get the reward, was it told
// of the failure (and re-armed its button), is the request still pending afterwards.
TEST(AndroidAgentTest, AReplacedRequestIsToldItFailedOnce) {
    AgentRun run(Backend::Java);
    int firstFailures = 0;
    run.agent().setRewardedVideoFun(nullptr, [&] { ++firstFailures; });
    run.agent().showRewardedVideo();
    // Storing the new pair is what tells the old one it failed, before the second video is even
    // requested.
    run.request(true);
    EXPECT_EQ(firstFailures, 1) << "the first screen gets its button back";
    run.agent().showRewardedVideo();

    run.message("onFailRewardedVideo");
    EXPECT_EQ(firstFailures, 1);
    EXPECT_EQ(run.failures, 1) << "the answer is the second request's";
}

TEST(AndroidAgentTest, AnswersToARequestFollowTheRearmRule) {
    const struct {
        const char* what;
        bool withFailure;
        Lines messages;
        int rewards;
        int failures;
        // Read from successCallback, which request always sets, so an empty one means the pair has
        // been spent.
        bool stillPending;
    } cases[] = {
        {"reward", true, {"onCallRewardedVideo"}, 1, 0, false},
        {"reward, then close", true, {"onCallRewardedVideo", "onCloseRewardedVideo"}, 1, 0, false},
        {"failure re-arms", true, {"onFailRewardedVideo"}, 0, 1, false},
        {"failure, then a stray reward", true, {"onFailRewardedVideo", "onCallRewardedVideo"}, 0, 1, false},
        {"close alone answers nothing", true, {"onCloseRewardedVideo"}, 0, 0, true},
        {"close, then reward: paid", true, {"onCloseRewardedVideo", "onCallRewardedVideo"}, 1, 0, false},
        {"close, then failure: told once",
         true,
         {"onCloseRewardedVideo", "onFailRewardedVideo"},
         0,
         1,
         false},
        {"failure without a failure callback keeps the pair", false, {"onFailRewardedVideo"}, 0, 0, true},
        {"close without a failure callback does nothing", false, {"onCloseRewardedVideo"}, 0, 0, true},
        {"kept pair still pays a later reward",
         false,
         {"onFailRewardedVideo", "onCallRewardedVideo"},
         1,
         0,
         false},
    };
    for (const auto& c : cases) {
        AgentRun run(Backend::Java);
        run.request(c.withFailure);
        run.agent().showRewardedVideo();
        (void)run.log();
        Lines expectedLog;
        // A message costs one frame, so even two of them take about 0.03 second, far too short for
        // an unanswered request to be given up.
        for (const std::string& m : c.messages) {
            run.message(m);
            expectedLog.push_back("AndroidAgent " + m);
        }
        EXPECT_EQ(run.rewards, c.rewards) << c.what;
        EXPECT_EQ(run.failures, c.failures) << c.what;
        // A failure spends the pair only if there is a failure callback to run. Without one the
        // pair is kept, so a later reward can still pay out.
        EXPECT_EQ(static_cast<bool>(run.agent().successCallback), c.stillPending) << c.what;
        EXPECT_EQ(run.log(), expectedLog) << c.what;
    }
}

TEST(AndroidAgentTest, AnAnswerWithNothingPendingOnlyLogs) {
    for (const char* message : {"onCallRewardedVideo", "onFailRewardedVideo", "onCloseRewardedVideo"}) {
        AgentRun run(Backend::Java);
        (void)run.log();
        run.message(message);
        EXPECT_EQ(run.log(), Lines{std::string("AndroidAgent ") + message});
    }
}

TEST(AndroidAgentTest, AVideoThatCannotBeRequestedFailsAtOnce) {
    const struct {
        const char* what;
        Backend backend;
        // Matters only for the Java backend, where it decides whether the bridge object is found.
        bool bridgeObjectPresent;
        const char* failingMethod;
        Lines log;
    } cases[] = {
        {"no bridge",
         Backend::None,
         true,
         "",
         {"AndroidAgent showRewardedVideo", "AndroidAgent onFailRewardedVideo"}},
        {"no bridge object",
         Backend::Java,
         false,
         "",
         {"AndroidAgent showRewardedVideo", "AndroidAgent getBridge", "AndroidAgent onFailRewardedVideo"}},
        {"the Java call fails",
         Backend::Java,
         true,
         "showRewardedVideo",
         {"AndroidAgent showRewardedVideo", "AndroidAgent onFailRewardedVideo"}},
    };
    for (const auto& c : cases) {
        AgentRun run(c.backend, c.bridgeObjectPresent);
        if (run.java != nullptr) run.java->failing = c.failingMethod;
        (void)run.log();
        run.request(true);
        run.agent().showRewardedVideo();
        // No frame has run since the request, so the failure came from within showRewardedVideo.
        // The log shows it taking the same path as a failure message from Java.
        EXPECT_EQ(run.failures, 1) << c.what;
        EXPECT_FALSE(run.agent().successCallback) << c.what;
        EXPECT_EQ(run.log(), c.log) << c.what;
    }
}

TEST(AndroidAgentTest, ARequestMadeInsideACallbackStaysPending) {
    AgentRun run(Backend::StandIn);
    int second = 0;
    // The callback stores a new pair while the old one is being answered. Emptying the old pair
    // afterwards must leave the new one alone, or the second request would be lost.
    run.agent().setRewardedVideoFun([&] { run.agent().setRewardedVideoFun([&] { ++second; }, nullptr); },
                                    nullptr);
    run.agent().showRewardedVideo();
    EXPECT_EQ(second, 0);
    ASSERT_TRUE(run.agent().successCallback);
    run.agent().showRewardedVideo();
    EXPECT_EQ(second, 1);
    EXPECT_FALSE(run.agent().successCallback);
}

TEST(AndroidAgentTest, TakesOnlyItsOwnMessages) {
    AgentRun run(Backend::Java);
    EXPECT_FALSE(run.agent().call("onRewarded", ""));
    // This goes to the object by name and is handled at once, without the inbox.
    EXPECT_TRUE(run.engine.sendMessage("AndroidAgent", "onCloseRewardedVideo", ""));
}

// A request the Java side leaves hanging after a close, or never answers, gives the waiting screen
// its failure, so its "Loading..." overlay cannot stay for ever; an answer in time wins.
TEST(AndroidAgentTest, ARequestLeftUnansweredIsToldItFailed) {
    struct Step {
        const char* message;  // a Java message, or null to let `seconds` of game time pass
        double seconds;
    };
    const struct {
        const char* what;
        bool withFailure;
        // Played in order. The waits fall on both sides of two limits: 2.8 and 3.2 seconds around
        // the grace after a close, 59.7 and 60.3 around the wait for any answer.
        std::vector<Step> steps;
        int rewards;
        int failures;
    } cases[] = {
        {"close, within the grace", true, {{"onCloseRewardedVideo", 0}, {nullptr, 2.8}}, 0, 0},
        {"close, then the grace runs out", true, {{"onCloseRewardedVideo", 0}, {nullptr, 3.2}}, 0, 1},
        {"close, then a reward in the grace",
         true,
         {{"onCloseRewardedVideo", 0}, {nullptr, 2.0}, {"onCallRewardedVideo", 0}, {nullptr, 120}},
         1,
         0},
        {"no answer, short of the limit", true, {{nullptr, 59.7}}, 0, 0},
        {"no answer past the limit", true, {{nullptr, 60.3}, {nullptr, 120}}, 0, 1},
        {"a reward after giving up pays nothing", true, {{nullptr, 61}, {"onCallRewardedVideo", 0}}, 0, 1},
        {"a close late in the wait still gets its grace",
         true,
         {{nullptr, 58}, {"onCloseRewardedVideo", 0}, {nullptr, 1.5}, {"onCallRewardedVideo", 0}},
         1,
         0},
        {"without a failure callback the pair waits for a late reward",
         false,
         {{"onCloseRewardedVideo", 0}, {nullptr, 120}, {"onCallRewardedVideo", 0}},
         1,
         0},
    };
    for (const auto& c : cases) {
        AgentRun run(Backend::Java);
        run.request(c.withFailure);
        run.agent().showRewardedVideo();
        for (const Step& step : c.steps) {
            if (step.message != nullptr)
                run.message(step.message);
            else
                run.wait(step.seconds);
        }
        EXPECT_EQ(run.rewards, c.rewards) << c.what;
        EXPECT_EQ(run.failures, c.failures) << c.what;
        const Lines log = run.log();
        // Each failure here must come with one give-up line, so it came from the timer and not
        // from a message. Long waits after an answer add none, and neither does a request without
        // a failure callback.
        EXPECT_EQ(std::count(log.begin(), log.end(), "AndroidAgent rewardedVideo unanswered"), c.failures)
            << c.what;
    }
}

TEST(AndroidAgentTest, ANewRequestStartsItsOwnWait) {
    AgentRun run(Backend::Java);
    run.request(true);
    run.agent().showRewardedVideo();
    run.wait(50);
    run.request(true);
    EXPECT_EQ(run.failures, 1) << "the replaced request is told at once";
    run.agent().showRewardedVideo();
    // By now 100 seconds have passed since the first request but only 50 since the second. A wait
    // carried over from the first would have run out already.
    run.wait(50);
    EXPECT_EQ(run.failures, 1) << "the second request has its own minute";
    // 50 and 11 make 61 seconds for the second request, just past its limit.
    run.wait(11);
    EXPECT_EQ(run.failures, 2);
}

}  // namespace
}  // namespace ck
