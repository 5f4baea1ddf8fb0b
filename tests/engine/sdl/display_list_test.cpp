/*
 * Checks the comparison of two lists of draw commands, which yields how many leading commands
 * match and which rectangle of pixels has to be drawn again. The tests build commands by hand,
 * gather them into lists and compare a before with an after. A last test covers the choice of
 * which scaled copies may be drawn from a stretched picture.
 */
#include "engine/sdl/display_list.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace ck {
namespace {

// Stand-ins for textures: only their addresses are compared.
char pictureA;
char pictureB;

DrawCommand copy(float x, float y, float w = 10, float h = 10, void* texture = &pictureA) {
    DrawCommand c;
    // The pointer does not lead to a real texture, so it may be compared but never handed to SDL.
    c.texture = static_cast<SDL_Texture*>(texture);
    c.source = {0, 0, static_cast<int>(w), static_cast<int>(h)};
    c.target = {x, y, w, h};
    c.clip = {0, 0, 1000, 1000};
    // The bounds are set by hand to the part of the target inside the clip, and must be worked out
    // again if either changes.
    c.bounds = PixelRect{x, y, w, h}.intersect(c.clip);
    return c;
}

DisplayList listOf(const std::vector<DrawCommand>& commands) {
    DisplayList list;
    for (const DrawCommand& c : commands) list.add(c);
    return list;
}

TEST(DisplayListTest, TheChangedRegionHoldsWhatDiffersAndNothingElse) {
    const DrawCommand backdrop = copy(0, 0, 500, 500);
    const DrawCommand a = copy(100, 100);
    const DrawCommand b = copy(300, 300);
    DrawCommand bTinted = b;
    bTinted.tint.a = 128;
    struct Case {
        const char* what;
        std::vector<DrawCommand> before;
        std::vector<DrawCommand> after;
        std::size_t head;
        PixelRect region;  // whole pixels, one more on each side
    };
    // In the move, x runs from 100 to 110 before and from 120.5 to 130.5 after. Rounded outward
    // that is 100 to 131, and with a pixel on each side 99 to 132, a width of 33. The head counts
    // equal commands from the front, so the unchanged b after the move does not add to it.
    const Case cases[] = {
        {"the same", {backdrop, a, b}, {backdrop, a, b}, 3, {}},
        {"a move: where it was and where it is", {backdrop, a, b}, {backdrop, copy(120.5f, 100), b}, 1,
         {99, 99, 33, 12}},
        {"one added in the middle", {backdrop, b}, {backdrop, a, b}, 1, {99, 99, 12, 12}},
        {"the last one removed", {backdrop, a, b}, {backdrop, a}, 2, {299, 299, 12, 12}},
        {"another picture in the same place", {backdrop, a}, {backdrop, copy(100, 100, 10, 10, &pictureB)}, 1,
         {99, 99, 12, 12}},
        {"a new tint", {backdrop, a, b}, {backdrop, a, bTinted}, 2, {299, 299, 12, 12}},
        {"the first one changed", {backdrop, a}, {copy(0, 0, 500, 400), a}, 0, {-1, -1, 502, 502}},
    };
    for (const Case& c : cases) {
        const ListChange change = compareLists(listOf(c.before), listOf(c.after));
        EXPECT_EQ(change.head, c.head) << c.what;
        EXPECT_EQ(change.region, c.region) << c.what << ": " << change.region.x << ", " << change.region.y
                                           << " " << change.region.width << " x " << change.region.height;
    }
}

TEST(DisplayListTest, FansCompareByTheirVertices) {
    const std::vector<SDL_Vertex> fan = {{{10, 10}, {255, 255, 255, 255}, {0, 0}},
                                         {{30, 10}, {255, 255, 255, 255}, {1, 0}},
                                         {{30, 40}, {255, 255, 255, 255}, {1, 1}}};
    std::vector<SDL_Vertex> moved = fan;
    moved[2].position.y = 60;
    DisplayList before;
    DisplayList same;
    DisplayList after;
    before.addFan(nullptr, fan, {0, 0, 100, 100});
    same.addFan(nullptr, fan, {0, 0, 100, 100});
    after.addFan(nullptr, moved, {0, 0, 100, 100});
    EXPECT_TRUE(compareLists(before, same).region.empty());
    // Together the two fans cover x 10 to 30 and y 10 to 60, the lower edge coming from the moved
    // vertex. One pixel more on each side gives 9 to 31 and 9 to 61, so 22 by 52.
    EXPECT_EQ(compareLists(before, after).region, (PixelRect{9, 9, 22, 52}));
}

TEST(DisplayListTest, OnlyAScaledCopyLeftWholeByItsClipIsDrawnFromAStretch) {
    DrawCommand straight = copy(10, 10, 20, 20);
    DrawCommand scaled = straight;
    scaled.source = {0, 0, 40, 40};
    DrawCommand cut = scaled;
    // The target spans x 10 to 30, so a clip that ends at 20 cuts off its right half.
    cut.clip = {0, 0, 20, 1000};
    DrawCommand turned = scaled;
    turned.kind = DrawCommand::Kind::Turned;
    EXPECT_FALSE(uncutScaledCopy(straight));
    EXPECT_TRUE(uncutScaledCopy(scaled));
    EXPECT_FALSE(uncutScaledCopy(cut));
    EXPECT_FALSE(uncutScaledCopy(turned));
}

}  // namespace
}  // namespace ck
