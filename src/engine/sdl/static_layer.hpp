// A copy of the target's pixels taken part way through drawing a frame: the picture of the frame's
// first calls (backgrounds, the board's floor and walls), which often stay the same while a few
// things on top move. A later frame that starts with the same calls copies the part it must draw
// again from here, one straight copy that is exact, and draws only the calls after them.
#pragma once

#include <SDL.h>

#include <cstddef>

#include "engine/sdl/display_list.hpp"
#include "engine/sdl/picture_decoder.hpp"
#include "engine/sdl/sdl_handles.hpp"

namespace ck {

class StaticLayer {
public:
    explicit StaticLayer(SDL_Renderer* renderer) : renderer_(renderer) {}

    // Copies the target, which holds list's first depth calls drawn and nothing more.
    void capture(const DisplayList& list, std::size_t depth, PixelSize size);
    // Whether list starts with the calls captured, for a target of this size.
    [[nodiscard]] bool fits(const DisplayList& list, PixelSize size) const;
    [[nodiscard]] std::size_t depth() const noexcept { return depth_; }
    // Copies region (whole pixels) of the captured picture back into the target.
    void restore(const PixelRect& region);

private:
    SDL_Renderer* renderer_;
    TexturePtr texture_;
    PixelSize size_;
    DisplayList calls_;
    std::size_t depth_ = 0;
    bool valid_ = false;
};

}  // namespace ck
