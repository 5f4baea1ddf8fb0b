/*
 * Checks that utf8OrLatin1 leaves valid UTF-8 as it is and turns each remaining byte into the
 * two-byte form of the Latin-1 character with that value.
 */
#include "engine/core/utf8.hpp"

#include <gtest/gtest.h>

#include <ostream>

namespace ck {
namespace {

struct Latin1Case {
    const char* name;
    std::string bytes;
    std::string utf8;
};

// GoogleTest finds this function by its name and prints the case with it, instead of dumping the
// raw bytes.
void PrintTo(const Latin1Case& c, std::ostream* os) {
    *os << c.name;
}

class Utf8OrLatin1 : public testing::TestWithParam<Latin1Case> {};

TEST_P(Utf8OrLatin1, KeepsUtf8AndReadsEveryOtherByteAsLatin1) {
    const Latin1Case& c = GetParam();
    EXPECT_EQ(utf8OrLatin1(c.bytes), c.utf8);
}

// The byte E9, for example, becomes C3 A9: its top two bits go into the first byte and the low six
// into the second. Overlong forms, surrogates and cut-off sequences are not valid UTF-8, so their
// bytes are converted singly: C0 AF gives C3 80 C2 AF. The NUL case passes a length of 3, as a
// plain literal would stop at the NUL.
INSTANTIATE_TEST_SUITE_P(
    Cases, Utf8OrLatin1,
    testing::Values(Latin1Case{"Ascii", "Level 1", "Level 1"},
                    Latin1Case{"ValidUtf8Unchanged", "Gr\xC3\xBCn \xE2\x82\xAC \xF0\x9F\x93\xA6",
                               "Gr\xC3\xBCn \xE2\x82\xAC \xF0\x9F\x93\xA6"},
                    Latin1Case{"Latin1Text", "Caf\xE9 cr\xE8me", "Caf\xC3\xA9 cr\xC3\xA8me"},
                    Latin1Case{"MixedKeepsTheValidParts", "\xC3\xBC\xFF", "\xC3\xBC\xC3\xBF"},
                    Latin1Case{"StrayContinuationByte", "a\x80z", "a\xC2\x80z"},
                    Latin1Case{"OverlongForm", "\xC0\xAF", "\xC3\x80\xC2\xAF"},
                    Latin1Case{"EncodedSurrogate", "\xED\xA0\x80", "\xC3\xAD\xC2\xA0\xC2\x80"},
                    Latin1Case{"CutOffAtTheEnd", "ok\xE2\x82", "ok\xC3\xA2\xC2\x82"},
                    Latin1Case{"NulIsAnOrdinaryCharacter", std::string("a\0b", 3), std::string("a\0b", 3)}),
    [](const testing::TestParamInfo<Latin1Case>& p) { return p.param.name; });

}  // namespace
}  // namespace ck
