// Textures of sprites at the pixel sizes they are drawn at, for the main thread.
//
// With a picture cache folder, rasterised SVGs are kept on disk (see PictureDiskCache) and later
// runs read them back instead of rasterising; without one every picture is rasterised.
//
// texture() returns the sprite rasterised at the size bucket of the drawn size, decoding it on
// first use (or taking what the preloader decoded). A missing or broken picture is reported once
// per sprite in the log and then answers null (the renderer draws its flat colour). Textures not
// used for kEvictAfterFrames frames are freed within kEvictCheckFrames more, so sizes that a tween
// passed through do not pile up.
//
// With a picture set in use (see PictureSet), a sprite that the set's folder holds is drawn from
// there instead; whether it does is looked up once per sprite and set.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/sdl/picture_decoder.hpp"
#include "engine/sdl/picture_disk_cache.hpp"
#include "engine/sdl/sdl_handles.hpp"
#include "engine/sdl/sdl_picture_preloader.hpp"
#include "engine/core/string_hash.hpp"

namespace ck {

class Log;

class SpriteCache {
public:
    static constexpr std::uint64_t kEvictAfterFrames = 600;
    static constexpr std::uint64_t kEvictCheckFrames = 60;

    // The renderer and the log must outlive the cache.
    SpriteCache(SDL_Renderer* renderer, Log& log, std::filesystem::path artDir,
                std::filesystem::path pictureCacheDir = {});
    SpriteCache(const SpriteCache&) = delete;
    SpriteCache& operator=(const SpriteCache&) = delete;

    [[nodiscard]] SDL_Texture* texture(std::string_view sprite, PixelSize drawnSize);
    // The folder of the picture set to draw from; empty for none.
    void useSet(std::string_view folder);
    // Counts a frame; every so often frees what was not used lately.
    void endFrame();

    [[nodiscard]] SdlPicturePreloader& preloader() noexcept { return preloader_; }
    [[nodiscard]] std::size_t textureCount() const noexcept;
    // The rasterised sizes held for a sprite, oldest first.
    [[nodiscard]] std::vector<PixelSize> cachedSizes(std::string_view sprite) const;
    // How many pictures were decoded on the main thread so far.
    [[nodiscard]] std::size_t decodeCount() const noexcept { return decodes_; }

private:
    struct Entry {
        PixelSize bucket;
        TexturePtr texture;
        std::uint64_t lastUsed = 0;
    };
    using Entries = std::vector<Entry>;

    [[nodiscard]] TexturePtr load(std::string_view sprite, PixelSize bucket);
    // The sprite to draw for sprite under the set in use.
    [[nodiscard]] std::string_view resolve(std::string_view sprite);
    void evictUnused();

    SDL_Renderer* renderer_;
    Log& log_;
    std::filesystem::path artDir_;
    PictureDiskCache diskCache_;  // before the preloader, which uses it
    SdlPicturePreloader preloader_;
    std::unordered_map<std::string, Entries, StringHash, std::equal_to<>> entries_;
    std::unordered_set<std::string, StringHash, std::equal_to<>> broken_;
    std::string set_;
    std::unordered_map<std::string, std::string, StringHash, std::equal_to<>> resolved_;  // under set_
    std::uint64_t frame_ = 0;
    std::size_t decodes_ = 0;
};

}  // namespace ck
