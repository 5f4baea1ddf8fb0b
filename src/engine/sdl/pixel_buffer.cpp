#include "engine/sdl/pixel_buffer.hpp"

#include <SDL_image.h>

#include <string>

#include "engine/sdl/sdl_handles.hpp"

namespace ck {

Color PixelBuffer::at(int x, int y) const noexcept {
    if (x < 0 || y < 0 || x >= width || y >= height) return {0, 0, 0, 0};
    const std::size_t i =
        (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
    return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
}

Result<PixelBuffer> readPixels(SDL_Renderer* renderer) {
    PixelBuffer pixels;
    if (SDL_GetRendererOutputSize(renderer, &pixels.width, &pixels.height) != 0)
        return Error{std::string("cannot read the frame: ") + SDL_GetError()};
    if (pixels.width <= 0 || pixels.height <= 0)
        return Error{"cannot read the frame: the output has no pixels"};
    pixels.rgba.resize(static_cast<std::size_t>(pixels.width) * static_cast<std::size_t>(pixels.height) * 4);
    if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, pixels.rgba.data(),
                             pixels.width * 4) != 0)
        return Error{std::string("cannot read the frame: ") + SDL_GetError()};
    return pixels;
}

Status savePng(const PixelBuffer& pixels, const std::filesystem::path& file) {
    if (pixels.width <= 0 || pixels.height <= 0 ||
        pixels.rgba.size() <
            static_cast<std::size_t>(pixels.width) * static_cast<std::size_t>(pixels.height) * 4)
        return Error{"cannot write " + file.string() + ": no picture to save"};
    // SDL only reads the bytes; the cast is its C signature.
    SurfacePtr surface{SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(pixels.rgba.data()),
                                                          pixels.width, pixels.height, 32, pixels.width * 4,
                                                          SDL_PIXELFORMAT_RGBA32)};
    if (!surface) return Error{"cannot write " + file.string() + ": " + SDL_GetError()};
    if (IMG_SavePNG(surface.get(), file.string().c_str()) != 0)
        return Error{"cannot write " + file.string() + ": " + IMG_GetError()};
    return {};
}

}  // namespace ck
