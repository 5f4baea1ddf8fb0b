#include "engine/interop/java_bridge.hpp"

#include "engine/core/log.hpp"

namespace ck {

void BridgeInbox::post(std::string method, std::string argument) {
    const std::lock_guard lock(mutex_);
    messages_.push_back({std::move(method), std::move(argument)});
}

std::vector<BridgeMessage> BridgeInbox::takeAll() {
    std::vector<BridgeMessage> taken;
    const std::lock_guard lock(mutex_);
    taken.swap(messages_);
    return taken;
}

void JavaBridge::deliverMessages(Log& log, const Send& send) {
    // Taken as a batch and handled outside the lock: a handler may make calls that lead the
    // Java side to post again, and those answers belong to the next frame.
    for (const BridgeMessage& message : inbox_.takeAll()) {
        if (message.method.empty()) {
            log.warn("java bridge: a message without a method name was dropped");
            continue;
        }
        if (!send(receiver_, message.method, message.argument)) {
            log.warn("java bridge: nothing on \"" + receiver_ + "\" takes " + message.method +
                     ", message dropped");
        }
    }
}

}  // namespace ck
