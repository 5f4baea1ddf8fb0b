#include "engine/sdl/sprite_cache.hpp"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "sdl_test_support.hpp"

namespace ck {
namespace {

using test::near;

constexpr Color kRed{255, 0, 0, 255};
constexpr Color kBlue{0, 0, 255, 255};
constexpr Color kYellow{255, 255, 0, 255};

class SpriteCacheTest : public test::OffscreenScene {
protected:
    void SetUp() override {
        OffscreenScene::SetUp();
        test::writeFile(art_ / "tiles/split.svg", test::twoToneSvg("#ff0000", "#0000ff"));
    }
};

// Twice the design canvas in pixels, as on a large phone.
class HiDpiSpriteTest : public SpriteCacheTest {
protected:
    HiDpiSpriteTest() { size_ = {1440, 2560}; }
};

TEST_F(HiDpiSpriteTest, SvgIsRasterisedAtThePixelSizeItCovers) {
    struct Case {
        Vec2 size;         // design units
        float worldScale;  // of the parent
    };
    // Output scale 2: 100x60 at 1.5 covers 300x180 pixels. The drawing is square, so a strip
    // must still come out covering both sides.
    const Case cases[] = {{{100, 60}, 1.5f}, {{100, 60}, 3.0f}, {{200, 20}, 1.0f}, {{7, 7}, 1.0f}};
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        // A picture of its own per case: each must hold just the size it was drawn at.
        const std::string sprite = "tiles/split" + std::to_string(i);
        test::writeFile(art_ / (sprite + ".svg"), test::twoToneSvg("#ff0000", "#0000ff"));
        const ObjectId parent = world().create("parent");
        world().at(parent).transform.localScale = {c.worldScale, c.worldScale, 1};
        world().at(parent).transform.localPosition = {360, 640, 0};
        rect({0, 0}, c.size, kWhite, parent, sprite);
        const PixelBuffer pixels = frame();

        const float wanted = 2 * c.worldScale;
        const std::vector<PixelSize> sizes = renderer_->sprites().cachedSizes(sprite);
        ASSERT_EQ(sizes.size(), 1u);
        EXPECT_GE(sizes[0].width, c.size.x * wanted);
        EXPECT_GE(sizes[0].height, c.size.y * wanted);
        // Never far above what is shown (a square drawing covering a strip is the exception).
        if (c.size.x == c.size.y) {
            EXPECT_LE(sizes[0].width, c.size.x * wanted * 1.25f + 4);
        }
        // Placed through the letterbox: the centre is pixel (720, 1280).
        const int quarter = static_cast<int>(c.size.x * wanted / 4);
        EXPECT_TRUE(near(pixels.at(720 - quarter, 1280), kRed)) << c.size.x << " at " << c.worldScale;
        EXPECT_TRUE(near(pixels.at(720 + quarter, 1280), kBlue)) << c.size.x << " at " << c.worldScale;

        world().destroy(parent);
        engine_.frame(kFixedFrameTime);
    }
}

// A small output keeps hundreds of frames quick.
class SmallOutputSpriteTest : public SpriteCacheTest {
protected:
    SmallOutputSpriteTest() { size_ = {180, 320}; }
};

TEST_F(SmallOutputSpriteTest, APictureIsDecodedOncePerSizeNotEveryFrame) {
    const ObjectId id = rect({360, 640}, {400, 400}, kWhite, {}, "tiles/split");  // 100 pixels
    for (int i = 0; i < 5; ++i) (void)frame();
    EXPECT_EQ(renderer_->sprites().decodeCount(), 1u);

    // A scale tween passes through many sizes; nearby ones share a bucket.
    for (float s = 1.0f; s < 1.1f; s += 0.01f) {
        world().at(id).transform.localScale = {s, s, 1};
        (void)frame();
    }
    EXPECT_LE(renderer_->sprites().decodeCount(), 3u);

    // Sizes no longer drawn are freed after a while.
    for (std::uint64_t i = 0; i < SpriteCache::kEvictAfterFrames + SpriteCache::kEvictCheckFrames; ++i)
        renderer_->draw(world());
    EXPECT_EQ(renderer_->sprites().cachedSizes("tiles/split").size(), 1u);
}

TEST_F(SpriteCacheTest, MissingOrBrokenPictureIsReportedOnceAndDrawnAsItsColour) {
    test::writeFile(art_ / "broken.svg", "this is not a drawing");
    test::writeFile(art_ / "cut.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\"><rect");
    test::writeFile(art_ / "bad.png", "\x89PNG but not really");
    struct Case {
        std::string sprite;
        std::string named;  // the file the message must name
    };
    const Case cases[] = {
        {"ghost", "ghost.svg"}, {"broken", "broken.svg"}, {"cut", "cut.svg"}, {"bad", "bad.png"}};
    for (const Case& c : cases) {
        // Two objects with the same picture, drawn for several frames: still one message.
        rect({200, 640}, {100, 100}, kYellow, {}, c.sprite);
        rect({500, 640}, {100, 100}, kYellow, {}, c.sprite);
        PixelBuffer pixels;
        for (int i = 0; i < 3; ++i) pixels = frame();
        EXPECT_EQ(logLinesWith(c.named), 1) << c.sprite;
        EXPECT_TRUE(near(pixels.at(200, 640), kYellow)) << c.sprite;
        EXPECT_TRUE(near(pixels.at(500, 640), kYellow)) << c.sprite;
    }
}

TEST_F(SpriteCacheTest, PngIsDrawnWhenThereIsNoSvg) {
    PixelBuffer green{2, 2, std::vector<std::uint8_t>(16, 0)};
    for (std::size_t i = 0; i < 16; i += 4) {
        green.rgba[i + 1] = 255;
        green.rgba[i + 3] = 255;
    }
    ASSERT_TRUE(savePng(green, art_ / "leaf.png").ok());
    rect({360, 640}, {100, 100}, kWhite, {}, "leaf");
    EXPECT_TRUE(near(frame().at(360, 640), {0, 255, 0, 255}));
    EXPECT_EQ(logLinesWith("leaf"), 0);
}

TEST_F(SpriteCacheTest, PicturesPreloadedOnAWorkerAreNotDecodedAgain) {
    PicturePreloader& preloader = renderer_->preloader();
    (void)frame();  // the first frame tells the preloader the output's scale
    ASSERT_FLOAT_EQ(preloader.pixelsPerDesignUnit(), 1.0f);
    std::vector<std::thread> workers;
    for (int i = 0; i < 4; ++i) {
        // The same picture from several jobs at once, and one that does not exist.
        workers.emplace_back([&] {
            preloader.preload("tiles/split", 100, 100);
            preloader.preload("nowhere", 50, 50);
        });
    }
    for (std::thread& w : workers) w.join();

    rect({360, 640}, {100, 100}, kWhite, {}, "tiles/split");
    rect({100, 100}, {50, 50}, kYellow, {}, "nowhere");
    const PixelBuffer pixels = frame();
    EXPECT_TRUE(near(pixels.at(330, 640), kRed));
    EXPECT_TRUE(near(pixels.at(100, 100), kYellow));
    // Only the missing picture was tried again on the main thread, and reported there once.
    EXPECT_EQ(renderer_->sprites().decodeCount(), 1u);
    EXPECT_EQ(logLinesWith("nowhere.svg"), 1);
}

TEST_F(SpriteCacheTest, AChosenPictureSetStandsInForThePicturesItHoldsFromTheNextFrame) {
    test::writeFile(art_ / "alt/tiles/split.svg", test::twoToneSvg("#ffff00", "#ffff00"));
    test::writeFile(art_ / "plain.svg", test::twoToneSvg("#0000ff", "#0000ff"));
    rect({200, 640}, {100, 100}, kWhite, {}, "tiles/split");
    rect({500, 640}, {100, 100}, kWhite, {}, "plain");  // the set has no picture of its own for it
    PictureSet& set = engine_.pictureSet();
    struct Step {
        std::string folder;
        Color split;
        bool redrawn;  // by a frame drawn on demand
    };
    // Back and forth, as a switch is flipped; a folder that does not exist changes nothing.
    const Step steps[] = {{"", kRed, false},
                          {"alt", kYellow, true},
                          {"", kRed, true},
                          {"nowhere", kRed, false},
                          {"alt", kYellow, true}};
    renderer_->draw(world());
    for (const Step& step : steps) {
        set.choose(step.folder);
        engine_.frame(kFixedFrameTime);
        // Nothing else changed: the frame drawn on demand must still see the other picture.
        EXPECT_EQ(renderer_->drawChanges(world()), step.redrawn) << step.folder;
        const PixelBuffer pixels = renderer_->readPixels().value();
        EXPECT_TRUE(near(pixels.at(180, 640), step.split)) << step.folder;
        EXPECT_TRUE(near(pixels.at(500, 640), kBlue)) << step.folder;
    }
    EXPECT_EQ(logLinesWith("nowhere"), 0);
}

TEST(PictureBucketTest, BucketsCoverTheSizeWithinAnEighth) {
    for (int side = 1; side <= kMaxPictureSide; side += 7) {
        const PixelSize b = pictureBucket({side, side});
        ASSERT_GE(b.width, side);
        ASSERT_LE(b.width, std::max(side + 3, side + side / 8 + 1)) << side;
    }
    EXPECT_EQ(pictureBucket({0, 10}).width, 0);
    EXPECT_EQ(pictureBucket({100000, 10}).width, kMaxPictureSide);
}

}  // namespace
}  // namespace ck
