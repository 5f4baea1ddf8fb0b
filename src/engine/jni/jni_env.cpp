#include "engine/jni/jni_env.hpp"

namespace ck::jni {

namespace {

// Threads attached here are detached when they end: a thread that dies attached keeps the VM
// from shutting down (and on Android aborts the process).
struct AttachedThread {
    JavaVM* vm = nullptr;
    AttachedThread() = default;
    AttachedThread(const AttachedThread&) = delete;
    AttachedThread& operator=(const AttachedThread&) = delete;
    ~AttachedThread() {
        if (vm != nullptr) vm->DetachCurrentThread();
    }
};

thread_local AttachedThread tAttached;

jint attach(JavaVM* vm, JNIEnv** env) {
#ifdef __ANDROID__
    return vm->AttachCurrentThread(env, nullptr);
#else
    return vm->AttachCurrentThread(reinterpret_cast<void**>(env), nullptr);
#endif
}

}  // namespace

JNIEnv* attachedEnv(JavaVM* vm) {
    if (vm == nullptr) return nullptr;
    JNIEnv* env = nullptr;
    const jint status = vm->GetEnv(reinterpret_cast<void**>(&env), kVersion);
    if (status == JNI_OK) return env;
    if (status != JNI_EDETACHED || attach(vm, &env) != JNI_OK) return nullptr;
    tAttached.vm = vm;
    return env;
}

void GlobalRef::reset() noexcept {
    if (ref_ == nullptr) return;
    if (JNIEnv* env = attachedEnv(vm_)) env->DeleteGlobalRef(ref_);
    ref_ = nullptr;
}

}  // namespace ck::jni
