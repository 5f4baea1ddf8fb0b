// The kinds of room a generated stage is carved from. Each gives stages a different feel: open halls
// with pillars, narrow corridors and tunnels, rooms joined by doors, a separate room the goals sit in,
// ragged outlines and pillar lattices.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "levels/layout.hpp"
#include "levels/rng.hpp"
#include "levels/room_carver.hpp"

namespace ck::levels {

enum class RoomTemplate : std::uint8_t { Halls, Corridors, Doors, GoalRoom, Irregular, Pillars };

inline constexpr std::array<RoomTemplate, 6> kRoomTemplates{RoomTemplate::Halls,    RoomTemplate::Corridors,
                                                            RoomTemplate::Doors,    RoomTemplate::GoalRoom,
                                                            RoomTemplate::Irregular, RoomTemplate::Pillars};

// The name a level file records ("template") and stats count.
[[nodiscard]] std::string_view templateName(RoomTemplate kind) noexcept;
[[nodiscard]] std::optional<RoomTemplate> templateNamed(std::string_view name) noexcept;

struct CarvedRoom {
    Grid grid;  // walls and floor only, connected, inside a ring of walls
    // Where the goals must go (1 = allowed); empty: anywhere.
    std::vector<std::uint8_t> goalArea;
};

// Empty when this attempt missed the shape (size, floor count, open squares) asked for; the caller
// draws again.
[[nodiscard]] std::optional<CarvedRoom> carveTemplate(RoomTemplate kind, Rng& rng, const RoomShape& shape);

}  // namespace ck::levels
