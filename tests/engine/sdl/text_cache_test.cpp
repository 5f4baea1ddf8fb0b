/*
 * Draws labels through an offscreen renderer and judges the cached text by the pixels that come
 * back. The base fixture sets the test font and puts Text components into the world; ink() then
 * reduces a drawn frame to the box around whatever differs from the canvas colour. The second
 * fixture adds a cache folder and its own copy of the font file. Its restart() builds a fresh
 * renderer over the same folders, so a label drawn after it can only come from disk or be rendered
 * again.
 */
#include "engine/sdl/text_cache.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/ui/text.hpp"
#include "sdl_test_support.hpp"

namespace ck {
namespace {

using test::InkBox;

constexpr Color kBackground = Renderer::kCanvasColor;

class TextCacheTest : public test::OffscreenScene {
protected:
    void SetUp() override {
        OffscreenScene::SetUp();
        renderer_->setFonts(test::testFont(), test::testFont());
    }

    // The position is the middle of the rectangle: a 400 by 80 label at the default (360, 640)
    // spans x 160..560 and y 600..680. The returned reference changes the text itself; last_ keeps
    // the object's id for tests that scale or destroy it.
    Text& label(std::string text, Vec2 size, float fontSize = 48, ObjectId parent = {},
                Vec2 position = {360, 640}) {
        const ObjectId id = world().create("label", parent);
        Object& object = world().at(id);
        object.transform.localPosition = {position.x, position.y, 0};
        object.size = size;
        Text& t = object.addComponent<Text>();
        t.text = std::move(text);
        t.fontSize = fontSize;
        last_ = id;
        return t;
    }

    // Takes a new frame on each call, so a change made to the label between two calls shows in the
    // second box.
    InkBox ink() { return test::inkBox(frame(), kBackground); }

