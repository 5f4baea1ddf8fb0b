/*
 * Copies strings between Java and C++ through UTF-16 buffers and turns a pending Java exception
 * into text, using fromJava() to read the exception's own description.
 */
#include "engine/jni/jni_text.hpp"

#include <limits>
#include <vector>

#include "engine/interop/utf16.hpp"

namespace ck::jni {

std::string fromJava(JNIEnv* env, jstring text) {
    if (text == nullptr) return {};
    const jsize length = env->GetStringLength(text);
    std::vector<jchar> units(static_cast<std::size_t>(length));
    if (length > 0) env->GetStringRegion(text, 0, length, units.data());
    // A failed copy yields "" rather than partly filled text, and the exception is cleared, so the
    // caller cannot tell this from an empty string.
    if (env->ExceptionCheck()) {
        env->ExceptionClear();
        return {};
    }
    return utf16ToUtf8(std::u16string(units.begin(), units.end()));
}

LocalRef<jstring> toJava(JNIEnv* env, std::string_view text) {
    const std::u16string utf16 = utf8ToUtf16(text);
    // A larger size would not fit the jsize cast below. Returning before any JNI call leaves no
    // exception pending, which is how a caller tells this case from a failed NewString.
    if (utf16.size() > static_cast<std::size_t>(std::numeric_limits<jsize>::max())) return {};
    std::vector<jchar> units(utf16.begin(), utf16.end());
    // data() of an empty vector may be null, so a zero-length string passes the address of a real
    // unit instead.
    const jchar none = 0;
    return {env, env->NewString(units.empty() ? &none : units.data(), static_cast<jsize>(units.size()))};
}

std::optional<std::string> takeException(JNIEnv* env) {
    if (!env->ExceptionCheck()) return std::nullopt;
    // The throwable must be fetched before the clear, after which the VM no longer reports it.
    const LocalRef<jthrowable> thrown(env, env->ExceptionOccurred());
    // No other JNI call is allowed while the exception is pending, describing it included.
    env->ExceptionClear();
    std::string description = "an unknown Java exception";
    if (!thrown) return description;
    const LocalRef<jclass> type(env, env->GetObjectClass(thrown.get()));
    const jmethodID toString = env->GetMethodID(type.get(), "toString", "()Ljava/lang/String;");
    if (toString == nullptr) {
        env->ExceptionClear();
        return description;
    }
    const LocalRef<jstring> text(env, static_cast<jstring>(env->CallObjectMethod(thrown.get(), toString)));
    // A toString() that throws in turn still leaves the first exception worth reporting.
    if (env->ExceptionCheck()) {
        env->ExceptionClear();
        return description;
    }
    // A toString() that returns null keeps the default description.
    if (text) description = fromJava(env, text.get());
    return description;
}

}  // namespace ck::jni
