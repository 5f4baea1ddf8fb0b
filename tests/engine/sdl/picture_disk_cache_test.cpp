/*
 * Exercises the folder in which rasterised pictures are kept between runs, first through the cache
 * and decoder directly and then through a whole renderer. An entry is found by the drawing's text
 * and the size asked for, so decodePictureFile can load it instead of rasterising, and stores what
 * it had to draw. Tests often plant a picture the drawing could not produce, which shows where the
 * result came from. Damaged, oversized or unwritable entries must cost no more than another
 * rasterising.
 */
#include "engine/sdl/picture_disk_cache.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "sdl_test_support.hpp"

namespace ck {
namespace {

namespace fs = std::filesystem;

// The bytes of each row, without the padding a pitch may add.
std::vector<unsigned char> rowsOf(const SDL_Surface& surface) {
    std::vector<unsigned char> bytes;
    const auto* pixels = static_cast<const unsigned char*>(surface.pixels);
    for (int y = 0; y < surface.h; ++y) {
        const unsigned char* row = pixels + static_cast<std::size_t>(y) * surface.pitch;
        // Takes four bytes a pixel, which holds for the 32-bit surfaces used here.
        bytes.insert(bytes.end(), row, row + static_cast<std::size_t>(surface.w) * 4);
    }
    return bytes;
}

SurfacePtr solid(int width, int height, Uint8 r, Uint8 g, Uint8 b) {
    SurfacePtr surface{SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32)};
    SDL_FillRect(surface.get(), nullptr, SDL_MapRGBA(surface->format, r, g, b, 255));
    return surface;
}

// Copies the pixel out with memcpy, which needs no alignment, and lets SDL split it by the
// surface's own format, so the result does not depend on byte order.
Color pixelAt(const SDL_Surface& surface, int x, int y) {
    const auto* p = static_cast<const unsigned char*>(surface.pixels) + y * surface.pitch + x * 4;
    Uint32 value;
    std::memcpy(&value, p, 4);
    Color c;
    SDL_GetRGBA(value, surface.format, &c.r, &c.g, &c.b, &c.a);
    return c;
}

// With an error code given, a folder that cannot be opened yields an empty list instead of an
// exception.
std::vector<fs::path> filesIn(const fs::path& folder) {
    std::vector<fs::path> files;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec)) files.push_back(entry.path());
    return files;
}

class PictureDiskCacheTest : public ::testing::Test {
protected:
    // Done here and not in a constructor because ASSERT needs a function returning void.
    void SetUp() override {
        auto context = SdlContext::create(VideoMode::Offscreen);
        ASSERT_TRUE(context.ok()) << context.error();
        context_ = std::move(context).value();
        drawing_ = test::twoToneSvg("#ff0000", "#0000ff");
        test::writeFile(svg_, drawing_);
    }

    // Goes through the file on each call, so a test that rewrites svg_ gets the new drawing, while
    // drawing_ keeps the text written in SetUp.
    Result<SurfacePtr> decode(const PictureDiskCache& cache) {
        return decodePictureFile(svg_, size_, &cache);
    }

    // Declared before svg_ and folder_, whose initialisers use it.
    test::TempDir dir_;
    fs::path svg_ = dir_ / "art/split.svg";
    fs::path folder_ = dir_ / "cache";
    std::string drawing_;
    PixelSize size_{40, 24};  // not the drawing's aspect: rasterised to cover
    std::unique_ptr<SdlContext> context_;
};

TEST_F(PictureDiskCacheTest, ALaterDecodeReadsTheKeptPixelsInsteadOfRasterising) {
    const PictureDiskCache cache(folder_);
    auto first = decode(cache);
    ASSERT_TRUE(first.ok()) << first.error();
    ASSERT_TRUE(fs::exists(cache.entryFile(drawing_, size_)));

    // Asks the cache directly, without the decoder, so a null here means that the first decode
    // kept nothing usable.
    auto again = cache.load(drawing_, size_);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->w, first.value()->w);
    EXPECT_EQ(again->h, first.value()->h);
    EXPECT_EQ(again->format->format, first.value()->format->format);
    EXPECT_EQ(rowsOf(*again), rowsOf(*first.value()));

    // Pixels no rasteriser would draw from this file prove the decoder took the cached entry.
    cache.store(drawing_, size_, *solid(3, 5, 0, 255, 0));
    auto cached = decode(cache);
    ASSERT_TRUE(cached.ok()) << cached.error();
    // A rasterised picture would have to cover 40x24, so a width of 3 can only come from the
    // planted entry.
    EXPECT_EQ(cached.value()->w, 3);
    EXPECT_TRUE(test::near(pixelAt(*cached.value(), 1, 1), {0, 255, 0, 255}));
    // Only whole entries ever sit in the folder.
    for (const fs::path& file : filesIn(folder_)) EXPECT_EQ(file.extension(), ".px") << file;
}

