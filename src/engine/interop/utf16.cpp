/*
 * Converts text between UTF-8 and UTF-16 one code point at a time, with U+FFFD standing in for
 * input that does not decode.
 */
#include "engine/interop/utf16.hpp"

#include "engine/core/utf8.hpp"

namespace ck {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

[[nodiscard]] constexpr bool isSurrogate(char32_t c) noexcept {
    return c >= 0xD800 && c <= 0xDFFF;
}

}  // namespace

std::u16string utf8ToUtf16(std::string_view utf8) {
    std::u16string out;
    out.reserve(utf8.size());
    while (!utf8.empty()) {
        const auto decoded = decodeUtf8(utf8);
        const char32_t c = decoded ? decoded->code : kReplacement;
        // A failed decode still drops one byte, so the loop moves forward and ends on any input.
        utf8.remove_prefix(decoded ? decoded->length : 1);
        if (c < 0x10000) {
            out += static_cast<char16_t>(c);
        } else {
            const char32_t v = c - 0x10000;
            // U+1F600 gives v = 0xF600, so the pair is 0xD800 + 0x3D = 0xD83D and 0xDC00 + 0x200 =
            // 0xDE00.
            out += static_cast<char16_t>(0xD800 + (v >> 10));
            out += static_cast<char16_t>(0xDC00 + (v & 0x3FF));
        }
    }
    return out;
}

std::string utf16ToUtf8(std::u16string_view utf16) {
    std::string out;
    out.reserve(utf16.size());
    for (std::size_t i = 0; i < utf16.size(); ++i) {
        const char32_t unit = utf16[i];
        // The bound is tested before the next unit is read, so a high surrogate at the very end
        // takes the replacement branch.
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < utf16.size() && utf16[i + 1] >= 0xDC00 &&
            utf16[i + 1] <= 0xDFFF) {
            appendUtf8(out, 0x10000 + ((unit - 0xD800) << 10) + (utf16[i + 1] - 0xDC00));
            ++i;
        } else {
            appendUtf8(out, isSurrogate(unit) ? kReplacement : unit);
        }
    }
    return out;
}

}  // namespace ck
