#include "engine/sdl/picture_decoder.hpp"

#include <SDL_image.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <fstream>
#include <iterator>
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

    SurfacePtr surface = rasteriseSvg(svg, size.width, size.height);
    if (!surface) return Error{describe(file, IMG_GetError())};
    // SDL_image keeps the drawing's aspect and fits it inside the box; when the box has another
    // aspect, rasterise once more so that it covers the box, and let the renderer squeeze the
    // longer side: shrinking stays sharp where stretching would blur.
    if (size.width > 0 && size.height > 0 && (surface->w < size.width || surface->h < size.height)) {
        const double factor = std::max(static_cast<double>(size.width) / surface->w,
                                       static_cast<double>(size.height) / surface->h);
        const int w = std::min(kMaxPictureSide, static_cast<int>(std::ceil(surface->w * factor)));
        const int h = std::min(kMaxPictureSide, static_cast<int>(std::ceil(surface->h * factor)));
        if (SurfacePtr covering = rasteriseSvg(svg, w, h)) surface = std::move(covering);
    }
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
