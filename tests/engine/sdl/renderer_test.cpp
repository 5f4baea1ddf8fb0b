#include "engine/sdl/renderer.hpp"

#include <gtest/gtest.h>

#include <numbers>
#include <string>
#include <vector>

#include "engine/ui/rect_mask.hpp"
#include "sdl_test_support.hpp"

namespace ck {
namespace {

using test::describe;
using test::near;

constexpr Color kRed{255, 0, 0, 255};
constexpr Color kGreen{0, 255, 0, 255};
constexpr Color kBlue{0, 0, 255, 255};
constexpr Color kNone = Renderer::kCanvasColor;

struct Sample {
    int x;
    int y;
    Color expected;
};

void expectSamples(const PixelBuffer& pixels, const std::vector<Sample>& samples,
                   const std::string& label = {}) {
    for (const Sample& s : samples) {
        const Color got = pixels.at(s.x, s.y);
        EXPECT_TRUE(near(got, s.expected)) << label << " at (" << s.x << ", " << s.y << "): got "
                                           << describe(got) << ", expected " << describe(s.expected);
    }
}

class RendererTest : public test::OffscreenScene {};

TEST_F(RendererTest, FlatColourFillsExactlyItsRectangle) {
    rect({200, 300}, {100, 60}, kRed);  // spans x 150..250, y 270..330
    expectSamples(frame(), {{200, 300, kRed},
                            {150, 270, kRed},
                            {249, 329, kRed},
                            {149, 300, kNone},
                            {250, 300, kNone},
                            {200, 269, kNone},
                            {200, 330, kNone}});
    EXPECT_EQ(renderer_->stats().images, 1);
}

TEST_F(RendererTest, TintAndAlphaModulateThePicture) {
    test::writeFile(art_ / "white.svg", test::twoToneSvg("#ffffff", "#ffffff"));
    struct Case {
        const char* name;
        std::string sprite;
        Color color;
        Color expected;  // over a blue backdrop
    };
    const Case cases[] = {
        {"picture tinted red", "white", {255, 0, 0, 255}, kRed},
        {"picture half-faded green", "white", {0, 255, 0, 128}, {0, 128, 127, 255}},
        {"flat colour a quarter opaque", "", {255, 255, 0, 64}, {64, 64, 191, 255}},
        {"fully transparent", "", {255, 0, 0, 0}, kBlue},
    };
    for (const Case& c : cases) {
        const ObjectId backdrop = rect({360, 640}, {300, 300}, kBlue);
        rect({0, 0}, {100, 100}, c.color, backdrop, c.sprite);
        expectSamples(frame(), {{360, 640, c.expected}, {360 + 100, 640, kBlue}}, c.name);
        world().destroy(backdrop);
        engine_.frame(kFixedFrameTime);
    }
}

TEST_F(RendererTest, LaterObjectsAreDrawnOverEarlierOnes) {
    const ObjectId parent = rect({300, 300}, {300, 300}, kBlue);
    rect({-50, 0}, {100, 100}, kGreen, parent);  // child over its parent
    rect({400, 300}, {100, 100}, kRed);          // a later root over the first root's edge
    expectSamples(frame(), {{250, 300, kGreen}, {400, 300, kRed}, {300, 400, kBlue}, {430, 300, kRed}});
}

TEST_F(RendererTest, RotationAndNegativeScaleTurnAndMirrorThePicture) {
    test::writeFile(art_ / "quadrants.svg", test::quadrantSvg());
    constexpr Color kYellow{255, 255, 0, 255};
    struct Case {
        const char* name;
        float turnRadians;
        Vec2 scale;
        Color topLeft, topRight, bottomLeft, bottomRight;  // on screen, 50 x 30 units off the centre
        Color above;  // 80 units above the centre, 20 left: outside the 200x120 rectangle unless turned
    };
    const float pi = std::numbers::pi_v<float>;
    const Case cases[] = {
        {"as drawn", 0, {1, 1}, kRed, kBlue, kGreen, kYellow, kNone},
        {"mirrored left to right", 0, {-1, 1}, kBlue, kRed, kYellow, kGreen, kNone},
        {"mirrored top to bottom", 0, {1, -1}, kGreen, kYellow, kRed, kBlue, kNone},
        {"half a turn", pi, {1, 1}, kYellow, kGreen, kBlue, kRed, kNone},
        // y grows downward, so a positive quarter turn is clockwise: the top-left goes top-right.
        {"quarter turn", pi / 2, {1, 1}, kGreen, kRed, kYellow, kBlue, kGreen},
        {"mirrored, then a quarter turn", pi / 2, {-1, 1}, kYellow, kBlue, kGreen, kRed, kYellow},
    };
    for (const Case& c : cases) {
        const ObjectId id = rect({360, 640}, {200, 120}, kWhite, {}, "quadrants");
        Object& object = world().at(id);
        object.transform.localRotation = Quat::fromAngle(c.turnRadians);
        object.transform.localScale = {c.scale.x, c.scale.y, 1};
        expectSamples(frame(),
                      {{310, 610, c.topLeft},
                       {410, 610, c.topRight},
                       {310, 670, c.bottomLeft},
                       {410, 670, c.bottomRight},
                       {340, 560, c.above}},
                      c.name);
        world().destroy(id);
        engine_.frame(kFixedFrameTime);
    }
}

TEST_F(RendererTest, FillMethodsCutThePictureWithoutSqueezingIt) {
    test::writeFile(art_ / "split.svg", test::twoToneSvg("#ff0000", "#0000ff"));
    struct Case {
        FillMethod method;
        float amount;
        bool topLeft, topRight, bottomLeft, bottomRight, nearCentre;  // which samples are covered
    };
    const Case cases[] = {
        {FillMethod::Horizontal, 0.5f, true, false, true, false, true},
        {FillMethod::Vertical, 0.5f, false, false, true, true, true},
        {FillMethod::Radial360, 0.25f, false, true, false, false, false},
        {FillMethod::Radial360, 0.5f, false, true, false, true, false},
        {FillMethod::Radial360, 0.75f, false, true, true, true, true},
        {FillMethod::Radial360, 1.0f, true, true, true, true, true},
        {FillMethod::Horizontal, 0.0f, false, false, false, false, false},
        {FillMethod::Radial360, 0.0f, false, false, false, false, false},
    };
    for (const Case& c : cases) {
        const ObjectId id = rect({360, 640}, {200, 200}, kWhite, {}, "split");
        Image& image = *world().at(id).getComponent<Image>();
        image.fillMethod = c.method;
        image.fillAmount = c.amount;
        // Left half of the picture is red, right half blue, wherever the cut falls.
        const auto expect = [](bool covered, Color picture) { return covered ? picture : kNone; };
        expectSamples(
            frame(),
            {{310, 590, expect(c.topLeft, kRed)},
             {410, 590, expect(c.topRight, kBlue)},
             {310, 690, expect(c.bottomLeft, kRed)},
             {410, 690, expect(c.bottomRight, kBlue)},
             {350, 650, expect(c.nearCentre, kRed)}},
            "method " + std::to_string(static_cast<int>(c.method)) + " at " + std::to_string(c.amount));
        world().destroy(id);
        engine_.frame(kFixedFrameTime);
    }
}

TEST_F(RendererTest, RectMaskClipsEveryDescendant) {
    const ObjectId mask = world().create("mask");
    world().at(mask).transform.localPosition = {360, 640, 0};
    world().at(mask).size = {200, 200};
    world().at(mask).addComponent<RectMask>();
    const ObjectId child = rect({0, 0}, {400, 400}, kGreen, mask);
    rect({0, 90}, {60, 60}, kRed, child);  // half inside the mask's bottom edge
    rect({500, 640}, {50, 50}, kBlue);     // not under the mask: unclipped

    expectSamples(frame(), {{360 + 90, 640, kGreen},
                            {360 + 110, 640, kNone},
                            {360, 640 - 110, kNone},
                            {360, 640 + 95, kRed},
                            {360, 640 + 105, kNone},
                            {500, 640, kBlue}});

    world().at(mask).getComponent<RectMask>()->enabled = false;
    expectSamples(frame(), {{360 + 110, 640, kGreen}, {360, 640 + 105, kRed}}, "mask disabled");
}

TEST_F(RendererTest, OnlyWhatIsOnScreenIsDrawn) {
    // A scroll view: a 720x400 window onto a column of 1000 icons, each with a badge.
    const ObjectId view = world().create("view");
    world().at(view).transform.localPosition = {360, 640, 0};
    world().at(view).size = {720, 400};  // y 440..840
    world().at(view).addComponent<RectMask>();
    const ObjectId content = world().create("content", view);
    for (int i = 0; i < 1000; ++i) {
        // Icon i spans y 320 + 100 i .. 400 + 100 i: icons 1 to 5 overlap the view, 1 and 5 only
        // in part, and the badge of icon 5 (y 850..870) is outside it.
        const ObjectId icon = rect({0, -280.0f + 100.0f * static_cast<float>(i)}, {80, 80}, kGreen, content);
        rect({0, 0}, {20, 20}, kRed, icon);
    }
    rect({-500, 640}, {100, 100}, kBlue);  // off the canvas entirely

    const PixelBuffer pixels = frame();
    EXPECT_EQ(renderer_->stats().images, 9);
    EXPECT_EQ(renderer_->stats().skipped, 2000 - 9 + 1);
    expectSamples(pixels, {{360, 430, kNone},
                           {360, 445, kGreen},
                           {360, 460, kRed},
                           {360, 830, kGreen},
                           {360, 850, kNone},
                           {360, 860, kNone}});

    // Scrolling moves what is drawn, not how much.
    world().at(content).transform.localPosition = {0, -50000, 0};
    (void)frame();
    EXPECT_EQ(renderer_->stats().images, 9);

    // A mask entirely off screen does not even look at its subtree.
    world().at(view).transform.localPosition = {360, 5000, 0};
    (void)frame();
    EXPECT_EQ(renderer_->stats().images, 0);
    EXPECT_EQ(renderer_->stats().skipped, 1);
}

class WideOutputTest : public test::OffscreenScene {
protected:
    WideOutputTest() : OffscreenScene({1600, 900}) {}
};

TEST_F(WideOutputTest, CanvasGrowsToFillTheOutputWithNoBars) {
    // The canvas keeps the design height and grows to 2275.6 units wide: 0.703125 pixels a unit.
    rect({360, 640}, {720, 1280}, kRed);   // the design canvas: the left 506 pixels
    rect({2225, 640}, {100, 100}, kBlue);  // near the grown canvas's right edge
    expectSamples(frame(), {{5, 5, kRed},
                            {500, 895, kRed},
                            {515, 450, kNone},
                            {1564, 450, kBlue},
                            {1595, 895, kNone}});
}

}  // namespace
}  // namespace ck