// Pictures read back are the entry's bytes mapped, not copied: another game writing the same
// entry, or trimming it, must not reach a picture already read.
TEST_F(PictureDiskCacheTest, APictureReadBackOutlivesItsEntry) {
    const PictureDiskCache cache(folder_);
    cache.store(drawing_, size_, *solid(3, 5, 0, 255, 0));
    SurfacePtr green = cache.load(drawing_, size_);
    ASSERT_NE(green, nullptr);

    // Replaces the entry while green still maps the old one. If store wrote into the existing
    // file, green's pixels would turn red.
    cache.store(drawing_, size_, *solid(3, 5, 255, 0, 0));
    SurfacePtr red = cache.load(drawing_, size_);
    ASSERT_NE(red, nullptr);
    // Removing the files takes away their names only; the mapped bytes stay until the surfaces let
    // go of them.
    fs::remove_all(folder_);
    EXPECT_TRUE(test::near(pixelAt(*green, 2, 4), {0, 255, 0, 255}));
    EXPECT_TRUE(test::near(pixelAt(*red, 2, 4), {255, 0, 0, 255}));
    EXPECT_EQ(cache.load(drawing_, size_), nullptr);
}

TEST_F(PictureDiskCacheTest, AnEditedDrawingOrAnotherSizeIsRasterisedAfresh) {
    const PictureDiskCache cache(folder_);
    cache.store(drawing_, size_, *solid(3, 5, 0, 255, 0));

    // The size is part of the key: the entry was stored for 40x24, and 40x28 must not find it.
    EXPECT_EQ(cache.load(drawing_, {size_.width, size_.height + 4}), nullptr);
    // Same path, different text: a cache keyed on the file's name would return the stale green
    // picture here.
    test::writeFile(svg_, test::twoToneSvg("#ff0000", "#ffff00"));
    auto edited = decode(cache);
    ASSERT_TRUE(edited.ok()) << edited.error();
    EXPECT_GE(edited.value()->w, size_.width);
    const SDL_Surface& s = *edited.value();
    // A point near the right edge lies in the second colour. It would be blue from the old drawing
    // and green from the planted entry, so yellow shows the edit was rasterised.
    EXPECT_TRUE(test::near(pixelAt(s, s.w - 2, s.h / 2), {255, 255, 0, 255}));
}

