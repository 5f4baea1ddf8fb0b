// The application's Java side (advertisements, the user and privacy pages), as the game calls it.
//
// Calls go out on the main thread, one at a time, and never wait for an ad to finish: each call
// returns true when it reached the Java side and returned normally, false when it could not be
// made (no bridge object, a missing method, a Java exception); the backend has already logged why.
//
// Answers come back as messages (a method name and an argument string) that the Java side may
// post from any thread. They wait in the inbox until the engine's next frame, where
// deliverMessages() hands them, in posting order, to the receiver object through
// Engine::sendMessage, on the main thread, before that frame's input events.
#pragma once

#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace ck {

class Log;

struct BridgeMessage {
    std::string method;
    std::string argument;
    friend bool operator==(const BridgeMessage&, const BridgeMessage&) = default;
};

// Thread-safe: post() from any thread, takeAll() from the main thread.
class BridgeInbox {
public:
    void post(std::string method, std::string argument);
    // Everything posted so far, oldest first; later posts wait for the next call.
    [[nodiscard]] std::vector<BridgeMessage> takeAll();

private:
    std::mutex mutex_;
    std::vector<BridgeMessage> messages_;
};

enum class BridgeKind : std::uint8_t {
    Java,     // the application's Java layer: answers arrive later, as messages
    StandIn,  // no Java layer (desktop): nothing is shown, a rewarded video counts as watched at once
};

class JavaBridge {
public:
    // The scene object the Java side's messages are meant for, unless setReceiver() says otherwise.
    static constexpr std::string_view kDefaultReceiver = "AndroidAgent";

    JavaBridge() = default;
    JavaBridge(const JavaBridge&) = delete;
    JavaBridge& operator=(const JavaBridge&) = delete;
    virtual ~JavaBridge() = default;

    [[nodiscard]] virtual BridgeKind kind() const noexcept = 0;
    // Whether the Java bridge object is there to be called. A backend that obtains it lazily
    // tries here, again on every call until it succeeds.
    [[nodiscard]] virtual bool available() = 0;

    virtual bool init() = 0;
    virtual bool showRewardedVideo() = 0;
    virtual bool showInterstitial() = 0;
    virtual bool showBanner() = 0;
    virtual bool hideBanner() = 0;
    virtual bool showUser() = 0;
    virtual bool showPrivacy() = 0;
    // The Java side's value for param; "" when it has none, returns null or the call fails.
    [[nodiscard]] virtual std::string getParamExFun(const std::string& param) = 0;

    [[nodiscard]] BridgeInbox& inbox() noexcept { return inbox_; }
    void setReceiver(std::string objectName) { receiver_ = std::move(objectName); }
    [[nodiscard]] const std::string& receiver() const noexcept { return receiver_; }

    // Hands one message to the named object; false when nothing there takes it.
    using Send =
        std::function<bool(std::string_view object, std::string_view method, std::string_view argument)>;
    // Called by the engine at the start of each frame. A message that no component of the
    // receiver takes (no such object, no such method, no name) is logged and dropped.
    void deliverMessages(Log& log, const Send& send);

private:
    BridgeInbox inbox_;
    std::string receiver_{kDefaultReceiver};
};

}  // namespace ck
