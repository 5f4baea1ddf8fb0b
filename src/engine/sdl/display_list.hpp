// One frame as a list of the drawing calls that make it, in drawing order, so that a frame can be
// compared with the one before: an unchanged list needs no drawing at all, and a few changed calls
// need only the region they cover drawn again.
//
// Textures are compared by address. That is sound because the caches free a texture only after
// frames that did not use it, so every texture of the previous list is still alive (and unchanged)
// when the next list is compared with it.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/sdl/letterbox.hpp"

namespace ck {

struct DrawCommand {
    enum class Kind : std::uint8_t { Copy, Turned, Fan };

    Kind kind = Kind::Copy;
    SDL_Texture* texture = nullptr;
    SDL_Color tint{255, 255, 255, 255};  // colour and alpha modulation (Copy and Turned)
    SDL_Rect source{};
    SDL_FRect target{};         // Copy and Turned
    float degrees = 0;          // Turned
    bool mirrored = false;      // Turned: flipped vertically
    std::uint32_t firstVertex = 0;  // Fan: triangles fanned out from its first vertex
    std::uint32_t vertexCount = 0;
    PixelRect clip;
    PixelRect bounds;  // every pixel it can touch, clip included
};

class DisplayList {
public:
    void clear();
    void add(const DrawCommand& command);
    // A fan of vertices; bounds and vertex range are filled in here.
    void addFan(SDL_Texture* texture, const std::vector<SDL_Vertex>& vertices, const PixelRect& clip);

    [[nodiscard]] const std::vector<DrawCommand>& commands() const noexcept { return commands_; }
    [[nodiscard]] const SDL_Vertex* vertices(const DrawCommand& fan) const noexcept {
        return vertices_.data() + fan.firstVertex;
    }
    [[nodiscard]] bool same(std::size_t i, const DisplayList& other, std::size_t j) const;

private:
    std::vector<DrawCommand> commands_;
    std::vector<SDL_Vertex> vertices_;
};

// How two frames drawn from these lists differ. Calls are matched from both ends, so one call
// added, removed or changed in the middle of a long list costs only its own bounds.
struct ListChange {
    std::size_t head = 0;  // leading calls that are the same in both
    PixelRect region;      // whole pixels: the bounds of every call not in both; empty when none
};
[[nodiscard]] ListChange compareLists(const DisplayList& before, const DisplayList& after);

// Whether the first count calls of both lists are the same.
[[nodiscard]] bool samePrefix(const DisplayList& a, const DisplayList& b, std::size_t count);

// A scaled copy that its own clip leaves whole: drawn in part, it must come from the picture
// stretched whole (see StretchCache) to match the copy drawn whole. (A copy that its clip cuts
// is stretched by the same clipped path whether a frame is drawn whole or in part.)
[[nodiscard]] bool uncutScaledCopy(const DrawCommand& command);

}  // namespace ck
