// Pictures stretched once to the size they are drawn at, for drawing part of a scaled copy.
//
// SDL's software renderer draws a scaled, blended copy by stretching the picture to the target
// size and blending the result in one straight copy, but when a clip cuts the copy it stretches
// only the part inside, which lands a fraction of a pixel away from the whole. Drawing the part
// of a frame that changed must match the frame drawn whole, so a copy that the whole frame draws
// uncut is drawn in part from the picture stretched whole, kept here: the same stretch, then a
// straight copy, which any clip cuts exactly.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

#include "engine/sdl/sdl_handles.hpp"

namespace ck {

class StretchCache {
public:
    explicit StretchCache(SDL_Renderer* renderer) : renderer_(renderer) {}

    // source of picture stretched to width x height, its blend mode and modulation untouched;
    // null when the renderer cannot make it. Leaves the renderer drawing to the window again.
    [[nodiscard]] SDL_Texture* stretched(SDL_Texture* picture, const SDL_Rect& source, int width, int height);
    // Frees what was not used since the last call.
    void endFrame();

private:
    struct Entry {
        SDL_Texture* picture;
        SDL_Rect source;
        int width;
        int height;
        TexturePtr texture;
        bool used;
    };

    SDL_Renderer* renderer_;
    std::vector<Entry> entries_;
};

}  // namespace ck
