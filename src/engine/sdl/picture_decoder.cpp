#include "engine/sdl/picture_decoder.hpp"

#include <SDL_image.h>

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <system_error>

#include "engine/sdl/picture_disk_cache.hpp"

namespace ck {

namespace {

// Our art is hand-written and small; anything this big is not a picture we shipped.
constexpr std::uintmax_t kMaxSvgBytes = 4u << 20;

int bucketSide(int side) {
    if (side <= 0) return 0;
    const int clamped = std::min(side, kMaxPictureSide);
    const int step = std::max(4, static_cast<int>(std::bit_floor(static_cast<unsigned>(clamped))) / 8);
    return std::min(kMaxPictureSide, (clamped + step - 1) / step * step);
}

SurfacePtr rasteriseSvg(const std::string& svg, int width, int height) {
    SDL_RWops* source = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
    if (source == nullptr) return nullptr;
    SurfacePtr surface{IMG_LoadSizedSVG_RW(source, width, height)};
    SDL_RWclose(source);
    return surface;
}

// Whether the text opens an <svg> element that gives the drawing a size (width and height, or a
// viewBox). SDL_image refuses a drawing without one but leaks what it parsed, so such files are
// turned away before it sees them.
bool looksLikeSizedSvg(std::string_view text) {
    const std::size_t open = text.find("<svg");
    if (open == std::string_view::npos) return false;
    const std::size_t close = text.find('>', open);
    if (close == std::string_view::npos) return false;
    const std::string_view tag = text.substr(open, close - open);
    const auto has = [&](std::string_view attribute) {
        for (std::size_t at = tag.find(attribute); at != std::string_view::npos;
             at = tag.find(attribute, at + 1)) {
            const char before = tag[at - 1];
            std::size_t after = at + attribute.size();
            while (after < tag.size() && (tag[after] == ' ' || tag[after] == '\t' || tag[after] == '\n'))
                ++after;
            if ((before == ' ' || before == '\t' || before == '\n' || before == '\r') && after < tag.size() &&
                tag[after] == '=')
                return true;
        }
        return false;
    };
    return has("viewBox") || (has("width") && has("height"));
}

// The value of attribute in an element's opening tag, without its quotes.
std::optional<std::string_view> attributeValue(std::string_view tag, std::string_view attribute) {
    const auto space = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    for (std::size_t at = tag.find(attribute); at != std::string_view::npos;
         at = tag.find(attribute, at + 1)) {
        if (at == 0 || !space(tag[at - 1])) continue;
        std::size_t next = at + attribute.size();
        while (next < tag.size() && space(tag[next])) ++next;
        if (next >= tag.size() || tag[next] != '=') continue;
        ++next;
        while (next < tag.size() && space(tag[next])) ++next;
        if (next >= tag.size() || (tag[next] != '"' && tag[next] != '\'')) return std::nullopt;
        const std::size_t end = tag.find(tag[next], next + 1);
        if (end == std::string_view::npos) return std::nullopt;
        return tag.substr(next + 1, end - next - 1);
    }
    return std::nullopt;
}

// Reads numbers separated by spaces or commas; a "px" may follow a number. False on anything else.
bool readNumbers(std::string_view text, float* out, int count) {
    const char* at = text.data();
    const char* const end = text.data() + text.size();
    for (int i = 0; i < count; ++i) {
        while (at < end && (*at == ' ' || *at == ',' || *at == '\t' || *at == '\n' || *at == '\r')) ++at;
        const auto [next, error] = std::from_chars(at, end, out[i]);
        if (error != std::errc{}) return false;
        at = next;
        if (end - at >= 2 && at[0] == 'p' && at[1] == 'x') at += 2;
    }
    while (at < end && (*at == ' ' || *at == '\t' || *at == '\n' || *at == '\r')) ++at;
    return at == end;
}

struct DrawingSize {
    float width, height;
};

// The drawing's own size as the SVG renderer reads it: width and height in pixels, or the viewBox
// when neither is given. Nothing when the tag says it another way (units, percentages): then
// only rasterising tells.
std::optional<DrawingSize> drawingSize(std::string_view text) {
    const std::size_t open = text.find("<svg");
    if (open == std::string_view::npos) return std::nullopt;
    const std::size_t close = text.find('>', open);
    if (close == std::string_view::npos) return std::nullopt;
    const std::string_view tag = text.substr(open, close - open);
    const auto width = attributeValue(tag, "width");
    const auto height = attributeValue(tag, "height");
    DrawingSize size{};
    if (width && height) {
        if (!readNumbers(*width, &size.width, 1) || !readNumbers(*height, &size.height, 1))
            return std::nullopt;
    } else if (!width && !height) {
        const auto box = attributeValue(tag, "viewBox");
        float numbers[4];
        if (!box || !readNumbers(*box, numbers, 4)) return std::nullopt;
        size = {numbers[2], numbers[3]};
    } else {
        return std::nullopt;
    }
    if (!(size.width > 0 && size.height > 0)) return std::nullopt;
    return size;
}

// What SDL_image makes of a drawing asked for at box: the drawing's aspect, fitted inside it.
// Single-precision arithmetic, as it does it, so the prediction matches to the pixel.
PixelSize fittedSize(DrawingSize drawing, PixelSize box) {
    const float scale = std::min(static_cast<float>(box.width) / drawing.width,
                                 static_cast<float>(box.height) / drawing.height);
    return {static_cast<int>(std::ceil(drawing.width * scale)),
            static_cast<int>(std::ceil(drawing.height * scale))};
}

bool covers(PixelSize picture, PixelSize box) {
    return picture.width >= box.width && picture.height >= box.height;
}

// The box to ask for so that a drawing which fitted at `fitted` covers `box`, keeping its aspect.
PixelSize coveringBox(PixelSize fitted, PixelSize box) {
    const double factor = std::max(static_cast<double>(box.width) / fitted.width,
                                   static_cast<double>(box.height) / fitted.height);
    return {std::min(kMaxPictureSide, static_cast<int>(std::ceil(fitted.width * factor))),
            std::min(kMaxPictureSide, static_cast<int>(std::ceil(fitted.height * factor)))};
}

// SDL_image keeps the drawing's aspect and fits it inside the box; when the box has another
// aspect, rasterise once more so that it covers the box, and let the renderer squeeze the
// longer side: shrinking stays sharp where stretching would blur.
SurfacePtr rasteriseCovering(const std::string& svg, PixelSize size) {
    SurfacePtr surface = rasteriseSvg(svg, size.width, size.height);
    if (!surface || size.width <= 0 || size.height <= 0) return surface;
    const PixelSize fitted{surface->w, surface->h};
    if (covers(fitted, size)) return surface;
    const PixelSize box = coveringBox(fitted, size);
    if (SurfacePtr covering = rasteriseSvg(svg, box.width, box.height)) return covering;
    return surface;
}

// As rasteriseCovering, but when the drawing's size can be read from its tag, the fitted size is
// worked out instead of rasterised: a full-screen background is then rasterised once, not twice.
// Should the prediction miss, the picture is rasterised the long way.
SurfacePtr rasteriseCoveringOnce(const std::string& svg, PixelSize size) {
    const std::optional<DrawingSize> drawing = drawingSize(svg);
    if (!drawing || size.width <= 0 || size.height <= 0) return rasteriseCovering(svg, size);
    const PixelSize fitted = fittedSize(*drawing, size);
    if (covers(fitted, size)) return rasteriseCovering(svg, size);
    const PixelSize box = coveringBox(fitted, size);
    SurfacePtr surface = rasteriseSvg(svg, box.width, box.height);
    const PixelSize expected = fittedSize(*drawing, box);
    if (surface && surface->w == expected.width && surface->h == expected.height) return surface;
    return rasteriseCovering(svg, size);
}

std::string describe(const std::filesystem::path& file, const char* problem) {
    return "cannot read picture " + file.string() + ": " + problem;
}

Result<SurfacePtr> decodeSvg(const std::filesystem::path& file, PixelSize size,
                             const PictureDiskCache* cache) {
    std::error_code ec;
    const std::uintmax_t bytes = std::filesystem::file_size(file, ec);
    if (ec) return Error{describe(file, ec.message().c_str())};
    if (bytes > kMaxSvgBytes) return Error{describe(file, "file too large")};
    std::ifstream in(file, std::ios::binary);
    std::string svg{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (!in && !in.eof()) return Error{describe(file, "read failed")};
    if (!looksLikeSizedSvg(svg))
        return Error{describe(file, "not an SVG drawing with a width and height or a viewBox")};
    if (cache != nullptr) {
        if (SurfacePtr kept = cache->load(svg, size)) return kept;
    }

    SurfacePtr surface = rasteriseCoveringOnce(svg, size);
    if (!surface) return Error{describe(file, IMG_GetError())};
    if (cache != nullptr) cache->store(svg, size, *surface);
    return surface;
}

}  // namespace

PixelSize pictureBucket(PixelSize size) noexcept {
    return {bucketSide(size.width), bucketSide(size.height)};
}

Result<SurfacePtr> decodePictureFile(const std::filesystem::path& file, PixelSize size,
                                     const PictureDiskCache* cache) {
    if (file.extension() == ".svg") return decodeSvg(file, size, cache);
    SurfacePtr surface{IMG_Load(file.string().c_str())};
    if (!surface) return Error{describe(file, IMG_GetError())};
    return surface;
}

Result<SurfacePtr> decodeSprite(const std::filesystem::path& artDir, std::string_view sprite, PixelSize size,
                                const PictureDiskCache* cache) {
    const std::filesystem::path base = artDir / std::filesystem::path(sprite);
    std::filesystem::path svg = base;
    svg += ".svg";
    std::error_code ec;
    if (std::filesystem::is_regular_file(svg, ec)) return decodePictureFile(svg, size, cache);
    std::filesystem::path png = base;
    png += ".png";
    if (std::filesystem::is_regular_file(png, ec)) return decodePictureFile(png, size);
    return Error{"picture not found: " + svg.string() + " (nor " + png.filename().string() + ")"};
}

}  // namespace ck
