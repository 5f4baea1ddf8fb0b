// Owning handles for the SDL objects the backend creates; each frees its object exactly once.
#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstddef>
#include <cstdint>
#include <memory>

namespace ck {

// Frees a surface, and unmaps its pixels when they are a mapped file (see mapFileSurface).
void freeSurface(SDL_Surface* surface) noexcept;

struct SdlDeleter {
    void operator()(SDL_Window* p) const noexcept { SDL_DestroyWindow(p); }
    void operator()(SDL_Renderer* p) const noexcept { SDL_DestroyRenderer(p); }
    void operator()(SDL_Texture* p) const noexcept { SDL_DestroyTexture(p); }
    void operator()(SDL_Surface* p) const noexcept { freeSurface(p); }
    void operator()(TTF_Font* p) const noexcept { TTF_CloseFont(p); }
};

using WindowPtr = std::unique_ptr<SDL_Window, SdlDeleter>;
using RendererPtr = std::unique_ptr<SDL_Renderer, SdlDeleter>;
using TexturePtr = std::unique_ptr<SDL_Texture, SdlDeleter>;
using SurfacePtr = std::unique_ptr<SDL_Surface, SdlDeleter>;
using FontPtr = std::unique_ptr<TTF_Font, SdlDeleter>;

// A surface of 32-bit pixels whose rows are the bytes of an open file from pixelOffset on, mapped
// into memory instead of read: a texture made from it copies them once, with no buffer of fresh
// memory between. The mapping is private (writes to the pixels never reach the file) and goes
// with the surface, which holds it in its userdata. Null when the file cannot be mapped. The
// file must keep its size while the surface lives; it may be renamed over or deleted.
[[nodiscard]] SurfacePtr mapFileSurface(int fd, std::size_t pixelOffset, int width, int height,
                                        std::uint32_t format);

}  // namespace ck
