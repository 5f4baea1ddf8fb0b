/*
 * Backs SDL surfaces with memory-mapped file pixels and releases the mapping along with the
 * surface. mapFileSurface leaves the mapping's start in userdata, and freeSurface works its length
 * out again from the surface itself, so userdata, pixels, height and pitch must stay as they were
 * set.
 */
#include "engine/sdl/sdl_handles.hpp"

#include <sys/mman.h>

namespace ck {

namespace {

// Must equal the length given to mmap: 3 x 2 pixels at offset 16 have a pitch of 12, so 16 + 2 *
// 12 = 40 bytes both times.
std::size_t mappedBytes(const SDL_Surface& surface) noexcept {
    const auto* base = static_cast<const unsigned char*>(surface.userdata);
    const auto* pixels = static_cast<const unsigned char*>(surface.pixels);
    return static_cast<std::size_t>(pixels - base) +
           static_cast<std::size_t>(surface.h) * static_cast<std::size_t>(surface.pitch);
}

}  // namespace

void freeSurface(SDL_Surface* surface) noexcept {
    if (surface == nullptr) return;
    // Only mapFileSurface sets the userdata of a surface over memory it does not own.
    if ((surface->flags & SDL_PREALLOC) != 0 && surface->userdata != nullptr)
        ::munmap(surface->userdata, mappedBytes(*surface));
    // SDL leaves preallocated pixels alone, so this frees only the surface's own record.
    SDL_FreeSurface(surface);
}

SurfacePtr mapFileSurface(int fd, std::size_t pixelOffset, int width, int height, std::uint32_t format) {
    if (width <= 0 || height <= 0) return nullptr;
    const std::size_t pitch = static_cast<std::size_t>(width) * 4;
    const std::size_t length = pixelOffset + pitch * static_cast<std::size_t>(height);
    void* base = ::mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_PRIVATE, fd, 0);
    if (base == MAP_FAILED) return nullptr;
    SurfacePtr surface{SDL_CreateRGBSurfaceWithFormatFrom(
        static_cast<unsigned char*>(base) + pixelOffset, width, height, 32, static_cast<int>(pitch), format)};
    if (!surface || surface->format->BytesPerPixel != 4) {
        ::munmap(base, length);
        return nullptr;  // its userdata is still unset: freed without a second unmap
    }
    surface->userdata = base;
    return surface;
}

}  // namespace ck
