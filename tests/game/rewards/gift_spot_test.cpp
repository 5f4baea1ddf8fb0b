/*
 * Exercises two halves of placing a gift: chooseSpot picks a centre for a footprint from evenly
 * spaced candidates, and touchTargets collects the pressable areas of a scene. The chooser is fed
 * hand-made rectangles and a seeded Random, so each run repeats exactly. The collector reads a
 * small canvas of images built in a World, where each object but the two expected ones breaks one
 * condition for being listed.
 */
#include "game/rewards/gift_spot.hpp"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/runtime/engine.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"

namespace ck {
namespace {

// Three candidates on a row, at x 0, 50 and 100, each with a footprint 20 wide and 20 high.
constexpr Area kRow{{0, 0}, {100, 0}};
// Relative to the candidate's centre: at x 50 it covers x 40 to 60, which is the exact gap the
// flush case leaves.
constexpr Area kFootprint{{-10, -10}, {10, 10}};

Area around(Vec2 centre, float half) {
    return {{centre.x - half, centre.y - half}, {centre.x + half, centre.y + half}};
}

TEST(GiftSpotTest, AClearCandidateIsDrawnAndOnlyAClearOne) {
    const struct {
        const char* name;
        std::vector<Area> keepClear;
        std::set<float> allowed;  // x of the candidates that may come out
    } cases[] = {
        {"nothing to avoid: any of the three", {}, {0, 50, 100}},
        {"the outer two covered", {around({0, 0}, 5), around({100, 0}, 15)}, {50}},
        // Sharing an edge is no overlap: a footprint may sit flush against a control.
        {"flush against a control", {{{60, -50}, {200, 50}}, {{-200, -50}, {40, 50}}}, {50}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::set<float> seen;
        // Forty fixed seeds make it practically certain that each of three equally likely
        // candidates is drawn, so the set shows both a missing and a forbidden one.
        for (std::uint64_t seed = 1; seed <= 40; ++seed) {
            Random random(seed);
            const std::optional<Spot> spot = chooseSpot(kRow, 50, kFootprint, c.keepClear, random);
            ASSERT_TRUE(spot);
            EXPECT_TRUE(spot->clear);
            EXPECT_EQ(spot->centre.y, 0);
            seen.insert(spot->centre.x);
        }
        EXPECT_EQ(seen, c.allowed) << "every allowed candidate turns up, and nothing else";
    }
}

TEST(GiftSpotTest, WithNothingClearTheLeastCoveredCandidateComesOut) {
    // Candidate 0 loses 400 square units, 50 loses 100, 100 loses 200.
    const std::vector<Area> keepClear{around({0, 0}, 10), around({55, 5}, 5), {{90, 0}, {110, 10}}};
    Random random(3);
    const std::optional<Spot> spot = chooseSpot(kRow, 50, kFootprint, keepClear, random);
    ASSERT_TRUE(spot);
    // A spot still comes out when everything is covered; the flag is how a caller learns that it
    // overlaps something.
    EXPECT_FALSE(spot->clear);
    EXPECT_EQ(spot->centre.x, 50);
}

TEST(GiftSpotTest, NoCandidateWhereTheFootprintCannotFit) {
    Random random(1);
    // The smallest x, 10, lies beyond the largest, 0, so the range holds no centre at all.
    EXPECT_FALSE(chooseSpot({{10, 0}, {0, 0}}, 10, kFootprint, {}, random));
}

TEST(GiftSpotTest, TouchTargetsAreWhatAFingerCouldPressInTheArea) {
    Engine engine;
    World& world = engine.world();
    const auto placed = [&](const std::string& name, ObjectId parent, Vec2 at, Vec2 size, bool target) {
        const ObjectId id = world.create(name, parent);
        world.at(id).transform.localPosition = {at.x, at.y, 0};
        world.at(id).size = size;
        world.at(id).addComponent<Image>().raycastTarget = target;
        return id;
    };
    const ObjectId canvas = world.create("canvas");
    placed("button", canvas, {100, 100}, {40, 20}, true);
    const ObjectId scaled = placed("scaled", canvas, {300, 100}, {40, 40}, true);
    world.at(scaled).transform.localScale = {0.5f, 2, 1};
    placed("picture", canvas, {200, 200}, {40, 40}, false);
    placed("backdrop", canvas, {360, 640}, {720, 1280}, true);
    const ObjectId hidden = placed("hiddenPanel", canvas, {200, 300}, {10, 10}, false);
    placed("hiddenButton", hidden, {0, 0}, {40, 40}, true);
    // Only the parent is switched off; its button must drop out through the hierarchy.
    world.at(hidden).setActive(false);
    const ObjectId gift = placed("gift", canvas, {500, 500}, {10, 10}, false);
    placed("giftButton", gift, {0, 0}, {40, 40}, true);
    placed("offCanvas", canvas, {100, 2000}, {40, 40}, true);
    world.flushAwake();

    // The size limit is a quarter of the area, 230400 square units, which the 720 by 1280 backdrop
    // exceeds. The gift's own button is left out by the id passed in.
    const std::vector<Area> targets = touchTargets(world, gift, {{0, 0}, {720, 1280}}, 720 * 1280 / 4);
    ASSERT_EQ(targets.size(), 2u);
    EXPECT_EQ(targets[0].min, (Vec2{80, 90}));
    EXPECT_EQ(targets[0].max, (Vec2{120, 110}));
    EXPECT_EQ(targets[1].min, (Vec2{290, 60})) << "drawn through its scale";
    EXPECT_EQ(targets[1].max, (Vec2{310, 140}));
}

}  // namespace
}  // namespace ck
