// UTF-8 <-> UTF-16 for strings that cross into Java, whose strings are UTF-16.
//
// Both directions accept any input: a byte sequence that is not UTF-8 (stray continuation
// bytes, overlong forms, encoded surrogates, code points past U+10FFFF, a cut-off sequence) and an
// unpaired surrogate each become one U+FFFD and decoding resumes at the next unit. U+0000 is an
// ordinary character in both directions.
#pragma once

#include <string>
#include <string_view>

namespace ck {

[[nodiscard]] std::u16string utf8ToUtf16(std::string_view utf8);
[[nodiscard]] std::string utf16ToUtf8(std::u16string_view utf16);

}  // namespace ck
