/*
 * Checks that the desktop bridge answers each call with success, writes one log line for it and
 * posts nothing to its inbox.
 */
#include "engine/interop/desktop_bridge.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.hpp"

namespace ck {
namespace {

TEST(DesktopBridgeTest, EveryCallIsLoggedAndNothingIsPosted) {
    Log log;
    log.setEcho(false);
    DesktopBridge bridge(log);
    EXPECT_EQ(bridge.kind(), BridgeKind::StandIn);
    EXPECT_TRUE(bridge.available());
    const struct {
        // Pointers to members of the base class, so the table calls through the JavaBridge
        // interface and virtual dispatch picks the desktop version.
        bool (JavaBridge::*call)();
        const char* line;
    } cases[] = {
        {&JavaBridge::init, "java bridge stand-in: init"},
        {&JavaBridge::showRewardedVideo, "java bridge stand-in: showRewardedVideo"},
        {&JavaBridge::showInterstitial, "java bridge stand-in: showInterstitial"},
        {&JavaBridge::showBanner, "java bridge stand-in: showBanner"},
        {&JavaBridge::hideBanner, "java bridge stand-in: hideBanner"},
        {&JavaBridge::showUser, "java bridge stand-in: showUser"},
        {&JavaBridge::showPrivacy, "java bridge stand-in: showPrivacy"},
    };
    for (const auto& c : cases) {
        EXPECT_TRUE((bridge.*c.call)()) << c.line;
        // Draining empties the log, so each comparison covers one call, and an extra or missing
        // line fails it.
        EXPECT_EQ(log.drain(), std::vector<std::string>{c.line});
    }
    EXPECT_EQ(bridge.getParamExFun("store"), "");
    EXPECT_EQ(log.drain(), std::vector<std::string>{"java bridge stand-in: getParamExFun \"store\""});
    EXPECT_TRUE(bridge.inbox().takeAll().empty());
}

}  // namespace
}  // namespace ck
