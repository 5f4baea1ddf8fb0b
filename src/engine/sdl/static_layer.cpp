/*
 * Keeps a pixel copy of the render target together with the display list whose first calls
 * produced it. capture() reads the target back into a streaming texture, fits() compares a new
 * list and size with what was stored, and restore() copies a region back to the same place.
 * restore() does not look at valid_, so it belongs after a fits() that answered true.
 */
#include "engine/sdl/static_layer.hpp"

namespace ck {

void StaticLayer::capture(const DisplayList& list, std::size_t depth, PixelSize size) {
    // Cleared first, so that a capture that returns early cannot leave an older picture still
    // passing fits().
    valid_ = false;
    if (depth == 0 || size.width <= 0 || size.height <= 0) return;
    if (!texture_ || !(size_ == size)) {
        // The target's own format, so that reading and copying back are straight copies.
        const Uint32 format = SDL_PIXELFORMAT_ARGB8888;
        texture_.reset(SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_STREAMING, size.width, size.height));
        if (!texture_) return;
        SDL_SetTextureBlendMode(texture_.get(), SDL_BLENDMODE_NONE);
        size_ = size;
    }
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(texture_.get(), nullptr, &pixels, &pitch) != 0) return;
    SDL_RenderSetClipRect(renderer_, nullptr);
    const bool read = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels, pitch) == 0;
    SDL_UnlockTexture(texture_.get());
    if (!read) return;
    calls_ = list;
    depth_ = depth;
    valid_ = true;
}

bool StaticLayer::fits(const DisplayList& list, PixelSize size) const {
    return valid_ && size_ == size && samePrefix(calls_, list, depth_);
}

void StaticLayer::restore(const PixelRect& region) {
    const SDL_Rect rect{static_cast<int>(region.x), static_cast<int>(region.y), static_cast<int>(region.width),
                        static_cast<int>(region.height)};
    // A clip left from earlier drawing would cut the copy.
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetTextureColorMod(texture_.get(), 255, 255, 255);
    SDL_SetTextureAlphaMod(texture_.get(), 255);
    SDL_RenderCopy(renderer_, texture_.get(), &rect, &rect);
}

}  // namespace ck
