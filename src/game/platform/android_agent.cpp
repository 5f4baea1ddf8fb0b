#include "game/platform/android_agent.hpp"

#include <algorithm>
#include <array>
#include <utility>

#include "engine/interop/java_bridge.hpp"
#include "engine/runtime/engine.hpp"

namespace ck {

void AndroidAgent::Awake() {
    log("AndroidAgent ctr");
    instance = this;
    getBridge();
    object().world().dontDestroyOnLoad(objectId());
}

void AndroidAgent::OnDestroy() {
    if (instance != this) return;
    instance = nullptr;
    // The handle points into this run's engine, which goes away with the agent.
    _androidBridge = nullptr;
}

bool AndroidAgent::call(std::string_view method, std::string_view argument) {
    (void)argument;
    static constexpr std::array<std::pair<std::string_view, void (AndroidAgent::*)()>, 3> kMessages{{
        {"onCallRewardedVideo", &AndroidAgent::onCallRewardedVideo},
        {"onFailRewardedVideo", &AndroidAgent::onFailRewardedVideo},
        {"onCloseRewardedVideo", &AndroidAgent::onCloseRewardedVideo},
    }};
    for (const auto& [name, handler] : kMessages) {
        if (name == method) {
            (this->*handler)();
            return true;
        }
    }
    return false;
}

AndroidAgent::Side AndroidAgent::side() const {
    const JavaBridge* bridge = engine().bridge();
    if (bridge == nullptr) return Side::None;
    return bridge->kind() == BridgeKind::Java ? Side::Android : Side::Editor;
}

void AndroidAgent::log(std::string_view line) const {
    engine().log().info(line);
}

JavaBridge* AndroidAgent::getBridge() {
    if (_androidBridge == nullptr && side() == Side::Android) {
        log("AndroidAgent getBridge");
        JavaBridge* bridge = engine().bridge();
        // Without a bridge object there is nothing to initialise; the backend has said why,
        // and the next request tries again.
        if (bridge->available()) {
            _androidBridge = bridge;
            init();
        }
    }
    return _androidBridge;
}

void AndroidAgent::init() {
    log("AndroidAgent init");
    switch (side()) {
        case Side::Editor:
            engine().bridge()->init();
            return;
        case Side::None:
            return;
        case Side::Android:
            // Obtaining the bridge object runs init() itself; going on would initialise it twice.
            if (_androidBridge == nullptr) {
                getBridge();
                return;
            }
            if (_androidBridge->init()) log("AndroidAgent init ok");
            return;
    }
}

void AndroidAgent::setRewardedVideoFun(std::function<void()> success, std::function<void()> failure) {
    if (!answering_ && failureCallback) {
        const std::function<void()> replaced = std::exchange(failureCallback, nullptr);
        successCallback = nullptr;
        answering_ = true;
        replaced();
        answering_ = false;
    }
    successCallback = std::move(success);
    failureCallback = std::move(failure);
    ++requestSerial_;
}

void AndroidAgent::showRewardedVideo() {
    log("AndroidAgent showRewardedVideo");
    switch (side()) {
        case Side::Editor:
            engine().bridge()->showRewardedVideo();
            onCallRewardedVideo();
            return;
        case Side::None:
            // No video can ever come: answering at once lets the screen offer its button again.
            onFailRewardedVideo();
            return;
        case Side::Android: {
            JavaBridge* bridge = getBridge();
            if (bridge == nullptr || !bridge->showRewardedVideo()) {
                onFailRewardedVideo();
                return;
            }
            if (failureCallback) {
                waitedRequest_ = requestSerial_;
                giveUpAt_ = engine().time().time + kUnansweredVideoLimit;
            }
            return;
        }
    }
}

void AndroidAgent::forward(std::string_view line, bool (JavaBridge::*request)()) {
    log(line);
    switch (side()) {
        case Side::Editor:
            (engine().bridge()->*request)();
            return;
        case Side::None:
            return;
        case Side::Android:
            if (JavaBridge* bridge = getBridge()) (bridge->*request)();
            return;
    }
}

void AndroidAgent::showInterstitial() {
    forward("AndroidAgent showInterstitial", &JavaBridge::showInterstitial);
}
void AndroidAgent::showBanner() {
    forward("AndroidAgent showBanner", &JavaBridge::showBanner);
}
void AndroidAgent::hideBanner() {
    forward("AndroidAgent hideBanner", &JavaBridge::hideBanner);
}
void AndroidAgent::showUser() {
    forward("AndroidAgent showUser", &JavaBridge::showUser);
}
void AndroidAgent::showPrivacy() {
    forward("AndroidAgent showPrivacy", &JavaBridge::showPrivacy);
}

std::string AndroidAgent::getParamExFun(const std::string& param) {
    switch (side()) {
        case Side::Editor:
            (void)engine().bridge()->getParamExFun(param);
            return {};
        case Side::None:
            return {};
        case Side::Android:
            if (JavaBridge* bridge = getBridge()) return bridge->getParamExFun(param);
            return {};
    }
    return {};
}

void AndroidAgent::answer(const std::function<void()>& slot) {
    const std::uint64_t request = requestSerial_;
    // A copy runs, so the callback may replace the pair without destroying itself mid-call.
    const std::function<void()> callback = slot;
    const bool outer = std::exchange(answering_, true);
    callback();
    answering_ = outer;
    if (requestSerial_ != request) return;
    successCallback = nullptr;
    failureCallback = nullptr;
}

void AndroidAgent::onCallRewardedVideo() {
    log("AndroidAgent onCallRewardedVideo");
    if (successCallback) answer(successCallback);
}

void AndroidAgent::onFailRewardedVideo() {
    log("AndroidAgent onFailRewardedVideo");
    if (failureCallback) answer(failureCallback);
}

void AndroidAgent::onCloseRewardedVideo() {
    // Ad networks differ in whether "rewarded" comes before or after "closed", so a close says
    // nothing about the reward: answering it would leave a later reward with nothing pending.
    log("AndroidAgent onCloseRewardedVideo");
    if (waitedRequest_ == requestSerial_)
        giveUpAt_ = std::min(giveUpAt_, engine().time().time + kClosedVideoGrace);
}

void AndroidAgent::Update() {
    if (waitedRequest_ == 0) return;
    // Another request, or an answer, ends the wait for this one. A pair without a failure
    // callback has no screen waiting on a failure, so it stays for a late reward.
    if (waitedRequest_ != requestSerial_ || !failureCallback) {
        waitedRequest_ = 0;
        return;
    }
    if (engine().time().time < giveUpAt_) return;
    waitedRequest_ = 0;
    log("AndroidAgent rewardedVideo unanswered");
    answer(failureCallback);
}

}  // namespace ck
