/*
 * Stretches part of a picture once by drawing it into a texture of its own, and hands that texture
 * out again for equal requests. Entries match on picture pointer, source rectangle and size, and
 * endFrame() drops those that no request touched since its previous call.
 */
#include "engine/sdl/stretch_cache.hpp"

#include <algorithm>

namespace ck {

namespace {

bool sameRect(const SDL_Rect& a, const SDL_Rect& b) {
    return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

}  // namespace

SDL_Texture* StretchCache::stretched(SDL_Texture* picture, const SDL_Rect& source, int width, int height) {
    for (Entry& e : entries_) {
        if (e.picture == picture && sameRect(e.source, source) && e.width == width && e.height == height) {
            e.used = true;
            return e.texture.get();
        }
    }
    // In the picture's own format, as the renderer's own stretch is made.
    Uint32 format = 0;
    if (SDL_QueryTexture(picture, &format, nullptr, nullptr, nullptr) != 0) return nullptr;
    TexturePtr texture{SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_TARGET, width, height)};
    if (!texture || SDL_SetRenderTarget(renderer_, texture.get()) != 0) return nullptr;
    SDL_BlendMode blend = SDL_BLENDMODE_NONE;
    Uint8 r = 255, g = 255, b = 255, a = 255;
    SDL_GetTextureBlendMode(picture, &blend);
    SDL_GetTextureColorMod(picture, &r, &g, &b);
    SDL_GetTextureAlphaMod(picture, &a);
    // Blend mode and modulation are neutral while stretching; otherwise they would be baked into
    // the kept pixels.
    SDL_SetTextureBlendMode(picture, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(picture, 255, 255, 255);
    SDL_SetTextureAlphaMod(picture, 255);
    SDL_RenderCopy(renderer_, picture, &source, nullptr);
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_SetTextureBlendMode(picture, blend);
    SDL_SetTextureColorMod(picture, r, g, b);
    SDL_SetTextureAlphaMod(picture, a);
    // The copy blends as the picture does, but the picture's modulation is not carried over to it.
    SDL_SetTextureBlendMode(texture.get(), blend);
    entries_.push_back({picture, source, width, height, std::move(texture), true});
    return entries_.back().texture.get();
}

void StretchCache::endFrame() {
    std::erase_if(entries_, [](const Entry& e) { return !e.used; });
    // An entry used this frame stays with its mark cleared, and goes at the next call unless
    // requested again.
    for (Entry& e : entries_) e.used = false;
}

}  // namespace ck
