// The high-contrast board pictures as the game's renderer rasterises them: the colours a player
// tells apart are at least 4.5:1 apart by WCAG contrast, and still apart once the board is seen
// in grey.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>

#include "engine/sdl/picture_decoder.hpp"

namespace ck {
namespace {

const std::filesystem::path kArt = std::filesystem::path(CK_SOURCE_DIR) / "assets/art";
constexpr int kSide = 80;  // a board cell at scale 1

struct Rgb {
    double r = 0, g = 0, b = 0;  // 0..255, as stored (sRGB)
};

// The mean colour of the 3x3 pixels around (x, y) of the set's picture at cell size, away from
// anti-aliased edges.
Rgb colourAt(const std::string& sprite, int x, int y) {
    Result<SurfacePtr> decoded = decodeSprite(kArt, "contrast/" + sprite, {kSide, kSide});
    EXPECT_TRUE(decoded.ok()) << (decoded.ok() ? "" : decoded.error());
    if (!decoded.ok()) return {};
    SurfacePtr rgba{SDL_ConvertSurfaceFormat(decoded.value().get(), SDL_PIXELFORMAT_RGBA32, 0)};
    Rgb sum;
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            const auto* p = static_cast<const Uint8*>(rgba->pixels) + (y + dy) * rgba->pitch + (x + dx) * 4;
            EXPECT_EQ(p[3], 255) << sprite << " is not opaque at " << x << "," << y;
            sum.r += p[0];
            sum.g += p[1];
            sum.b += p[2];
        }
    }
    return {sum.r / 9, sum.g / 9, sum.b / 9};
}

// WCAG 2 relative luminance.
double luminance(Rgb c) {
    auto linear = [](double v) {
        v /= 255;
        return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b);
}

double contrast(Rgb a, Rgb b) {
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The grey a picture turned greyscale shows (the Rec. 601 weights on the stored values, as image
// tools and greyscale displays apply them), 0..255.
double grey(Rgb c) {
    return 0.299 * c.r + 0.587 * c.g + 0.114 * c.b;
}

struct Spot {
    const char* name;
    const char* sprite;
    int x, y;  // in the 80x80 drawing
};

constexpr Spot kFloorA{"floor A", "floor_a", 40, 40};
constexpr Spot kFloorB{"floor B", "floor_b", 40, 40};
constexpr Spot kWall{"wall", "wall", 40, 40};
constexpr Spot kGoal{"goal ring", "goal", 40, 10};
constexpr Spot kCrate{"crate", "box", 40, 16};
constexpr Spot kCrateRim{"crate rim", "box", 10, 40};
constexpr Spot kDone{"crate on goal", "box_on_goal", 17, 40};
constexpr Spot kDoneRim{"crate on goal rim", "box_on_goal", 10, 40};
constexpr Spot kStuckFrame{"stuck mark", "cell_danger", 7, 22};

struct Pair {
    Spot a, b;
    bool shapedApart = false;  // also told apart by shape: only their greys must differ
};

// What lies on the floor against the floor, what stands beside a wall against the wall (the rim
// is what parts a dark crate from a dark wall), and the marks against the crate they sit on.
constexpr Pair kPairs[] = {
    {kWall, kFloorA},      {kWall, kFloorB},     {kGoal, kFloorA},     {kGoal, kFloorB},
    {kCrate, kFloorA},     {kCrate, kFloorB},    {kDone, kFloorA},     {kDone, kFloorB},
    {kCrateRim, kWall},    {kDoneRim, kWall},    {kStuckFrame, kCrate}, {kCrate, kDone, true},
};

TEST(ContrastSetTest, ThePiecesStandApartByAtLeastFourAndAHalfToOne) {
    for (const Pair& p : kPairs) {
        if (p.shapedApart) continue;
        const double ratio = contrast(colourAt(p.a.sprite, p.a.x, p.a.y), colourAt(p.b.sprite, p.b.x, p.b.y));
        EXPECT_GE(ratio, 4.5) << p.a.name << " against " << p.b.name;
    }
}

TEST(ContrastSetTest, ThePiecesStayApartInGrey) {
    // A fifth of the grey range: two shades nearer than that merge on a dim or greyscale screen.
    constexpr double kApart = 255.0 / 5;
    for (const Pair& p : kPairs) {
        const double a = grey(colourAt(p.a.sprite, p.a.x, p.a.y));
        const double b = grey(colourAt(p.b.sprite, p.b.x, p.b.y));
        EXPECT_GE(std::abs(a - b), kApart) << p.a.name << " (" << a << ") against " << p.b.name << " (" << b << ")";
    }
}

TEST(ContrastSetTest, EveryPictureOfTheSetStandsInForOneTheGameDraws) {
    // A picture with a name the game never draws would silently never show.
    int pictures = 0;
    for (const auto& entry : std::filesystem::directory_iterator(kArt / "contrast")) {
        ++pictures;
        EXPECT_TRUE(std::filesystem::exists(kArt / entry.path().filename())) << entry.path().filename();
    }
    EXPECT_GT(pictures, 0);
}

}  // namespace
}  // namespace ck
