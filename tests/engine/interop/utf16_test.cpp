/*
 * Checks the conversion between UTF-8 and UTF-16 with tables of cases: valid text must survive
 * both directions, and malformed input must turn into U+FFFD without stopping the conversion.
 */
#include "engine/interop/utf16.hpp"

#include <gtest/gtest.h>

#include <string>

namespace ck {
namespace {

using namespace std::string_literals;

struct Utf8Case {
    const char* what;
    // Cases with an embedded NUL need the s suffix, since a plain literal would end at the NUL.
    std::string utf8;
    std::u16string utf16;
};

// UTF-8 in, UTF-16 out; the valid cases also come back unchanged.
const Utf8Case kUtf8Cases[] = {
    {"empty", "", u""},
    {"ascii", "init ok", u"init ok"},
    {"two bytes", "na\xC3\xAFve", u"na\u00EFve"},
    {"three bytes", "\xE2\x98\x83", u"\u2603"},
    {"four bytes make a surrogate pair", "\xF0\x9F\x98\x80!", u"\xD83D\xDE00!"s},
    {"largest code point", "\xF4\x8F\xBF\xBF", u"\xDBFF\xDFFF"s},
    {"embedded NUL", "a\0b"s, u"a\0b"s},
};

// Each byte of a rejected sequence yields its own U+FFFD: the cut-off E2 98 gives two, F4 90 80 80
// gives four.
const Utf8Case kInvalidUtf8Cases[] = {
    {"stray continuation byte", "a\x80z", u"a\uFFFDz"},
    {"lead byte 0xFF", "\xFFz", u"\uFFFDz"},
    {"cut off at the end", "a\xE2\x98", u"a\uFFFD\uFFFD"},
    {"cut off by an ascii byte", "\xE2\x98z", u"\uFFFD\uFFFDz"},
    {"overlong slash", "\xC0\xAF", u"\uFFFD\uFFFD"},
    {"overlong three-byte NUL", "\xE0\x80\x80", u"\uFFFD\uFFFD\uFFFD"},
    {"encoded surrogate", "\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},
    {"past U+10FFFF", "\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
};

// For the surrogate pair, U+1F600 minus 0x10000 is 0xF600. Its upper ten bits, 0x3D, give D83D and
// its lower ten, 0x200, give DE00.
TEST(Utf16Test, ValidUtf8RoundTrips) {
    for (const Utf8Case& c : kUtf8Cases) {
        EXPECT_EQ(utf8ToUtf16(c.utf8), c.utf16) << c.what;
        EXPECT_EQ(utf16ToUtf8(c.utf16), c.utf8) << c.what;
    }
}

TEST(Utf16Test, InvalidUtf8BecomesReplacementCharactersAndDecodingResumes) {
    for (const Utf8Case& c : kInvalidUtf8Cases) EXPECT_EQ(utf8ToUtf16(c.utf8), c.utf16) << c.what;
}

TEST(Utf16Test, UnpairedSurrogatesBecomeReplacementCharacters) {
    const struct {
        const char* what;
        std::u16string utf16;
        std::string utf8;
    } cases[] = {
        {"lone high at the end", u"a\xD83D"s, "a\xEF\xBF\xBD"},
        {"lone high before ascii", u"\xD83Dz"s, "\xEF\xBF\xBDz"},
        {"lone low", u"\xDE00z"s, "\xEF\xBF\xBDz"},
        {"pair in the wrong order", u"\xDE00\xD83D"s, "\xEF\xBF\xBD\xEF\xBF\xBD"},
    };
    for (const auto& c : cases) EXPECT_EQ(utf16ToUtf8(c.utf16), c.utf8) << c.what;
}

}  // namespace
}  // namespace ck
