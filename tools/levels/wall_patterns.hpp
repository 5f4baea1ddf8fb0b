// The 4x4 wall shapes a stage is built from, to keep a set from repeating one shape over and over.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace ck::levels {

// Every telling 4x4 window of the rows, as a 16-bit mask of its walls (bit 4 * row + column), the
// same for all eight rotations and reflections; sorted, no repeats. A window is telling when all its
// cells lie on the board (none is "-"), it holds at least five walls and five floor cells, and two
// of its inner 2x2 cells are walls: a wall that juts into the floor. The plain edges and corners of
// a room and a lone pillar by a wall, which nearly every stage has, are not telling.
[[nodiscard]] std::vector<std::uint16_t> wallPatterns(const std::vector<std::string>& rows);

// At most this many stages of any hundred share a telling pattern.
inline constexpr std::size_t kMaxPatternRepeats = 5;

}  // namespace ck::levels
