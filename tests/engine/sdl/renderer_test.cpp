#include "engine/sdl/renderer.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include "engine/sdl/window.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_mask.hpp"
#include "engine/ui/text.hpp"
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

namespace ck {
namespace {

// A frame drawn in part over the one before must be the frame drawn whole, pixel for pixel. The
// scene has what makes partial drawing go wrong: scaled pictures (drawn whole over the change,
// and cut by a mask), turned pictures, blending over what moved, text, a fan and removals.
constexpr float kRadiansPerDegree = std::numbers::pi_v<float> / 180;

class DrawChangesTest : public test::OffscreenScene {
protected:
    DrawChangesTest() : OffscreenScene({540, 960}) {}

    void SetUp() override {
        OffscreenScene::SetUp();
        auto window = Window::offscreen({540, 960});
        ASSERT_TRUE(window.ok()) << window.error();
        wholeWindow_ = std::move(window).value();
        whole_ = std::make_unique<Renderer>(*wholeWindow_, engine_.log(), art_.path());
        for (Renderer* r : {renderer_.get(), whole_.get()}) r->setFonts(test::testFont(), test::testFont());
        test::writeFile(art_ / "ramp.svg",
                        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"37\" height=\"23\" viewBox=\"0 0 37 23\">"
                        "<defs><linearGradient id=\"g\"><stop offset=\"0\" stop-color=\"#102030\"/>"
                        "<stop offset=\"1\" stop-color=\"#f0e0a0\"/></linearGradient></defs>"
                        "<rect width=\"37\" height=\"23\" fill=\"url(#g)\"/>"
                        "<circle cx=\"18\" cy=\"11\" r=\"7\" fill=\"#c03060\"/></svg>");
    }
    void TearDown() override {
        whole_.reset();
        wholeWindow_.reset();
        OffscreenScene::TearDown();
    }

    // Runs a frame, draws its changes, and compares them with the same frame drawn whole.
    bool step(const std::string& what) {
        engine_.frame(kFixedFrameTime);
        const bool drawn = renderer_->drawChanges(world());
        whole_->draw(world());
        const auto part = renderer_->readPixels();
        const auto all = whole_->readPixels();
        EXPECT_TRUE(part.ok() && all.ok());
        if (!part.ok() || !all.ok()) return drawn;
        int differing = 0;
        for (int y = 0; y < all.value().height; ++y) {
            for (int x = 0; x < all.value().width; ++x) {
                const Color a = part.value().at(x, y);
                const Color b = all.value().at(x, y);
                if (a.r != b.r || a.g != b.g || a.b != b.b) ++differing;
            }
        }
        EXPECT_EQ(differing, 0) << what;
        return drawn;
    }

