#include "levels/stage_plan.hpp"

namespace ck::levels {

namespace {

using T = RoomTemplate;

// Breadth-first pulls find the positions that need the most pushes while the boxes are few; with
// many boxes the search cannot go deep, so long random walks of pulls take over.
constexpr PullPlan bfs(std::uint32_t states) {
    return {states, 0, 0, false};
}
// Many boxes: random walks carry them far, then a breadth-first search from the walk's end finds the
// position that needs the most pushes to get back there.
constexpr PullPlan deep(std::int32_t count, std::int32_t length, std::uint32_t states) {
    return {states, count, length, true};
}

}  // namespace

const std::vector<Segment>& stagePlan() {
    // clang-format off
    static const std::vector<Segment> plan{
        // The tutorial: the first tenth, one idea at a time.
        {0.010, Idea::FirstPush, 1, 1, {T::Halls}, {4, 5, 3, 5, 6, 16, 1}, bfs(5000), 2, 0, 0, true, true, 100'000, 4, 0.5},
        {0.015, Idea::Corners, 1, 1, {T::Halls, T::Irregular}, {4, 6, 4, 6, 8, 22, 1}, bfs(5000), 5, 0, 0, true, false, 100'000, 4, 0.5},
        {0.015, Idea::CorridorGoal, 1, 2, {T::Corridors}, {5, 7, 5, 7, 10, 28, 1}, bfs(20000), 6, 0, 30, false, false, 100'000, 4, 0.5},
        {0.015, Idea::None, 2, 2, {T::Halls, T::Pillars}, {5, 7, 5, 7, 12, 30, 1}, bfs(40000), 8, 0, 50, false, false, 200'000, 4, 0.5},
        {0.015, Idea::BoxOnGoal, 2, 2, {T::Halls, T::Irregular}, {5, 7, 5, 7, 12, 30, 1}, bfs(40000), 8, 1, 50, false, false, 200'000, 4, 0.5},
        {0.015, Idea::None, 2, 2, {T::Doors, T::GoalRoom}, {6, 8, 5, 7, 14, 34, 1}, bfs(40000), 10, 0, 50, false, false, 200'000, 4, 0.5},
        {0.015, Idea::None, 3, 3, {T::Pillars, T::Halls, T::Irregular}, {5, 7, 6, 8, 16, 36, 1}, bfs(100000), 14, 0, 60, false, false, 300'000, 4, 0.5},
        // Then each tenth: more boxes, bigger boards, every kind of room.
        {0.1, Idea::None, 3, 3, {T::Halls, T::Corridors, T::Doors, T::GoalRoom, T::Irregular, T::Pillars}, {6, 8, 6, 8, 18, 48, 2}, bfs(100000), 16, 0, 60, false, false, 500'000, 2, 0.4},
        {0.1, Idea::None, 3, 4, {T::Halls, T::Corridors, T::Doors, T::GoalRoom, T::Irregular, T::Pillars}, {6, 9, 6, 9, 20, 60, 2}, bfs(150000), 20, 0, 60, false, false, 500'000, 2, 0.35},
        {0.1, Idea::None, 4, 4, {T::Halls, T::Corridors, T::Doors, T::GoalRoom, T::Irregular, T::Pillars}, {7, 10, 7, 10, 24, 75, 3}, bfs(150000), 24, 0, 60, false, false, 1'000'000, 2, 0.3},
        {0.1, Idea::None, 4, 5, {T::Halls, T::Corridors, T::Doors, T::GoalRoom, T::Irregular, T::Pillars}, {7, 11, 7, 11, 26, 90, 3}, bfs(200000), 28, 1, 65, false, false, 1'000'000, 2, 0.25},
        {0.1, Idea::None, 5, 5, {T::Halls, T::Corridors, T::Doors, T::GoalRoom, T::Irregular, T::Pillars}, {8, 11, 8, 11, 30, 90, 3}, bfs(250000), 30, 1, 65, false, false, 1'000'000, 2, 0.25},
        // From six boxes on, the lattice of pillars and the goal room gave almost no candidate that the
        // search proves within the cap (none of 2 700 drawn for 901-1000): their drawing was wasted, and
        // a failed search costs the most of all. The caps sit above nearly every proven candidate.
        {0.1, Idea::None, 6, 6, {T::Halls, T::Corridors, T::Doors, T::Irregular}, {9, 12, 9, 12, 34, 70, 4}, deep(24, 150, 20000), 45, 1, 50, false, false, 750'000, 1.5, 0.4},
        {0.1, Idea::None, 7, 7, {T::Halls, T::Corridors, T::Doors, T::Irregular}, {9, 13, 9, 13, 34, 64, 4}, deep(24, 100, 20000), 50, 1, 40, false, false, 750'000, 1.4, 0.5},
        {0.1, Idea::None, 8, 8, {T::Halls, T::Corridors, T::Doors, T::Irregular}, {8, 12, 8, 12, 32, 52, 3}, deep(32, 100, 20000), 50, 1, 30, false, false, 750'000, 1.15, 0.55},
        {0.05, Idea::None, 8, 9, {T::Halls, T::Corridors, T::Doors, T::Irregular}, {9, 13, 9, 13, 36, 58, 4}, deep(32, 150, 20000), 60, 1, 30, false, false, 800'000, 1.15, 0.65},
        {0.05, Idea::None, 10, 10, {T::Halls, T::Corridors, T::Doors, T::Irregular}, {9, 13, 9, 13, 38, 60, 4}, deep(32, 150, 20000), 60, 1, 30, false, false, 800'000, 1.15, 0.65},
    };
    // clang-format on
    return plan;
}

}  // namespace ck::levels
