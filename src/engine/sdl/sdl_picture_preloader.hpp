// The SDL side of PicturePreloader: decodes pictures into surfaces on the worker threads that
// ask, and hands them to the sprite cache on the main thread, which turns them into textures.
//
// Every member is thread-safe. Decoded pictures that nobody draws are dropped once they have
// waited through `rounds` calls of discardUnclaimed(rounds), so preloading a scene that never
// shows them costs memory only for a while.
#pragma once

#include <atomic>
#include <filesystem>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/assets/picture_preloader.hpp"
#include "engine/sdl/picture_decoder.hpp"
#include "engine/sdl/picture_disk_cache.hpp"
#include "engine/sdl/sdl_handles.hpp"
#include "engine/core/string_hash.hpp"

namespace ck {

class SdlPicturePreloader final : public PicturePreloader {
public:
    // The disk cache, when given, must outlive the preloader.
    explicit SdlPicturePreloader(std::filesystem::path artDir, const PictureDiskCache* diskCache = nullptr)
        : artDir_(std::move(artDir)), diskCache_(diskCache) {}
    SdlPicturePreloader(const SdlPicturePreloader&) = delete;
    SdlPicturePreloader& operator=(const SdlPicturePreloader&) = delete;

    void preload(std::string_view sprite, int pixelWidth, int pixelHeight) override;
    [[nodiscard]] float pixelsPerDesignUnit() const override { return scale_.load(); }

    void setPixelsPerDesignUnit(float scale) { scale_.store(scale); }
    // The decoded picture for sprite at a bucketed size, once; null when none was preloaded.
    [[nodiscard]] SurfacePtr take(std::string_view sprite, PixelSize bucket);
    void discardUnclaimed(unsigned rounds);
    [[nodiscard]] std::size_t pendingCount() const;

private:
    struct Decoded {
        PixelSize size;
        SurfacePtr surface;  // null while a thread is still decoding it
        unsigned age = 0;
    };
    [[nodiscard]] Decoded* findLocked(std::string_view sprite, PixelSize bucket);

    const std::filesystem::path artDir_;
    const PictureDiskCache* diskCache_;
    std::atomic<float> scale_{1.0f};
    mutable std::mutex mutex_;
    std::unordered_map<std::string, std::vector<Decoded>, StringHash, std::equal_to<>> decoded_;
};

}  // namespace ck