    std::unique_ptr<Window> wholeWindow_;
    std::unique_ptr<Renderer> whole_;
};

TEST_F(DrawChangesTest, DrawsOnlyChangesAndMatchesTheWholeFrame) {
    rect({360, 640}, {720, 1280}, {255, 255, 255, 255}, {}, "ramp");  // the backdrop, scaled
    const ObjectId mover = rect({200, 300}, {90, 70}, {255, 255, 255, 255}, {}, "ramp");
    const ObjectId turned = rect({500, 700}, {130, 50}, {255, 255, 255, 255}, {}, "ramp");
    world().at(turned).transform.localRotation = Quat::fromAngle(20 * kRadiansPerDegree);
    const ObjectId label = world().create("label");
    world().at(label).transform.localPosition = {360, 1000, 0};
    world().at(label).size = {400, 80};
    Text& text = world().at(label).addComponent<Text>();
    text.text = "12";
    text.fontSize = 50;
    const ObjectId view = rect({360, 420}, {300, 200}, {40, 40, 40, 255});
    world().at(view).addComponent<RectMask>();
    const ObjectId cut = rect({120, 0}, {200, 150}, {255, 255, 255, 255}, view, "ramp");  // half outside
    world().at(cut).transform.localScale = {1.37f, 1.21f, 1};  // drawn scaled whatever size it was made at
    const ObjectId dot = rect({100, 10}, {16, 16}, {250, 250, 0, 255}, view);
    const ObjectId fan = rect({600, 300}, {120, 120}, {0, 200, 90, 255});
    world().at(fan).getComponent<Image>()->fillMethod = FillMethod::Radial360;
    world().at(fan).getComponent<Image>()->fillAmount = 0.3f;
    // Over everything, half see-through and scaled: every change below shows through it.
    rect({360, 640}, {700, 1260}, {255, 255, 255, 110}, {}, "ramp");

    EXPECT_TRUE(step("first frame"));
    EXPECT_FALSE(step("nothing changed"));

    struct Change {
        const char* what;
        std::function<void()> apply;
    };
    const std::vector<Change> changes = {
        {"a move by a fraction of a pixel", [&] { world().at(mover).transform.localPosition.x += 0.4f; }},
        {"a move across the turned picture", [&] { world().at(mover).transform.localPosition = {470, 690, 0}; }},
        {"a turn", [&] { world().at(turned).transform.localRotation = Quat::fromAngle(-35 * kRadiansPerDegree); }},
        {"a scale", [&] { world().at(mover).transform.localScale = {1.3f, 0.8f, 1}; }},
        {"a fade", [&] { world().at(mover).getComponent<Image>()->color.a = 90; }},
        {"new text", [&] { text.text = "1234"; }},
        {"a dot over a picture that the mask cuts", [&] { world().at(dot).transform.localPosition.x += 9; }},
        {"a scroll under the mask", [&] { world().at(cut).transform.localPosition.y += 37; }},
        {"a fill", [&] { world().at(fan).getComponent<Image>()->fillAmount = 0.65f; }},
        {"a removal", [&] { world().at(mover).setActive(false); }},
        {"a change under the backdrop's first calls", [&] {
             world().at(mover).setActive(true);
             world().at(mover).transform.localPosition = {100, 1200, 0};
         }},
    };
    int partial = 0;
    for (const Change& c : changes) {
        c.apply();
        EXPECT_TRUE(step(c.what)) << c.what;
        partial += renderer_->stats().partial ? 1 : 0;
        EXPECT_FALSE(step(std::string("after ") + c.what)) << c.what;
    }
    // The first change keeps the frame's unchanging first calls; most later ones draw in part.
    EXPECT_GE(partial, static_cast<int>(changes.size()) - 3);
}

// The renderer keeps its walk of the world from frame to frame; after each change to what the
// world holds, the frame must be what a renderer that never drew before draws.
TEST_F(DrawChangesTest, ChangesToTheWorldsObjectsMatchAFreshRenderer) {
    const ObjectId box = rect({200, 300}, {200, 200}, {200, 40, 40, 255});
    const ObjectId inner = rect({20, 20}, {60, 60}, {40, 200, 40, 255}, box);
    const ObjectId other = rect({500, 800}, {180, 120}, {40, 40, 200, 255});
    const ObjectId bare = world().create("bare");  // nothing to draw yet
    world().at(bare).transform.localPosition = {360, 1100, 0};
    world().at(bare).size = {100, 100};
    const auto freshStep = [&](const std::string& what) {
        whole_ = std::make_unique<Renderer>(*wholeWindow_, engine_.log(), art_.path());
        whole_->setFonts(test::testFont(), test::testFont());
        return step(what);
    };
    EXPECT_TRUE(freshStep("first frame"));

    struct Change {
        const char* what;
        std::function<void()> apply;
    };
    const std::vector<Change> changes = {
        {"a parent hidden", [&] { world().at(box).setActive(false); }},
        {"shown again", [&] { world().at(box).setActive(true); }},
        {"a child moved to another parent", [&] { world().setParent(inner, other, false); }},
        {"a picture given to an object", [&] { world().at(bare).addComponent<Image>().color = {250, 200, 0, 255}; }},
        {"a new child, half outside", [&] { rect({50, 0}, {80, 40}, {0, 0, 0, 255}, bare); }},
        {"a mask given to its parent", [&] { world().at(bare).addComponent<RectMask>(); }},
        {"a parent destroyed", [&] { world().destroy(other); }},
        {"a copy made", [&] { world().instantiate(box); }},
    };
    for (const Change& c : changes) {
        c.apply();
        EXPECT_TRUE(freshStep(c.what)) << c.what;
    }
}

}  // namespace
}  // namespace ck
