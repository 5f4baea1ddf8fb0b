// Reverse play: start from every box on its goal and pull boxes away with the character. Every position
// reached that way can be pushed back, so a stage built from it is solvable by construction. The room
// never changes while pulling.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "levels/layout.hpp"
#include "levels/rng.hpp"

namespace ck::levels {

struct PullPlan {
    // Breadth-first over pulls (positions keyed by the boxes and the character's area), keeping one of the
    // deepest: exact push distances, affordable for few boxes. Alone when `walks` is 0.
    std::uint32_t breadthFirstStates = 0;
    // Random walks of pulls from the goals, favouring boxes still on goals; of every position along them,
    // the one with the fewest boxes left on goals, then the farthest from them, wins. With both set, the
    // breadth-first search starts from there: the walk carries the boxes far, the search then finds the
    // position that needs the most pushes to get back to it (unless that puts boxes back on goals).
    std::int32_t walks = 4;
    std::int32_t walkLength = 60;
    // A walk that leaves the character no pull steps back a few pulls and goes on, instead of ending there.
    bool stepBackWhenStuck = false;
};

struct PulledStart {
    std::vector<std::int32_t> boxes;  // cell indices (y * width + x) of `room`
    std::int32_t player;
    std::int32_t pulls;  // pulls that made it: a lower bound on its pushes when breadth-first
};

// `room` holds walls, floor and the goals ("."), nothing else. Empty when no box could be pulled at all.
[[nodiscard]] std::optional<PulledStart> pullBoxesAway(const Grid& room, Rng& rng, const PullPlan& plan);

}  // namespace ck::levels