TEST_F(PictureDiskCacheTest, ADamagedEntryIsIgnoredAndReplaced) {
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> damage;
    };
    // Makes a damage function that patches bytes in place. Opening for both reading and writing
    // matters, as opening for output alone would empty the file first.
    const auto overwriteAt = [](std::streamoff at, std::string bytes) {
        return [at, bytes](const fs::path& file) {
            std::fstream f(file, std::ios::binary | std::ios::in | std::ios::out);
            f.seekp(at);
            f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        };
    };
    // The patches follow the entry's header: magic at 0, version at 4, the drawing's mark at 8,
    // width at 24, height at 28 and pixel format at 32. Cutting the file to 20 bytes therefore
    // ends inside the header. Strings holding zero bytes are given an explicit length of 4, since
    // they would otherwise stop at the first zero. A change to the header layout means changing
    // these offsets too, or a case will damage a different field from the one it names.
    const Case cases[] = {
        {"empty", [](const fs::path& f) { fs::resize_file(f, 0); }},
        {"header cut short", [](const fs::path& f) { fs::resize_file(f, 20); }},
        {"pixels cut short", [](const fs::path& f) { fs::resize_file(f, fs::file_size(f) - 7); }},
        {"bytes appended",
         [](const fs::path& f) { std::ofstream(f, std::ios::app | std::ios::binary) << "xx"; }},
        {"foreign magic", overwriteAt(0, "PNG!")},
        {"other format version", overwriteAt(4, std::string("\x09\x00\x00\x00", 4))},
        {"other drawing", overwriteAt(8, "12345678")},
        {"width claims more pixels", overwriteAt(24, std::string("\xff\x00\x00\x00", 4))},
        {"huge height", overwriteAt(28, std::string("\xff\xff\xff\x7f", 4))},
        {"no pixel format", overwriteAt(32, std::string("\x00\x00\x00\x00", 4))},
        {"a folder in its place",
         [](const fs::path& f) {
             // The file has to go first, because a folder cannot be created under a name that is
             // taken.
             fs::remove(f);
             fs::create_directories(f);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from an empty folder, so the first decode rasterises and writes a sound
        // entry to damage.
        fs::remove_all(folder_);
        const PictureDiskCache cache(folder_);
        auto original = decode(cache);
        ASSERT_TRUE(original.ok()) << original.error();
        const fs::path entry = cache.entryFile(drawing_, size_);
        c.damage(entry);

        EXPECT_EQ(cache.load(drawing_, size_), nullptr);
        auto decoded = decode(cache);
        ASSERT_TRUE(decoded.ok()) << decoded.error();
        EXPECT_EQ(rowsOf(*decoded.value()), rowsOf(*original.value()));
        // A folder may still be in the way after the second decode. Then it is enough that the
        // picture came out right; in the other cases the entry must have been rewritten.
        if (!fs::is_directory(entry)) {
            auto repaired = cache.load(drawing_, size_);
            ASSERT_NE(repaired, nullptr);
            EXPECT_EQ(rowsOf(*repaired), rowsOf(*original.value()));
        }
    }
}

TEST_F(PictureDiskCacheTest, AFolderThatCannotBeMadeLeavesRasterisingAlone) {
    // A plain file takes the folder's name, so nothing can be created beneath it and store has
    // nowhere to write.
    test::writeFile(folder_, "a file where the folder should be");
    const PictureDiskCache cache(folder_ / "pictures");
    auto decoded = decode(cache);
    ASSERT_TRUE(decoded.ok()) << decoded.error();
    EXPECT_GE(decoded.value()->w, size_.width);
    EXPECT_EQ(cache.load(drawing_, size_), nullptr);
}

TEST_F(PictureDiskCacheTest, TheFolderStaysWithinItsBoundDroppingWhatWasUsedLongestAgo) {
    // A 10x10 entry is 440 bytes: room for two.
    const PictureDiskCache cache(folder_, 1000);
    const auto drawing = [](int n) { return "<svg n=\"" + std::to_string(n) + "\"/>"; };
    const PixelSize size{10, 10};
    // Sets file times by hand, since entries stored in quick succession could otherwise carry
    // times too close to put in order.
    const auto age = [&](int n, std::chrono::seconds ago) {
        fs::last_write_time(cache.entryFile(drawing(n), size), fs::file_time_type::clock::now() - ago);
    };
    cache.store(drawing(1), size, *solid(10, 10, 1, 0, 0));
    cache.store(drawing(2), size, *solid(10, 10, 2, 0, 0));
    age(1, std::chrono::seconds(20));
    age(2, std::chrono::seconds(10));
    // Entry 1 is the older by its file time, 20 s against 10 s. Loading it must count as use, or
    // the next store would drop it instead of entry 2.
    ASSERT_NE(cache.load(drawing(1), size), nullptr);  // now the most recently used

    cache.store(drawing(3), size, *solid(10, 10, 3, 0, 0));
    EXPECT_NE(cache.load(drawing(1), size), nullptr);
    EXPECT_EQ(cache.load(drawing(2), size), nullptr);
    EXPECT_NE(cache.load(drawing(3), size), nullptr);
    std::uintmax_t total = 0;
    for (const fs::path& file : filesIn(folder_)) total += fs::file_size(file);
    // Three entries would take 1320 bytes; the two that remain take 880.
    EXPECT_LE(total, 1000u);

    // A picture larger than the whole bound is not kept, and pushes nothing out.
    cache.store(drawing(4), {40, 40}, *solid(40, 40, 4, 0, 0));
    // Its pixels alone are 40 * 40 * 4 = 6400 bytes against a bound of 1000.
    EXPECT_EQ(cache.load(drawing(4), {40, 40}), nullptr);
    EXPECT_NE(cache.load(drawing(3), size), nullptr);
}

// The renderer's own pictures go through the cache, and a picture read back from it is drawn
// exactly as the rasterised one was.
class CachedRendererTest : public test::OffscreenScene {
protected:
    // Set in the constructor so that the size is in place before the base class's SetUp runs.
    CachedRendererTest() { size_ = {180, 320}; }
    void SetUp() override {
        OffscreenScene::SetUp();
        test::writeFile(art_ / "tiles/quads.svg", test::quadrantSvg());
    }
    // Swaps in a new renderer over the same cache folder, as a fresh start of the game would, so
    // pictures held by the old renderer cannot help the new one.
    void useCache() {
        renderer_ = std::make_unique<Renderer>(*window_, engine_.log(), art_.path(), cache_.path());
    }
    test::TempDir cache_;
};

TEST_F(CachedRendererTest, AStartWithTheCacheDrawsWhatTheFirstStartDrew) {
    useCache();
    rect({360, 640}, {500, 300}, kWhite, {}, "tiles/quads");
    const PixelBuffer rasterised = frame();
    // One entry shows that the first frame's picture was kept; without it the second frame would
    // merely be rasterised again and the comparison would prove nothing.
    ASSERT_EQ(filesIn(cache_.path()).size(), 1u);

    useCache();
    const PixelBuffer fromCache = frame();
    ASSERT_EQ(fromCache.width, rasterised.width);
    ASSERT_EQ(fromCache.height, rasterised.height);
    for (int y = 0; y < rasterised.height; ++y) {
        for (int x = 0; x < rasterised.width; ++x) {
            ASSERT_EQ(test::describe(fromCache.at(x, y)), test::describe(rasterised.at(x, y)))
                << x << "," << y;
        }
    }

    // Pictures decoded ahead on a worker thread use the same cache.
    renderer_->preloader().preload("tiles/quads", 64, 64);
    // The size asked for differs from the one drawn in the frame, so it adds a second entry
    // instead of reusing the first.
    EXPECT_EQ(filesIn(cache_.path()).size(), 2u);
}

}  // namespace
}  // namespace ck
