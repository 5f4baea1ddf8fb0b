// The game's half of the bridge to the application's Java side: advertisements (rewarded video,
// interstitial, banner) and the user and privacy pages. It lives on a persistent scene object
// named "AndroidAgent" (the name the Java side's messages are addressed to) and every screen
// reaches it through `instance`.
//
// Which side answers depends on the bridge the engine was given:
//  - the Java backend (Android): requests are forwarded to the Java bridge object, obtained once
//    by getBridge(); the outcome of a rewarded video arrives later as one of the messages
//    onCallRewardedVideo, onFailRewardedVideo, onCloseRewardedVideo, delivered on the main thread
//    at the start of a frame;
//  - the desktop stand-in: nothing is shown, the stand-in is told of each request for its log,
//    and a rewarded video pays out at once, inside showRewardedVideo();
//  - no bridge: requests only write their log lines; a rewarded video fails at once.
//
// Rewarded videos. setRewardedVideoFun(success, failure) stores the one pending request, then
// showRewardedVideo() asks for the video. A new request replaces a pending one, whose failure
// callback runs first (its screen gets its button back rather than waiting for a video that is
// now another screen's); a request made while a callback runs replaces nothing of that kind. Exactly what
// happens next:
//  - reward (onCallRewardedVideo): if a success callback is pending, it runs, then both
//    callbacks are emptied; with none pending the message only logs.
//  - failure (onFailRewardedVideo): if a failure callback is pending, it runs, then both are
//    emptied; with none, the pending pair stays as it was.
//  - close (onCloseRewardedVideo): only logs. Networks report the close before or after the
//    reward, so the pair stays pending for whichever answer follows it.
//  - a request that cannot reach a Java bridge (none given, its object not obtained, the Java
//    call failed) is answered with onFailRewardedVideo() at once, inside showRewardedVideo().
// A callback may make the next request itself: that new request stays pending.
//
// Unanswered requests. The Java side may send only a close (the video was skipped) or nothing at
// all (its network hung), and a screen waiting behind a "Loading..." overlay would wait for ever.
// So a request with a failure callback that was handed to Java and is still pending
// kClosedVideoGrace seconds of game time after a close, or kUnansweredVideoLimit seconds after it
// was made, is answered as a failure (logged "AndroidAgent rewardedVideo unanswered"). While the
// application is paused behind a full-screen video its loop is held and a frame counts at most
// kMaxFrameTime, so only the time the game itself is showing counts.
//
// For screens that keep a "waiting for the video" flag: re-arm it in the failure callback, and
// clear it *before* calling showRewardedVideo(), since either answer may come inside that call.
// A screen that passes no failure callback sees the plain rules: only a reward calls back.
//
// Log: each operation except setRewardedVideoFun and getParamExFun first writes its fixed
// "AndroidAgent <operation>" line (init adds "AndroidAgent init ok" once the Java init returned;
// getBridge logs only when it tries to obtain the bridge object). "AndroidAgent ctr" is written
// when the agent wakes, the first moment it can reach the log. Everything runs on the main thread.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/component.hpp"

namespace ck {

class JavaBridge;

class AndroidAgent : public ComponentOf<AndroidAgent> {
public:
    // The live agent, set when it wakes. There is no guard against a second copy: the agent
    // belongs in a scene that is loaded once per run.
    static inline AndroidAgent* instance = nullptr;
    // The engine's Java backend once its bridge object was obtained; null until then, and always
    // null with the desktop stand-in or no bridge. Kept for the run, cleared with the agent.
    static inline JavaBridge* _androidBridge = nullptr;
    static constexpr std::string_view AndroidBridge = "com.game.AndroidBridge";

    std::function<void()> successCallback;
    std::function<void()> failureCallback;

    static constexpr double kClosedVideoGrace = 3.0;
    static constexpr double kUnansweredVideoLimit = 60.0;

    void Awake() override;
    void OnDestroy() override;
    void Update() override;
    // Takes the three rewarded-video messages; they carry no argument.
    bool call(std::string_view method, std::string_view argument) override;

    // Obtains the Java bridge object on the first call that finds it missing (and then runs
    // init()); null outside Android or while it cannot be obtained.
    JavaBridge* getBridge();
    void init();
    void setRewardedVideoFun(std::function<void()> success, std::function<void()> failure);
    void showRewardedVideo();
    void showInterstitial();
    void showBanner();
    void hideBanner();
    void showUser();
    void showPrivacy();
    // The Java side's value for param; "" outside Android.
    [[nodiscard]] std::string getParamExFun(const std::string& param);

    void onCallRewardedVideo();
    void onFailRewardedVideo();
    void onCloseRewardedVideo();

private:
    enum class Side : std::uint8_t { Android, Editor, None };
    [[nodiscard]] Side side() const;
    void log(std::string_view line) const;
    // Runs the pending callback in slot, then empties the pair unless the callback made a new request.
    void answer(const std::function<void()>& slot);
    // The forwarding operations that differ only in their Java method.
    void forward(std::string_view line, bool (JavaBridge::*request)());

    std::uint64_t requestSerial_ = 0;  // counts setRewardedVideoFun calls
    bool answering_ = false;           // a callback of the pending pair is running
    // The request handed to Java that is waited for, and the game time it gives up at (0: none).
    std::uint64_t waitedRequest_ = 0;
    double giveUpAt_ = 0;
};

}  // namespace ck
