/*
 * Checks the arithmetic behind scrolling without any scene: the stretch past an end and its
 * inverse, then coasting and springing, which must give the same result however time is cut into
 * steps.
 */
#include "engine/ui/scroll_motion.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace ck::scroll {
namespace {

TEST(ScrollMotion, RubberBandFollowsAtFirstStaysUnderHalfTheViewAndInverts) {
    constexpr float kExtent = 800;
    EXPECT_NEAR(rubberBand(1, kExtent), 1, 0.01) << "a small pull shows almost in full";
    float previous = 0;
    for (float pull : {10.f, 100.f, 400.f, 2000.f, 1e6f}) {
        const float shown = rubberBand(pull, kExtent);
        EXPECT_GT(shown, previous) << pull;
        EXPECT_LT(shown, kExtent / 2) << pull;
        EXPECT_EQ(rubberBand(-pull, kExtent), -shown) << pull;
        // Far out the curve is almost flat, so a float no longer holds enough digits to recover
        // the pull; the round trip is checked only for the smaller pulls.
        if (pull < 1e5f) {
            EXPECT_NEAR(rubberBandPull(shown, kExtent), pull, pull * 1e-4f) << pull;
        }
        previous = shown;
    }
    EXPECT_EQ(rubberBand(50, 0), 0) << "no viewport, no stretch";
    // No pull can show the full extent, as the stretch stays under half of it, yet the inverse
    // must still return a usable number.
    EXPECT_TRUE(std::isfinite(rubberBandPull(kExtent, kExtent)));
}

TEST(ScrollMotion, StepsLandOnTheSameCurveWhateverTheirLength) {
    const Motion start{100, -900};
    Motion coarseCoast = coast(start, 3, 0.5f);
    Motion fineCoast = start;
    Motion coarseSpring = springTowards(start, 0, 14, 0.5f);
    Motion fineSpring = start;
    // Fifty steps of 0.01 s cover the same half second as the single coarse step above.
    for (int i = 0; i < 50; ++i) {
        fineCoast = coast(fineCoast, 3, 0.01f);
        fineSpring = springTowards(fineSpring, 0, 14, 0.01f);
    }
    EXPECT_NEAR(coarseCoast.position, fineCoast.position, 0.01);
    EXPECT_NEAR(coarseCoast.velocity, fineCoast.velocity, 0.01);
    EXPECT_NEAR(coarseSpring.position, fineSpring.position, 0.01);
    EXPECT_NEAR(coarseSpring.velocity, fineSpring.velocity, 0.01);

    // A long frame (the windowed loop allows 0.1 s) must not blow the spring up.
    Motion motion{300, 5000};
    for (int i = 0; i < 30; ++i) motion = springTowards(motion, 0, 14, 0.1f);
    EXPECT_NEAR(motion.position, 0, 0.01);
}

}  // namespace
}  // namespace ck::scroll
