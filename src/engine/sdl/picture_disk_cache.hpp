// A folder of pictures already rasterised, so that a start after the first reads pixels instead
// of running the SVG renderer again (a full-screen background costs tens of milliseconds).
//
// An entry is keyed by the drawing itself (a hash of its SVG text, so an edited file never meets
// its old pixels), the size it was asked for and the SDL_image version that rasterised it. It is
// one file: a small header, then the rows of 32-bit pixels. Entries are written to a temporary
// file and renamed into place, so a reader sees a whole entry or none; once the folder holds more
// than maxBytes, the entries used longest ago are deleted.
//
// Nothing here fails loudly: a missing, truncated, corrupt or foreign entry is a miss, and a
// folder that cannot be written is a cache that keeps nothing; the caller rasterises as if there
// were no cache. An empty folder path turns the cache off. Safe on any thread.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <string_view>

#include "engine/sdl/picture_decoder.hpp"
#include "engine/sdl/sdl_handles.hpp"

namespace ck {

class PictureDiskCache {
public:
    static constexpr std::uintmax_t kDefaultMaxBytes = 64u << 20;

    explicit PictureDiskCache(std::filesystem::path folder, std::uintmax_t maxBytes = kDefaultMaxBytes);

    [[nodiscard]] bool enabled() const noexcept { return !folder_.empty(); }
    // The pixels stored for this drawing at this size; null on a miss of any kind.
    [[nodiscard]] SurfacePtr load(std::string_view drawing, PixelSize size) const;
    // Keeps the pixels of drawing rasterised for size. Surfaces that are not 32 bits a pixel
    // are not kept.
    void store(std::string_view drawing, PixelSize size, SDL_Surface& pixels) const;
    // Where the entry for drawing at size lives (present or not).
    [[nodiscard]] std::filesystem::path entryFile(std::string_view drawing, PixelSize size) const;

private:
    void trim() const;

    std::filesystem::path folder_;
    std::uintmax_t maxBytes_;
};

}  // namespace ck
