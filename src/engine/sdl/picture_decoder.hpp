// Turns a sprite's file into pixels at the size it is drawn at. Safe on any thread: it touches
// no renderer and no shared state.
//
// A sprite "ui/box" is assets/art/ui/box.svg, rasterised at the requested pixel size, or, when
// there is no SVG, assets/art/ui/box.png at its own size (the renderer scales it). Sizes are
// rounded up to buckets so that a picture drawn at slightly different sizes (a scale tween, a
// resize) is rasterised a handful of times, not every frame, and never upscaled by more than
// the bucket step.
#pragma once

#include <filesystem>
#include <string_view>

#include "engine/core/result.hpp"
#include "engine/sdl/sdl_handles.hpp"

namespace ck {

struct PixelSize {
    int width = 0;
    int height = 0;
    friend constexpr bool operator==(PixelSize, PixelSize) = default;
};

// Larger sides are rasterised at this and scaled up by the renderer.
inline constexpr int kMaxPictureSide = 4096;

// The rasterisation size for a picture drawn at size: each side rounded up to a step of an
// eighth of the largest power of two not above it (at least 4 pixels), so at most an eighth
// larger than drawn; capped at kMaxPictureSide.
[[nodiscard]] PixelSize pictureBucket(PixelSize size) noexcept;

class PictureDiskCache;

// Decodes one file: .svg at exactly size (stretched to it when the drawing's aspect differs),
// anything else (PNG) at its own size. The error names the file. With a cache, an SVG is taken
// from it when it holds the drawing at this size, and kept in it after rasterising.
[[nodiscard]] Result<SurfacePtr> decodePictureFile(const std::filesystem::path& file, PixelSize size,
                                                   const PictureDiskCache* cache = nullptr);

// The sprite's SVG or, failing that, its PNG. The error names the file(s) looked for.
[[nodiscard]] Result<SurfacePtr> decodeSprite(const std::filesystem::path& artDir, std::string_view sprite,
                                              PixelSize size, const PictureDiskCache* cache = nullptr);

}  // namespace ck
