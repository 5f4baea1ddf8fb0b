// What each stretch of a generated set teaches and how hard it gets: a tutorial of one new idea at a
// time, then tenths of the set with more boxes, bigger boards and more kinds of room.
#pragma once

#include <cstdint>
#include <vector>

#include "levels/reverse_play.hpp"
#include "levels/room_carver.hpp"
#include "levels/room_templates.hpp"

namespace ck::levels {

// The one thing a tutorial stage must show, checked on the candidate.
enum class Idea : std::uint8_t {
    None,          // past the tutorial
    FirstPush,     // a box, a goal, a few pushes
    Corners,       // the box has to change direction
    CorridorGoal,  // a goal in a one-cell corridor
    BoxOnGoal,     // a box starts on a goal and has to leave it
};

struct Segment {
    double share;  // of all stages
    Idea idea;
    std::int32_t minBoxes;
    std::int32_t maxBoxes;
    std::vector<RoomTemplate> templates;  // used in turn by successive candidates
    RoomShape room;
    PullPlan pulls;
    std::int32_t minMoves;
    std::int32_t maxBoxesOnGoals;         // at the start
    std::uint32_t clusteredGoalsPercent;  // goals side by side make boxes queue up: harder stages
    bool compact;  // shrink the room to what the solution uses: teaching stages without distractions
    bool straightLineAllowed;
    std::uint64_t maxStates;  // per forward solve
    double poolFactor;        // candidates kept per stage wanted
    // Where the target difficulty crosses the middle of the part, as a quantile of its pool: lower for a
    // part that must leave room for the parts after it to climb.
    double curveQuantile;
};

// In play order; the shares add up to 1.
[[nodiscard]] const std::vector<Segment>& stagePlan();

}  // namespace ck::levels
