#include "levels/stress_set.hpp"

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include "levels/layout.hpp"
#include "levels/reverse_play.hpp"
#include "levels/rng.hpp"
#include "levels/room_carver.hpp"

namespace ck::levels {

namespace {

// Rooms of about 9x8 to 12x12 inside the walls, six cells of floor or more per box, long random
// walks of pulls so the boxes end up far from their goals.
RoomShape roomFor(std::int32_t boxes) {
    return {9, 12, 8, 12, 6 * boxes, 12 * boxes, 2};
}
constexpr PullPlan kPulls{0, 40, 1000, false};
constexpr int kAttemptsPerLevel = 200;

std::optional<std::vector<std::string>> stressLevel(std::int32_t boxes, Rng& rng) {
    const std::optional<Grid> room = carveRoom(rng, roomFor(boxes));
    if (!room) return std::nullopt;
    std::vector<std::int32_t> floor;
    for (std::size_t i = 0; i < room->cells.size(); ++i) {
        if (room->cells[i] == ' ') floor.push_back(static_cast<std::int32_t>(i));
    }
    if (floor.size() < static_cast<std::size_t>(boxes) * 4) return std::nullopt;
    Grid goals = *room;
    for (std::int32_t placed = 0; placed < boxes; ++placed) {
        const std::size_t pick = rng.below(static_cast<std::uint32_t>(floor.size()));
        goals.cells[static_cast<std::size_t>(floor[pick])] = '.';
        floor[pick] = floor.back();
        floor.pop_back();
    }
    const auto pulled = pullBoxesAway(goals, rng, kPulls);
    if (!pulled) return std::nullopt;
    Grid level = goals;
    for (const std::int32_t b : pulled->boxes) {
        char& c = level.cells[static_cast<std::size_t>(b)];
        c = c == '.' ? '*' : '$';
    }
    char& keeper = level.cells[static_cast<std::size_t>(pulled->player)];
    keeper = keeper == '.' ? '+' : '@';
    return finishRows(level);
}

}  // namespace

std::string stressSetText(std::int32_t boxes, std::int32_t count, std::uint64_t seed) {
    std::string text;
    for (std::int32_t n = 0; n < count; ++n) {
        Rng rng = Rng::forStream(seed, static_cast<std::uint64_t>(boxes), static_cast<std::uint64_t>(n));
        std::optional<std::vector<std::string>> rows;
        for (int attempt = 0; attempt < kAttemptsPerLevel && !rows; ++attempt) rows = stressLevel(boxes, rng);
        if (!rows) continue;
        text += "Title: " + std::to_string(boxes) + "-boxes-" + std::to_string(n + 1) + "\n";
        for (std::string row : *rows) {
            // "-" is floor in this notation; outside the walls it is unreachable either way.
            std::replace(row.begin(), row.end(), '-', ' ');
            text += row + "\n";
        }
        text += "\n";
    }
    return text;
}

}  // namespace ck::levels
