/*
 * Turns sprite names and drawn sizes into SDL textures, kept per sprite and size bucket until they
 * go unused. A request is resolved against the current set, checked against the broken names, then
 * looked up; a miss goes to load, which prefers a surface the preloader has ready over decoding
 * one on the spot. Both kinds of leftovers age by endFrame, so it has to be called once per frame.
 */
#include "engine/sdl/sprite_cache.hpp"

#include <algorithm>
#include <string>

#include "engine/core/log.hpp"

namespace ck {

namespace {

PixelSize textureSize(SDL_Texture* texture) {
    PixelSize size;
    SDL_QueryTexture(texture, nullptr, nullptr, &size.width, &size.height);
    return size;
}

}  // namespace

// The path is copied into artDir_ first and moved into preloader_ last, which needs artDir_ and
// diskCache_ to be declared before preloader_.
SpriteCache::SpriteCache(SDL_Renderer* renderer, Log& log, std::filesystem::path artDir,
                         std::filesystem::path pictureCacheDir)
    : renderer_(renderer),
      log_(log),
      artDir_(artDir),
      diskCache_(std::move(pictureCacheDir)),
      preloader_(std::move(artDir), diskCache_.enabled() ? &diskCache_ : nullptr) {}

void SpriteCache::useSet(std::string_view folder) {
    if (folder == set_) return;
    set_ = folder;
    // These answers hold for one folder only. Textures can stay, being keyed by the resolved name.
    resolved_.clear();
}

// With set "winter", "ui/coin" becomes "winter/ui/coin" if that exists as .svg or .png, else it
// stays "ui/coin". Either answer is remembered, so the disk is asked once per name until the set
// changes.
std::string_view SpriteCache::resolve(std::string_view sprite) {
    if (set_.empty()) return sprite;
    auto found = resolved_.find(sprite);
    if (found == resolved_.end()) {
        const std::string inSet = set_ + "/" + std::string(sprite);
        std::error_code error;
        const bool held = std::filesystem::exists(artDir_ / (inSet + ".svg"), error) ||
                          std::filesystem::exists(artDir_ / (inSet + ".png"), error);
        found = resolved_.emplace(std::string(sprite), held ? inSet : std::string(sprite)).first;
    }
    return found->second;
}

// The cache keeps ownership of the texture, and eviction destroys it, so ask again each frame
// instead of holding the pointer. Null means a broken sprite or an empty size.
SDL_Texture* SpriteCache::texture(std::string_view requested, PixelSize drawnSize) {
    const std::string_view sprite = resolve(requested);
    if (broken_.find(sprite) != broken_.end()) return nullptr;
    const PixelSize bucket = pictureBucket(drawnSize);
    if (bucket.width <= 0 || bucket.height <= 0) return nullptr;

    auto found = entries_.find(sprite);
    if (found != entries_.end()) {
        for (Entry& entry : found->second) {
            if (entry.bucket == bucket) {
                entry.lastUsed = frame_;
                return entry.texture.get();
            }
        }
    }
    TexturePtr texture = load(sprite, bucket);
    if (!texture) return nullptr;
    // load does not touch entries_, so the iterator found before it still holds.
    if (found == entries_.end()) found = entries_.emplace(std::string(sprite), Entries{}).first;
    found->second.push_back({bucket, std::move(texture), frame_});
    return found->second.back().texture.get();
}

TexturePtr SpriteCache::load(std::string_view sprite, PixelSize bucket) {
    // take hands a surface over once; from here on the texture is what gets reused.
    SurfacePtr surface = preloader_.take(sprite, bucket);
    if (!surface) {
        Result<SurfacePtr> decoded =
            decodeSprite(artDir_, sprite, bucket, diskCache_.enabled() ? &diskCache_ : nullptr);
        ++decodes_;
        if (!decoded) {
            // Once per sprite: a missing picture in a list of a thousand icons must not flood the log.
            log_.error(decoded.error());
            // The mark is on the name, not the size, so every other bucket of this sprite gives
            // null as well.
            broken_.emplace(sprite);
            return nullptr;
        }
        surface = std::move(decoded).value();
    }
    TexturePtr texture{SDL_CreateTextureFromSurface(renderer_, surface.get())};
    if (!texture) {
        log_.error("cannot make a texture of picture " + std::string(sprite) + ": " + SDL_GetError());
        broken_.emplace(sprite);
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);
    return texture;
}

void SpriteCache::endFrame() {
    ++frame_;
    if (frame_ % kEvictCheckFrames == 0) evictUnused();
}

void SpriteCache::evictUnused() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        // Eviction runs only every kEvictCheckFrames frames, so a texture may outlast its limit by
        // almost that many.
        std::erase_if(it->second, [&](const Entry& e) { return frame_ - e.lastUsed >= kEvictAfterFrames; });
        it = it->second.empty() ? entries_.erase(it) : std::next(it);
    }
    // A scene load may decode its pictures seconds before it switches in: give them as long
    // as a texture gets.
    preloader_.discardUnclaimed(static_cast<unsigned>(kEvictAfterFrames / kEvictCheckFrames));
}

// Looks the name up as given, without resolve: a picture from a set is found only under its
// folder's name.
std::vector<PixelSize> SpriteCache::cachedSizes(std::string_view sprite) const {
    std::vector<PixelSize> sizes;
    if (const auto found = entries_.find(sprite); found != entries_.end()) {
        for (const Entry& e : found->second) sizes.push_back(textureSize(e.texture.get()));
    }
    return sizes;
}

// Counts textures, not sprites: one sprite cached in three buckets adds 3.
std::size_t SpriteCache::textureCount() const noexcept {
    std::size_t count = 0;
    for (const auto& [name, list] : entries_) count += list.size();
    return count;
}

}  // namespace ck
