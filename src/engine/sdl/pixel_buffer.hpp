// What the renderer drew, read back as RGBA bytes, and its PNG file (screenshots, tests).
#pragma once

#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <vector>

#include "engine/core/result.hpp"
#include "engine/ui/color.hpp"

namespace ck {

struct PixelBuffer {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  // rows top to bottom, 4 bytes a pixel

    // Transparent black outside the buffer.
    [[nodiscard]] Color at(int x, int y) const noexcept;
};

// The renderer's current target (drawn, not yet presented).
[[nodiscard]] Result<PixelBuffer> readPixels(SDL_Renderer* renderer);
// The error names the file and says why (a missing folder, no permission, a full disk). The file
// is written whole or not at all (writeFileAtomically).
[[nodiscard]] Status savePng(const PixelBuffer& pixels, const std::filesystem::path& file);

}  // namespace ck
