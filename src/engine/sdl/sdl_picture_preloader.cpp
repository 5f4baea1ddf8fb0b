#include "engine/sdl/sdl_picture_preloader.hpp"

#include <algorithm>

namespace ck {

SdlPicturePreloader::Decoded* SdlPicturePreloader::findLocked(std::string_view sprite, PixelSize bucket) {
    const auto found = decoded_.find(sprite);
    if (found == decoded_.end()) return nullptr;
    for (Decoded& d : found->second) {
        if (d.size == bucket) return &d;
    }
    return nullptr;
}

void SdlPicturePreloader::preload(std::string_view sprite, int pixelWidth, int pixelHeight) {
    if (sprite.empty()) return;
    const PixelSize bucket = pictureBucket({pixelWidth, pixelHeight});
    if (bucket.width <= 0 || bucket.height <= 0) return;
    {
        // A placeholder claims the work, so two jobs asking for one picture decode it once.
        std::lock_guard lock(mutex_);
        if (findLocked(sprite, bucket) != nullptr) return;
        decoded_[std::string(sprite)].push_back({bucket, nullptr, 0});
    }
    // Decoded outside the lock: this is the slow part and other threads should overlap it.
    // A failure leaves nothing behind; the main thread meets it again at first draw and
    // reports it there, where the log lives.
    Result<SurfacePtr> result = decodeSprite(artDir_, sprite, bucket, diskCache_);
    std::lock_guard lock(mutex_);
    auto& list = decoded_[std::string(sprite)];
    const auto slot =
        std::find_if(list.begin(), list.end(), [&](const Decoded& d) { return d.size == bucket; });
    if (slot == list.end()) return;  // discarded meanwhile
    if (result.ok()) {
        slot->surface = std::move(result).value();
    } else {
        list.erase(slot);
    }
}

SurfacePtr SdlPicturePreloader::take(std::string_view sprite, PixelSize bucket) {
    std::lock_guard lock(mutex_);
    const auto found = decoded_.find(sprite);
    if (found == decoded_.end()) return nullptr;
    auto& list = found->second;
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (it->size == bucket && it->surface) {
            SurfacePtr surface = std::move(it->surface);
            list.erase(it);
            return surface;
        }
    }
    return nullptr;
}

void SdlPicturePreloader::discardUnclaimed(unsigned rounds) {
    std::lock_guard lock(mutex_);
    for (auto it = decoded_.begin(); it != decoded_.end();) {
        auto& list = it->second;
        // Pictures still being decoded are kept: their thread will fill them in.
        std::erase_if(list, [&](Decoded& d) { return d.surface && ++d.age >= rounds; });
        it = list.empty() ? decoded_.erase(it) : std::next(it);
    }
}

std::size_t SdlPicturePreloader::pendingCount() const {
    std::lock_guard lock(mutex_);
    std::size_t count = 0;
    for (const auto& [name, list] : decoded_) count += list.size();
    return count;
}

}  // namespace ck
