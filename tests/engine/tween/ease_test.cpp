/*
 * Checks the easing curves at both ends, at one half, outside the unit range and between
 * neighbouring times. One table holds each curve with its expected middle value; the parameterised
 * suite runs once per row, and a plain test walks the rows marked as steady. The overshoot of the
 * Back curves is measured separately.
 */
#include "engine/tween/ease.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace ck {
namespace {

// GoogleTest builds test names from this, so each name in the table must be unique and made of
// letters, digits or underscores.
template <class Case>
std::string caseName(const ::testing::TestParamInfo<Case>& param) {
    return param.param.name;
}

struct Case {
    Ease ease;
    const char* name;
    // Worked out by hand, as in 0.5 cubed = 0.125 for InCubic. OutBack mirrors InBack, so it is 1
    // minus that value: about 1.0877 against -0.0877.
    float atHalf;
    bool staysInRange;  // never leaves [0, 1] and never turns back
};

// Values at one half worked out from each curve's closed form.
constexpr Case kCases[] = {
    {Ease::Linear, "Linear", 0.5f, true},
    {Ease::InQuad, "InQuad", 0.25f, true},
    {Ease::OutQuad, "OutQuad", 0.75f, true},
    {Ease::InOutQuad, "InOutQuad", 0.5f, true},
    {Ease::InCubic, "InCubic", 0.125f, true},
    {Ease::OutCubic, "OutCubic", 0.875f, true},
    {Ease::InOutCubic, "InOutCubic", 0.5f, true},
    {Ease::InBack, "InBack", 0.125f * 2.70158f - 0.25f * 1.70158f, false},
    {Ease::OutBack, "OutBack", 1.0f - (0.125f * 2.70158f - 0.25f * 1.70158f), false},
    {Ease::InOutBack, "InOutBack", 0.5f, false},
    {Ease::OutBounce, "OutBounce", 0.765625f, false},
    {Ease::OutElastic, "OutElastic", 1.015625f, false},
    {Ease::InOutSine, "InOutSine", 0.5f, true},
    {Ease::OutSine, "OutSine", 0.70710678f, true},
};

class EaseCurve : public ::testing::TestWithParam<Case> {};

TEST_P(EaseCurve, StartsAtZeroEndsAtOneExactlyAndPassesTheMiddleValue) {
    const Case& c = GetParam();
    // The ends are compared exactly, because a tween that finishes must land on its target without
    // a rounding error. Only the middle has a tolerance.
    EXPECT_EQ(applyEase(c.ease, 0.0f), 0.0f);
    EXPECT_EQ(applyEase(c.ease, 1.0f), 1.0f);
    EXPECT_NEAR(applyEase(c.ease, 0.5f), c.atHalf, 1e-5f);
}

TEST_P(EaseCurve, ClampsTimeOutsideTheUnitRange) {
    const Case& c = GetParam();
    EXPECT_EQ(applyEase(c.ease, -0.5f), 0.0f);
    EXPECT_EQ(applyEase(c.ease, 3.0f), 1.0f);
    // Comparisons with NaN are false, so a clamp made of plain comparisons can let it through; the
    // expected result is the start value.
    EXPECT_EQ(applyEase(c.ease, std::nanf("")), 0.0f);
}

TEST_P(EaseCurve, IsContinuousWithNoJumpsBetweenCloseTimes) {
    const Case& c = GetParam();
    for (int i = 0; i < 1000; ++i) {
        const float t = static_cast<float>(i) / 1000.0f;
        // Times a thousandth apart may differ by less than 0.05, which leaves room for a slope of
        // nearly 50 but not for a break between two pieces of a curve.
        EXPECT_LT(std::abs(applyEase(c.ease, t + 0.001f) - applyEase(c.ease, t)), 0.05f) << "at " << t;
    }
}

INSTANTIATE_TEST_SUITE_P(AllCurves, EaseCurve, ::testing::ValuesIn(kCases), caseName<Case>);

TEST(Ease, PlainCurvesRiseSteadilyWithinRange) {
    for (const Case& c : kCases) {
        if (!c.staysInRange) continue;  // the Back, bounce and elastic curves leave it by design
        SCOPED_TRACE(c.name);
        float previous = 0.0f;
        for (int i = 1; i <= 100; ++i) {
            const float value = applyEase(c.ease, static_cast<float>(i) / 100.0f);
            // Equal neighbours are allowed; only a step back fails.
            EXPECT_GE(value, previous) << "at step " << i;
            EXPECT_LE(value, 1.0f);
            previous = value;
        }
    }
}

TEST(Ease, BackCurvesOvershootTheirEnds) {
    float highest = 0.0f;
    float lowest = 0.0f;
    for (int i = 0; i <= 100; ++i) {
        const float t = static_cast<float>(i) / 100.0f;
        highest = std::max(highest, applyEase(Ease::OutBack, t));
        lowest = std::min(lowest, applyEase(Ease::InBack, t));
    }
    // The sample at one half is already enough for both limits, with OutBack near 1.088 and InBack
    // near -0.088.
    EXPECT_GT(highest, 1.05f);
    EXPECT_LT(lowest, -0.05f);
}

}  // namespace
}  // namespace ck
