// An RGBA colour; pictures are tinted by it (white = as drawn) and faded by its alpha.
#pragma once

#include <cstdint>

namespace ck {

struct Color {
    std::uint8_t r = 255;
    std::uint8_t g = 255;
    std::uint8_t b = 255;
    std::uint8_t a = 255;
    friend constexpr bool operator==(Color, Color) = default;
};

inline constexpr Color kWhite{255, 255, 255, 255};
inline constexpr Color kBlack{0, 0, 0, 255};

}  // namespace ck
