// UTF-8 one code point at a time, and text of unknown encoding made into UTF-8.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace ck {

struct Utf8Char {
    char32_t code;
    std::size_t length;  // bytes it takes, 1 to 4
};

// The code point at the front of `text` (not empty), or nullopt when those bytes are not UTF-8: a
// continuation byte or 0xF8..0xFF where a character starts, an overlong form, an encoded surrogate,
// a code point past U+10FFFF, or a sequence cut off.
[[nodiscard]] std::optional<Utf8Char> decodeUtf8(std::string_view text) noexcept;

// Appends the UTF-8 bytes of one code point (at most U+10FFFF).
void appendUtf8(std::string& out, char32_t code);

// Valid UTF-8 stays as it is; every other byte is read as Latin-1, the code point of its own value,
// which is what old text files that are not UTF-8 mostly hold. The result is always valid UTF-8.
[[nodiscard]] std::string utf8OrLatin1(std::string_view bytes);

}  // namespace ck
