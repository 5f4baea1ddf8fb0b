/*
 * Funnels calls through say(), so a single place sets the log prefix and the constant success
 * result.
 */
#include "engine/interop/desktop_bridge.hpp"

#include "engine/core/log.hpp"

namespace ck {

bool DesktopBridge::say(const std::string& call) {
    log_.info("java bridge stand-in: " + call);
    return true;
}

std::string DesktopBridge::getParamExFun(const std::string& param) {
    say("getParamExFun \"" + param + "\"");
    return {};
}

}  // namespace ck
