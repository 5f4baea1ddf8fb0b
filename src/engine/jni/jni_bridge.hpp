// The bridge to the application's Java side through JNI: the Java class (com.game.AndroidBridge
// unless told otherwise) with a static getInstance() returning the bridge object, whose methods
// init, showRewardedVideo, showInterstitial, showBanner, hideBanner, showUser and showPrivacy take
// nothing and return nothing, and getParamExFun(String) returns a String.
//
// The Java side answers through the class's native method
//     static native void nativeSendMessage(String method, String argument);
// which this bridge registers; it may be called from any Java thread, posts the message to the
// inbox and returns at once, and the engine delivers it on the main thread in its next frame.
// Null strings arrive as "". The messages reach the most recently constructed JniBridge (a static
// native method carries no object to tell bridges apart); keep one per process.
//
// The class and the bridge object are looked up on the first call that needs them (available()
// or any Java call), again on every call until they are found; getInstance() runs only until it
// has returned an object, which is then held by a global reference for the bridge's life. Calls
// come from one thread at a time; a thread the VM does not know is attached for the call and
// detached when it ends.
//
// Nothing thrown or missing on the Java side escapes: a Java exception is described in the log
// and cleared, and the call returns false (getParamExFun: ""); a missing class, method, native
// declaration or a null from getInstance() is logged once and the call returns false.
#pragma once

#include <jni.h>

#include <set>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/interop/java_bridge.hpp"
#include "engine/jni/jni_env.hpp"

namespace ck {

class Log;

struct JniBridgeOptions {
    // Dotted Java name of the bridge class.
    std::string className{"com.game.AndroidBridge"};
    // The class, already resolved by the host. Needed where the calling thread's class loader
    // cannot see the application's classes (on Android, any thread the game started itself):
    // resolve it where it can (JNI_OnLoad, or the Java thread that starts the game). The bridge
    // keeps its own global reference; the caller still owns this one.
    jclass resolvedClass = nullptr;
};

class JniBridge final : public JavaBridge {
public:
    // vm and log must outlive the bridge.
    JniBridge(JavaVM* vm, Log& log, JniBridgeOptions options = {});
    ~JniBridge() override;

    [[nodiscard]] BridgeKind kind() const noexcept override { return BridgeKind::Java; }
    [[nodiscard]] bool available() override;

    bool init() override { return callVoid("init"); }
    bool showRewardedVideo() override { return callVoid("showRewardedVideo"); }
    bool showInterstitial() override { return callVoid("showInterstitial"); }
    bool showBanner() override { return callVoid("showBanner"); }
    bool hideBanner() override { return callVoid("hideBanner"); }
    bool showUser() override { return callVoid("showUser"); }
    bool showPrivacy() override { return callVoid("showPrivacy"); }
    [[nodiscard]] std::string getParamExFun(const std::string& param) override;

private:
    [[nodiscard]] JNIEnv* env();
    bool resolveClass(JNIEnv* env);
    void registerNatives(JNIEnv* env);
    bool obtainObject(JNIEnv* env);
    // The method's id, or null (reported once) when the class has no such method.
    jmethodID method(JNIEnv* env, const std::string& name, const char* signature);
    bool callVoid(const std::string& name);
    // Logs and clears a pending exception thrown by `what`; true when there was one.
    bool failed(JNIEnv* env, std::string_view what);
    void reportOnce(const std::string& problem);

    JavaVM* vm_;
    Log& log_;
    JniBridgeOptions options_;
    std::string slashedName_;  // "com/game/AndroidBridge"
    jni::GlobalRef class_;
    jni::GlobalRef object_;
    std::unordered_map<std::string, jmethodID> methods_;  // null: looked up and missing
    std::set<std::string> reported_;
};

}  // namespace ck
