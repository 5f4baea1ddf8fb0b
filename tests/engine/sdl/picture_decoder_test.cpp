/*
 * Compares the decoder's picture of an SVG file with a reference made by rasterising the same text
 * twice, first to fit a box and then to cover it. Each way of stating a drawing's size is tried in
 * each box. The decoder reads a file while the reference works from memory, and the two surfaces
 * must agree in size, format and every pixel.
 */
#include "engine/sdl/picture_decoder.hpp"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "sdl_test_support.hpp"

namespace ck {
namespace {

// The memory stream does not copy the text, and the SVG loader does not close the stream, so it is
// closed here while svg is still alive.
SurfacePtr rasterise(const std::string& svg, int width, int height) {
    SDL_RWops* source = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
    SurfacePtr surface{IMG_LoadSizedSVG_RW(source, width, height)};
    SDL_RWclose(source);
    return surface;
}

// The covering picture found the slow way: rasterise to fit, then once more scaled up to cover.
SurfacePtr coveringTheLongWay(const std::string& svg, PixelSize box) {
    SurfacePtr fitted = rasterise(svg, box.width, box.height);
    if (fitted->w >= box.width && fitted->h >= box.height) return fitted;
    // The larger ratio makes both sides reach the box. A square drawing in a 384x32 box first fits
    // as 32x32; the ratios are 12 and 1, so it is drawn again at 384x384.
    const double factor =
        std::max(static_cast<double>(box.width) / fitted->w, static_cast<double>(box.height) / fitted->h);
    return rasterise(svg, std::min(kMaxPictureSide, static_cast<int>(std::ceil(fitted->w * factor))),
                     std::min(kMaxPictureSide, static_cast<int>(std::ceil(fitted->h * factor))));
}

// Compares row by row because the two pitches may differ and padding bytes mean nothing. The row
// length assumes four bytes a pixel.
bool samePixels(const SDL_Surface& a, const SDL_Surface& b) {
    if (a.w != b.w || a.h != b.h || a.format->format != b.format->format) return false;
    for (int y = 0; y < a.h; ++y) {
        if (std::memcmp(static_cast<const char*>(a.pixels) + y * a.pitch,
                        static_cast<const char*>(b.pixels) + y * b.pitch,
                        static_cast<std::size_t>(a.w) * 4) != 0)
            return false;
    }
    return true;
}

// The circle's curved edge gives blended pixels, so even a slight difference in scale shows up.
std::string drawing(const std::string& sizeAttributes) {
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" " + sizeAttributes +
           "><rect x=\"0\" y=\"0\" width=\"7\" height=\"3\" fill=\"#ff0000\"/>"
           "<circle cx=\"9\" cy=\"5\" r=\"4\" fill=\"#0000ff\" stroke-width=\"2\"/></svg>";
}

// However the drawing states its size, the picture covering a box is the one rasterising to
// fit and then to cover gives, pixel for pixel, even when it is worked out in one step.
TEST(PictureDecoderTest, ACoveringPictureMatchesFittingThenCoveringToThePixel) {
    test::TempDir dir;
    // Covers quoting, separators, spaces around the equals sign, units and percentages, as well as
    // sizes that disagree with the viewBox. In the last entry stroke-width comes first, so a plain
    // search for "width" would find the wrong number.
    const std::string sizes[] = {
        "width=\"20\" height=\"20\" viewBox=\"0 0 20 20\"",
        "width=\"720\" height=\"1280\" viewBox=\"0 0 20 20\"",
        "viewBox=\"0 0 30 10\"",
        "viewBox='0,0,12.5,7.25'",
        "width=\"30px\" height = \"10px\"",
        "width=\"3cm\" height=\"1cm\" viewBox=\"0 0 30 10\"",
        "width=\"100%\" height=\"100%\" viewBox=\"0 0 10 30\"",
        "stroke-width=\"5\" width=\"13\" height=\"31\"",
    };
    const PixelSize boxes[] = {{384, 32}, {576, 960}, {100, 96}, {7, 300}, {256, 8}, {40, 40}};
    int file = 0;
    for (const std::string& attributes : sizes) {
        const std::string svg = drawing(attributes);
        const auto path = dir / ("d" + std::to_string(file++) + ".svg");
        test::writeFile(path, svg);
        for (const PixelSize box : boxes) {
            SCOPED_TRACE(attributes + " in " + std::to_string(box.width) + "x" + std::to_string(box.height));
            auto decoded = decodePictureFile(path, box);
            ASSERT_TRUE(decoded.ok()) << decoded.error();
            const SurfacePtr expected = coveringTheLongWay(svg, box);
            EXPECT_TRUE(samePixels(*decoded.value(), *expected))
                << decoded.value()->w << "x" << decoded.value()->h << " against " << expected->w << "x"
                << expected->h;
        }
    }
}

}  // namespace
}  // namespace ck
