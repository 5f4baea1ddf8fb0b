/*
 * Decodes and encodes UTF-8 with bit masks and shifts, keeping no state between calls.
 * utf8OrLatin1 uses both directions: it asks decodeUtf8 about the front of the remaining text,
 * copies the bytes that decode, and hands a byte that does not to appendUtf8 as a code point.
 */
#include "engine/core/utf8.hpp"

namespace ck {

namespace {

[[nodiscard]] constexpr bool isContinuation(unsigned char byte) noexcept {
    return (byte & 0xC0) == 0x80;
}

}  // namespace

std::optional<Utf8Char> decodeUtf8(std::string_view text) noexcept {
    const auto lead = static_cast<unsigned char>(text[0]);
    if (lead < 0x80) return Utf8Char{lead, 1};
    // Sequence length, payload bits of the lead byte, and the smallest code point of that length
    // (anything below it is an overlong form).
    struct Form {
        unsigned char mask, value;
        std::size_t length;
        unsigned char payload;
        char32_t smallest;
    };
    static constexpr Form kForms[] = {
        {0xE0, 0xC0, 2, 0x1F, 0x80}, {0xF0, 0xE0, 3, 0x0F, 0x800}, {0xF8, 0xF0, 4, 0x07, 0x10000}};
    const Form* form = nullptr;
    // The lead patterns 110, 1110 and 11110 exclude each other, so at most one form matches; a
    // stray continuation byte or 0xF8 and up leaves form null.
    for (const Form& f : kForms) {
        if ((lead & f.mask) == f.value) form = &f;
    }
    if (form == nullptr || text.size() < form->length) return std::nullopt;
    // Each later byte adds six bits: E2 82 AC starts as 2, becomes 0x82 and ends as 0x20AC.
    char32_t code = lead & form->payload;
    for (std::size_t i = 1; i < form->length; ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (!isContinuation(byte)) return std::nullopt;
        code = (code << 6) | (byte & 0x3Fu);
    }
    const bool surrogate = code >= 0xD800 && code <= 0xDFFF;
    // C0 80 has a valid shape but decodes to 0, below the 0x80 minimum of its length, so it is
    // refused here.
    if (code < form->smallest || code > 0x10FFFF || surrogate) return std::nullopt;
    return Utf8Char{code, form->length};
}

void appendUtf8(std::string& out, char32_t code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

std::string utf8OrLatin1(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    while (!bytes.empty()) {
        if (const auto c = decodeUtf8(bytes)) {
            out.append(bytes.substr(0, c->length));
            bytes.remove_prefix(c->length);
        } else {
            // Only one byte is consumed, so decoding can resume at the very next one: a lone 0xE9
            // comes out as C3 A9.
            appendUtf8(out, static_cast<unsigned char>(bytes[0]));
            bytes.remove_prefix(1);
        }
    }
    return out;
}

}  // namespace ck
