/*
 * Reads the renderer's output into RGBA bytes and saves such bytes as a PNG. The picture is
 * encoded through an SDL stream that appends to a vector, and the finished bytes are then handed
 * to writeFileAtomically, so a failed encoding leaves the target file alone.
 */
#include "engine/sdl/pixel_buffer.hpp"

#include <SDL_image.h>

#include <string>
#include <vector>

#include "engine/core/atomic_file.hpp"
#include "engine/sdl/sdl_handles.hpp"

namespace ck {

namespace {

// A write-only SDL stream into memory: the PNG is made in full before any byte reaches the disk,
// so that the file write, and every error of it, is ours to check.
struct MemorySink {
    // The callbacks are plain C functions and can capture nothing, so the vector's address travels
    // in the stream's data1 and of fetches it back. The vector must outlive the stream; closing
    // frees the stream and leaves the bytes.
    static SDL_RWops* open(std::vector<char>& bytes) {
        SDL_RWops* stream = SDL_AllocRW();
        if (stream == nullptr) return nullptr;
        stream->type = SDL_RWOPS_UNKNOWN;
        stream->hidden.unknown.data1 = &bytes;
        stream->size = [](SDL_RWops* s) -> Sint64 { return static_cast<Sint64>(of(s).size()); };
        stream->seek = [](SDL_RWops* s, Sint64 offset, int whence) -> Sint64 {
            // Only "where am I" is asked of a stream being written.
            if (offset != 0 || whence == RW_SEEK_SET) return SDL_SetError("a PNG sink does not seek");
            return static_cast<Sint64>(of(s).size());
        };
        stream->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
        // The result is counted in objects of the given size, not in bytes, as SDL expects.
        stream->write = [](SDL_RWops* s, const void* data, size_t size, size_t count) -> size_t {
            const auto* first = static_cast<const char*>(data);
            of(s).insert(of(s).end(), first, first + size * count);
            return count;
        };
        stream->close = [](SDL_RWops* s) -> int {
            SDL_FreeRW(s);
            return 0;
        };
        return stream;
    }
    static std::vector<char>& of(SDL_RWops* s) {
        return *static_cast<std::vector<char>*>(s->hidden.unknown.data1);
    }
};

}  // namespace

Color PixelBuffer::at(int x, int y) const noexcept {
    if (x < 0 || y < 0 || x >= width || y >= height) return {0, 0, 0, 0};
    // Four bytes a pixel, row after row: in a buffer 10 wide, (3, 2) starts at (2 x 10 + 3) x 4 =
    // 92.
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
    // RGBA32 names the order of the bytes in memory on any endianness, which is what at relies on.
    if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, pixels.rgba.data(),
                             pixels.width * 4) != 0)
        return Error{std::string("cannot read the frame: ") + SDL_GetError()};
    return pixels;
}

Status savePng(const PixelBuffer& pixels, const std::filesystem::path& file) {
    // A buffer too short for its stated size is refused here, since the surface below would read
    // past its end.
    if (pixels.width <= 0 || pixels.height <= 0 ||
        pixels.rgba.size() <
            static_cast<std::size_t>(pixels.width) * static_cast<std::size_t>(pixels.height) * 4)
        return Error{"cannot write " + file.string() + ": no picture to save"};
    // SDL only reads the bytes; the cast is its C signature.
    SurfacePtr surface{SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(pixels.rgba.data()),
                                                          pixels.width, pixels.height, 32, pixels.width * 4,
                                                          SDL_PIXELFORMAT_RGBA32)};
    // The surface borrows the pixels without copying them, so the buffer must stay unchanged until
    // encoding ends.
    if (!surface) return Error{"cannot write " + file.string() + ": " + SDL_GetError()};
    std::vector<char> png;
    SDL_RWops* sink = MemorySink::open(png);
    if (sink == nullptr) return Error{"cannot write " + file.string() + ": " + SDL_GetError()};
    // The 0 leaves the sink open, so the close below runs exactly once, whether encoding worked or
    // not.
    const bool encoded = IMG_SavePNG_RW(surface.get(), sink, 0) == 0;
    SDL_RWclose(sink);
    if (!encoded) return Error{"cannot write " + file.string() + ": " + IMG_GetError()};
    return writeFileAtomically(file, std::string_view(png.data(), png.size()));
}

}  // namespace ck
