// Strings across the JNI boundary, and what a pending Java exception says.
//
// Strings go through UTF-16 (NewString / GetStringRegion) rather than the VM's "modified UTF-8",
// so any byte string survives the trip: characters outside the BMP and U+0000 arrive intact,
// invalid UTF-8 arrives as U+FFFD instead of upsetting the VM. A null jstring reads as "".
#pragma once

#include <jni.h>

#include <optional>
#include <string>
#include <string_view>

#include "engine/jni/jni_env.hpp"

namespace ck::jni {

[[nodiscard]] std::string fromJava(JNIEnv* env, jstring text);
// Null when the string cannot be made: too long for Java, or the VM is out of memory (its
// exception is then pending).
[[nodiscard]] LocalRef<jstring> toJava(JNIEnv* env, std::string_view text);

// When an exception is pending: clears it and returns its toString() (e.g.
// "java.lang.IllegalStateException: no network"); nullopt when none is pending.
[[nodiscard]] std::optional<std::string> takeException(JNIEnv* env);

}  // namespace ck::jni