    ObjectId last_;
};

TEST_F(TextCacheTest, TextLeavesInkInsideItsRectangle) {
    label("Crate 42", {400, 80});
    const InkBox box = ink();
    ASSERT_FALSE(box.empty());
    EXPECT_GE(box.left, 160);
    EXPECT_LE(box.right, 560);
    EXPECT_GE(box.top, 600);
    EXPECT_LE(box.bottom, 680);
    // Rendered at its size: the glyphs are neither a speck nor a blow-up of 48 design units.
    EXPECT_GT(box.bottom - box.top, 48 * 0.5);
    EXPECT_LT(box.bottom - box.top, 48 * 1.3);
    EXPECT_EQ(renderer_->stats().texts, 1);
}

TEST_F(TextCacheTest, ShrinkToFitKeepsLongTextWithinTheWidth) {
    Text& text = label("1234567890123456", {200, 100}, 80);  // rect x 260..460
    const InkBox shrunk = ink();
    ASSERT_FALSE(shrunk.empty());
    EXPECT_GE(shrunk.left, 260);
    EXPECT_LE(shrunk.right, 460);
    // The upper bound alone would also pass for tiny text, so the ink must still fill three
    // quarters of the 200 units.
    EXPECT_GT(shrunk.width(), 150) << "shrunk further than needed";

    text.shrinkToFit = false;
    EXPECT_GT(ink().width(), 400) << "without shrinking, 16 digits at 80 overflow 200 units";
}

TEST_F(TextCacheTest, AlignmentPutsTheTextAgainstItsEdge) {
    struct Case {
        TextAlign align;
        int inkCentreMin, inkCentreMax;  // rect spans x 60..660
    };
    const Case cases[] = {
        {TextAlign::Left, 60, 140}, {TextAlign::Center, 350, 370}, {TextAlign::Right, 580, 660}};
    for (const Case& c : cases) {
        Text& text = label("Hi", {600, 80});
        text.align = c.align;
        const InkBox box = ink();
        // The middle of the ink tells the three alignments apart. "Hi" is far narrower than the
        // 600 unit rectangle, so left-aligned ink centres near 60, centred ink near 360 and
        // right-aligned ink near 660.
        const int centre = (box.left + box.right) / 2;
        EXPECT_GE(centre, c.inkCentreMin) << static_cast<int>(c.align);
        EXPECT_LE(centre, c.inkCentreMax) << static_cast<int>(c.align);
        EXPECT_GE(box.left, 60);
        EXPECT_LE(box.right, 660);
        // The box covers everything drawn, so this case's label has to be gone before the next one
        // is measured.
        world().destroy(last_);
        engine_.frame(kFixedFrameTime);
    }
}

TEST_F(TextCacheTest, ScaleLinesFadeAndOutlineChangeThePixels) {
    Text& text = label("Box", {300, 200}, 40);
    const InkBox plain = ink();
    ASSERT_FALSE(plain.empty());

    text.text = "Box\nBox";
    EXPECT_GT(ink().bottom - ink().top, (plain.bottom - plain.top) * 1.6) << "two lines";
    // Back to one line, because the scaled height below is compared with the height of the plain
    // single line.
    text.text = "Box";

    world().at(last_).transform.localScale = {2, 2, 1};
    const InkBox doubled = ink();
    const double ratio = static_cast<double>(doubled.bottom - doubled.top) / (plain.bottom - plain.top);
    EXPECT_NEAR(ratio, 2.0, 0.2) << "rendered at the scaled size";
    // The outline scan below uses the plain box, which fits only at scale 1.
    world().at(last_).transform.localScale = {1, 1, 1};

    text.color = {255, 255, 255, 128};
    PixelBuffer faded = frame();
    int brightest = 0;
    // Steps through the red bytes, one in every four. White at alpha 128 should leave its
    // brightest pixel near 128.
    for (std::size_t i = 0; i < faded.rgba.size(); i += 4)
        brightest = std::max<int>(brightest, faded.rgba[i]);
    EXPECT_NEAR(brightest, 128, 8);

    // Full opacity again, or the outline would be judged while half faded.
    text.color = kWhite;
    text.outlineColor = {255, 0, 0, 255};
    const PixelBuffer outlined = frame();
    int red = 0;
    // Looks 10 pixels beyond the plain box on each side, since an outline reaches past the glyphs
    // it surrounds.
    for (int y = plain.top - 10; y <= plain.bottom + 10; ++y) {
        for (int x = plain.left - 10; x <= plain.right + 10; ++x) {
            const Color c = outlined.at(x, y);
            // The low green and blue limits keep the white fill out of the count, as well as edge
            // pixels blended with it.
            if (c.r > 200 && c.g < 60 && c.b < 60) ++red;
        }
    }
    EXPECT_GT(red, 50);
}

TEST_F(TextCacheTest, ChangingTextDoesNotPileUpTextures) {
    Text& counter = label("0", {200, 80});
    engine_.frame(kFixedFrameTime);
    // Draws 400 different strings in turn, each wanted for one frame only.
    for (int i = 0; i < 400; ++i) {
        counter.text = std::to_string(i);
        renderer_->draw(world());
    }
    // A texture may stay for the eviction age plus the wait until the next check, so at one new
    // string per frame the count can reach the sum of the two but not 400.
    EXPECT_LE(renderer_->texts().textureCount(), TextCache::kEvictAfterFrames + TextCache::kEvictCheckFrames);
    EXPECT_GE(renderer_->texts().textureCount(), 1u);
}

TEST_F(TextCacheTest, MissingFontIsReportedOnceAndTextIsSkipped) {
    renderer_->setFonts("/nonexistent/Regular.ttf", "/nonexistent/Bold.ttf");
    EXPECT_EQ(logLinesWith("/nonexistent/Regular.ttf"), 1);
    EXPECT_EQ(logLinesWith("/nonexistent/Bold.ttf"), 1);
    label("Hello", {300, 80});
    // Three frames are drawn without a font, yet the log line counted below must appear once and
    // not once per frame.
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(ink().empty());
    EXPECT_EQ(logLinesWith("no font"), 1);

    // One face is enough: it stands in for the other.
    renderer_->setFonts("/nonexistent/Regular.ttf", test::testFont());
    EXPECT_FALSE(ink().empty());
}

TEST_F(TextCacheTest, ABrokenFontFileIsReportedByName) {
    test::writeFile(art_ / "broken.ttf", "not a font at all");
    renderer_->setFonts(art_ / "broken.ttf", test::testFont());
    EXPECT_EQ(logLinesWith("broken.ttf"), 1);
    Text& text = label("Hello", {300, 80});
    text.bold = false;  // asks for the broken face: the other one draws it
    EXPECT_FALSE(ink().empty());
}


// Outlined labels kept beside the rasterised pictures, read back by the next start's renderer.
class LabelDiskCacheTest : public TextCacheTest {
protected:
    void SetUp() override {
        TextCacheTest::SetUp();
        // Works on a copy so that a test can change the file's time without touching the shared
        // font. It must exist before restart() hands it to the renderer.
        std::filesystem::copy_file(test::testFont(), font_);
        restart();
    }

