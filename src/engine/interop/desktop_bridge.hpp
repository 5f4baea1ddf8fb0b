// The bridge where there is no Java layer (the desktop game, the headless console and tests).
//
// Nothing is shown: every call only writes "java bridge stand-in: <call>" to the log, so a tester
// or a console script can see what the game asked for, and returns true. It never posts a
// message; its kind() is StandIn, which tells the game to treat a rewarded video as watched the
// moment it is requested. getParamExFun() has no parameters to give and returns "".
#pragma once

#include <string>

#include "engine/interop/java_bridge.hpp"

namespace ck {

class Log;

class DesktopBridge final : public JavaBridge {
public:
    // log must outlive the bridge (the engine's log does).
    explicit DesktopBridge(Log& log) : log_(log) {}

    [[nodiscard]] BridgeKind kind() const noexcept override { return BridgeKind::StandIn; }
    [[nodiscard]] bool available() override { return true; }

    bool init() override { return say("init"); }
    bool showRewardedVideo() override { return say("showRewardedVideo"); }
    bool showInterstitial() override { return say("showInterstitial"); }
    bool showBanner() override { return say("showBanner"); }
    bool hideBanner() override { return say("hideBanner"); }
    bool showUser() override { return say("showUser"); }
    bool showPrivacy() override { return say("showPrivacy"); }
    [[nodiscard]] std::string getParamExFun(const std::string& param) override;

private:
    bool say(const std::string& call);
    Log& log_;
};

}  // namespace ck
