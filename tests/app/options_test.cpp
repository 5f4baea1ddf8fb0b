/*
 * Tests that --seed accepts exactly the whole numbers that fit 64 unsigned bits and that a refusal
 * names the flag.
 */
#include "app/options.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ck {
namespace {

// seed is compared only for accepted rows; refused ones leave it at 0.
struct SeedCase {
    const char* text;
    bool accepted;
    std::uint64_t seed = 0;
};

// The seed is read by hand: the option parser wraps a negative number and saturates an overlong one.
TEST(OptionsTest, SeedTakesOnlyWholeNumbersThatFit) {
    // 18446744073709551615 is the largest 64-bit value and the row after it is one more. "12abc"
    // must not pass as 12.
    const SeedCase cases[] = {
        {"0", true, 0},
        {"42", true, 42},
        {"18446744073709551615", true, 18446744073709551615u},
        {"18446744073709551616", false},
        {"99999999999999999999999", false},
        {"-1", false},
        {"+1", false},
        {"1.5", false},
        {"12abc", false},
        {"abc", false},
    };
    for (const SeedCase& c : cases) {
        const ParsedOptions parsed = parseOptions({"--seed", c.text});
        if (c.accepted) {
            // No exit code means the program goes on; a refused seed asks it to exit with 2.
            EXPECT_FALSE(parsed.exitCode) << c.text << ": " << parsed.output;
            EXPECT_EQ(parsed.options.seed, c.seed) << c.text;
        } else {
            EXPECT_EQ(parsed.exitCode, 2) << c.text;
            EXPECT_NE(parsed.output.find("--seed"), std::string::npos) << c.text << ": " << parsed.output;
        }
    }
}

}  // namespace
}  // namespace ck