    // A renderer as the next start makes it: nothing rendered in memory, the same folders.
    void restart() {
        // The new renderer is complete before the assignment destroys the old one, so for a moment
        // both exist over the same window and folders.
        renderer_ = std::make_unique<Renderer>(*window_, engine_.log(), art_.path(), cache_.path());
        renderer_->setFonts(font_, font_);
    }

    // Directory order is unspecified, so callers rely only on the count or on there being a single
    // entry.
    [[nodiscard]] std::vector<std::filesystem::path> entries() const {
        std::vector<std::filesystem::path> found;
        for (const auto& entry : std::filesystem::directory_iterator(cache_.path())) found.push_back(entry.path());
        return found;
    }

    test::TempDir cache_;
    // art_ belongs to a base class and is therefore constructed before this initialiser uses it.
    std::filesystem::path font_ = art_ / "face.ttf";
};

TEST_F(LabelDiskCacheTest, OnlyOutlinedLabelsAreKeptAndTheyDrawTheSameFromDisk) {
    Text& text = label("Crate Keeper", {600, 120}, 64);
    EXPECT_FALSE(ink().empty());
    EXPECT_TRUE(entries().empty()) << "a plain label is cheaper to render than to read";

    text.outlineColor = {20, 30, 40, 255};
    const PixelBuffer rendered = frame();
    ASSERT_EQ(entries().size(), 1u);

    restart();
    const PixelBuffer stored = frame();
    EXPECT_EQ(stored.rgba, rendered.rgba);
    EXPECT_EQ(entries().size(), 1u) << "read, not stored again under another key";
}

TEST_F(LabelDiskCacheTest, AStoredLabelIsDrawnFromDiskUntilItsFontFileChanges) {
    Text& text = label("Crate Keeper", {600, 120}, 64);
    text.outlineColor = {20, 30, 40, 255};
    const PixelBuffer rendered = frame();
    ASSERT_EQ(entries().size(), 1u);

    // Turn the stored pixels opaque green (past the entry's 40-byte header): only a label read
    // from disk can then be green.
    const std::filesystem::path entry = entries().front();
    const auto bytes = std::filesystem::file_size(entry);
    {
        // The inner block closes the file, which flushes the new pixels before the next renderer
        // reads them.
        std::fstream file(entry, std::ios::in | std::ios::out | std::ios::binary);
        file.seekp(40);
        // Overwrites whole pixels only and never lengthens the file: one of 48 bytes would get
        // pixels at 40 and 44. The length 4 is passed because the pattern starts with a zero byte.
        for (std::uintmax_t at = 40; at + 4 <= bytes; at += 4) file.write("\x00\xff\x00\xff", 4);
    }
    const auto countGreen = [](const PixelBuffer& pixels) {
        int green = 0;
        for (int y = 0; y < pixels.height; ++y)
            for (int x = 0; x < pixels.width; ++x)
                if (test::near(pixels.at(x, y), {0, 255, 0, 255})) ++green;
        return green;
    };
    restart();
    EXPECT_GT(countGreen(frame()), 1000);

    // The font's bytes stay the same and only its write time moves, so the time alone must make
    // the stored label stale.
    std::filesystem::last_write_time(font_, std::filesystem::last_write_time(font_) + std::chrono::seconds(5));
    restart();
    const PixelBuffer again = frame();
    EXPECT_EQ(countGreen(again), 0);
    // Equal to the first rendering, so the label was drawn afresh from the font and not merely
    // left out.
    EXPECT_EQ(again.rgba, rendered.rgba);
}

}  // namespace
}  // namespace ck
