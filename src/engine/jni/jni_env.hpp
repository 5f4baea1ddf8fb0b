// JNI plumbing the bridge stands on: an environment for the calling thread, and owning wrappers
// for local and global references, so no reference outlives its use or leaks on an early return.
#pragma once

#include <jni.h>

#include <utility>

namespace ck::jni {

inline constexpr jint kVersion = JNI_VERSION_1_6;

// The calling thread's environment. A thread the VM does not know yet is attached, and detached
// again when it ends. Null when the VM refuses (the caller reports it).
[[nodiscard]] JNIEnv* attachedEnv(JavaVM* vm);

template <class T>
class LocalRef {
public:
    LocalRef() = default;
    LocalRef(JNIEnv* env, T ref) noexcept : env_(env), ref_(ref) {}
    LocalRef(LocalRef&& other) noexcept : env_(other.env_), ref_(std::exchange(other.ref_, nullptr)) {}
    LocalRef& operator=(LocalRef&& other) noexcept {
        if (this != &other) {
            reset();
            env_ = other.env_;
            ref_ = std::exchange(other.ref_, nullptr);
        }
        return *this;
    }
    LocalRef(const LocalRef&) = delete;
    LocalRef& operator=(const LocalRef&) = delete;
    ~LocalRef() { reset(); }

    [[nodiscard]] T get() const noexcept { return ref_; }
    explicit operator bool() const noexcept { return ref_ != nullptr; }
    void reset() noexcept {
        if (ref_ != nullptr) env_->DeleteLocalRef(ref_);
        ref_ = nullptr;
    }

private:
    JNIEnv* env_ = nullptr;
    T ref_ = nullptr;
};

// A reference that stays valid across calls and threads until reset.
class GlobalRef {
public:
    GlobalRef() = default;
    GlobalRef(JavaVM* vm, JNIEnv* env, jobject ref)
        : vm_(vm), ref_(ref != nullptr ? env->NewGlobalRef(ref) : nullptr) {}
    GlobalRef(GlobalRef&& other) noexcept : vm_(other.vm_), ref_(std::exchange(other.ref_, nullptr)) {}
    GlobalRef& operator=(GlobalRef&& other) noexcept {
        if (this != &other) {
            reset();
            vm_ = other.vm_;
            ref_ = std::exchange(other.ref_, nullptr);
        }
        return *this;
    }
    GlobalRef(const GlobalRef&) = delete;
    GlobalRef& operator=(const GlobalRef&) = delete;
    ~GlobalRef() { reset(); }

    [[nodiscard]] jobject get() const noexcept { return ref_; }
    explicit operator bool() const noexcept { return ref_ != nullptr; }
    void reset() noexcept;

private:
    JavaVM* vm_ = nullptr;
    jobject ref_ = nullptr;
};

}  // namespace ck::jni
