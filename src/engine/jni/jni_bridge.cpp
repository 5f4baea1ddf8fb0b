/*
 * Calls a Java object's methods through JNI and routes the strings Java sends back into the
 * bridge's inbox. An outgoing call goes through env(), obtainObject() and method() in that order,
 * each needing what the one before it found, and ends with a check for a Java exception. The
 * class, the object and the method ids are kept for later calls. Incoming messages enter through a
 * static native function that finds the inbox by a process-wide pointer, which the constructor
 * sets and the destructor clears under a mutex.
 */
#include "engine/jni/jni_bridge.hpp"

#include <algorithm>
#include <cstdio>
#include <mutex>

#include "engine/core/log.hpp"
#include "engine/jni/jni_text.hpp"

namespace ck {

namespace {

// A static native method has no bridge object to carry, so the inbox it posts to is the one
// process-wide value of this backend; the mutex orders posts from Java threads against a bridge
// being built or torn down on the main thread.
std::mutex gInboxMutex;
BridgeInbox* gInbox = nullptr;

void JNICALL nativeSendMessage(JNIEnv* env, jclass /*bridgeClass*/, jstring method, jstring argument) {
    // Nothing may unwind into the Java frames that called us.
    try {
        // Both strings are converted before the lock is taken, so the mutex is held just for the
        // pointer test and the post.
        std::string methodText = jni::fromJava(env, method);
        std::string argumentText = jni::fromJava(env, argument);
        const std::lock_guard lock(gInboxMutex);
        // The lock stays held through post(): the destructor clears the pointer under the same
        // mutex, so the inbox cannot be destroyed in the middle of a post.
        if (gInbox != nullptr) {
            gInbox->post(std::move(methodText), std::move(argumentText));
        } else {
            std::fprintf(stderr, "java bridge: %s arrived with no bridge to take it\n", methodText.c_str());
        }
    } catch (...) {
        std::fprintf(stderr, "java bridge: a message from the Java side was lost (out of memory)\n");
    }
}

constexpr const char* kVoidSignature = "()V";
constexpr const char* kParamSignature = "(Ljava/lang/String;)Ljava/lang/String;";
constexpr const char* kNativeName = "nativeSendMessage";
constexpr const char* kNativeSignature = "(Ljava/lang/String;Ljava/lang/String;)V";

}  // namespace

// slashedName_ is built from options_, so options_ must stay declared before it in the class; the
// parameter has already been moved from by then.
JniBridge::JniBridge(JavaVM* vm, Log& log, JniBridgeOptions options)
    : vm_(vm), log_(log), options_(std::move(options)), slashedName_(options_.className) {
    std::replace(slashedName_.begin(), slashedName_.end(), '.', '/');
    {
        const std::lock_guard lock(gInboxMutex);
        // Set before the natives are registered below, so a message sent right after registration
        // already finds an inbox.
        gInbox = &inbox();
    }
    if (options_.resolvedClass != nullptr) {
        // Without an environment here class_ stays empty, and resolveClass() looks the class up by
        // name on a later call.
        if (JNIEnv* e = env()) {
            class_ = jni::GlobalRef(vm_, e, options_.resolvedClass);
            registerNatives(e);
        }
        options_.resolvedClass = nullptr;  // the caller's reference, not ours to use later
    }
}

JniBridge::~JniBridge() {
    const std::lock_guard lock(gInboxMutex);
    // The pointer is cleared only if it is still this bridge's: when B is built after A,
    // destroying A leaves B's inbox in place.
    if (gInbox == &inbox()) gInbox = nullptr;
}

JNIEnv* JniBridge::env() {
    JNIEnv* e = jni::attachedEnv(vm_);
    if (e == nullptr) reportOnce("java bridge: no Java VM to call on this thread");
    return e;
}

void JniBridge::reportOnce(const std::string& problem) {
    // The whole text is the key, so the same problem with a different exception description is
    // logged as a new one.
    if (reported_.insert(problem).second) log_.error(problem);
}

// Unlike reportOnce(), this logs on every occurrence. It also leaves no exception pending, which
// the next JNI call depends on.
bool JniBridge::failed(JNIEnv* e, std::string_view what) {
    const std::optional<std::string> thrown = jni::takeException(e);
    if (!thrown) return false;
    log_.error("java bridge: " + std::string(what) + " threw " + *thrown);
    return true;
}

bool JniBridge::resolveClass(JNIEnv* e) {
    if (class_) return true;
    const jni::LocalRef<jclass> found(e, e->FindClass(slashedName_.c_str()));
    // A failed FindClass leaves an exception pending, which has to be cleared before further
    // lookups. class_ stays empty, so the next call tries again.
    if (const auto thrown = jni::takeException(e); thrown || !found) {
        reportOnce("java bridge: no class " + options_.className + (thrown ? " (" + *thrown + ")" : ""));
        return false;
    }
    // The local reference is released on return, while class_ has to serve later calls, possibly
    // on other threads.
    class_ = jni::GlobalRef(vm_, e, found.get());
    registerNatives(e);
    return true;
}

void JniBridge::registerNatives(JNIEnv* e) {
    // The VM's table is not const-correct; it only reads these strings.
    const JNINativeMethod natives[] = {{const_cast<char*>(kNativeName), const_cast<char*>(kNativeSignature),
                                        reinterpret_cast<void*>(&nativeSendMessage)}};
    const jint status = e->RegisterNatives(static_cast<jclass>(class_.get()), natives, 1);
    const auto thrown = jni::takeException(e);
    // A failed registration does not fail resolveClass(): outgoing calls still go ahead. It is not
    // retried either, because class_ is already set.
    if (status != JNI_OK || thrown) {
        reportOnce("java bridge: " + options_.className + " declares no static native " + kNativeName +
                   "(String, String); its messages cannot reach the game" +
                   (thrown ? " (" + *thrown + ")" : ""));
    }
}

bool JniBridge::obtainObject(JNIEnv* e) {
    if (object_) return true;
    if (!resolveClass(e)) return false;
    // For the default class this is "()Lcom/game/AndroidBridge;", so getInstance() must declare
    // exactly the bridge class as its return type.
    const std::string signature = "()L" + slashedName_ + ";";
    const auto cls = static_cast<jclass>(class_.get());
    const jmethodID getInstance = e->GetStaticMethodID(cls, "getInstance", signature.c_str());
    if (const auto thrown = jni::takeException(e); thrown || getInstance == nullptr) {
        reportOnce("java bridge: " + options_.className + " has no static getInstance" + signature);
        return false;
    }
    const jni::LocalRef<jobject> bridge(e, e->CallStaticObjectMethod(cls, getInstance));
    if (failed(e, options_.className + ".getInstance()")) return false;
    if (!bridge) {
        reportOnce("java bridge: " + options_.className + ".getInstance() returned null");
        return false;
    }
    object_ = jni::GlobalRef(vm_, e, bridge.get());
    return true;
}

bool JniBridge::available() {
    JNIEnv* e = env();
    return e != nullptr && obtainObject(e);
}

// Needs class_, so obtainObject() must have succeeded first. Ids are cached by name alone, so a
// name must go with one signature; a second signature for it would get the first one's id. They
// stay valid because class_ keeps the class loaded.
jmethodID JniBridge::method(JNIEnv* e, const std::string& name, const char* signature) {
    if (const auto known = methods_.find(name); known != methods_.end()) return known->second;
    const jmethodID id = e->GetMethodID(static_cast<jclass>(class_.get()), name.c_str(), signature);
    if (const auto thrown = jni::takeException(e); thrown || id == nullptr) {
        reportOnce("java bridge: " + options_.className + " has no method " + name + signature);
        // The miss is cached too, so later calls return null without another lookup.
        methods_.emplace(name, nullptr);
        return nullptr;
    }
    methods_.emplace(name, id);
    return id;
}

bool JniBridge::callVoid(const std::string& name) {
    JNIEnv* e = env();
    if (e == nullptr || !obtainObject(e)) return false;
    const jmethodID id = method(e, name, kVoidSignature);
    if (id == nullptr) return false;
    e->CallVoidMethod(object_.get(), id);
    return !failed(e, options_.className + "." + name + "()");
}

std::string JniBridge::getParamExFun(const std::string& param) {
    JNIEnv* e = env();
    if (e == nullptr || !obtainObject(e)) return {};
    const jmethodID id = method(e, "getParamExFun", kParamSignature);
    if (id == nullptr) return {};
    const std::string what = options_.className + ".getParamExFun(\"" + param + "\")";
    const jni::LocalRef<jstring> argument = jni::toJava(e, param);
    if (!argument) {
        // A null argument has two causes: a pending exception means the VM could not make the
        // string, and failed() logs that; no exception means toJava() refused the length.
        if (!failed(e, what)) log_.error("java bridge: " + what + ": the parameter is too long for Java");
        return {};
    }
    const jni::LocalRef<jstring> result(
        e, static_cast<jstring>(e->CallObjectMethod(object_.get(), id, argument.get())));
    // Must come before fromJava(), whose JNI calls are not allowed while an exception is pending.
    // A null result without an exception becomes "".
    if (failed(e, what)) return {};
    return jni::fromJava(e, result.get());
}

}  // namespace ck
