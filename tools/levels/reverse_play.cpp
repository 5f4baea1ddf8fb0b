/*
 * Builds a start position for a box-pushing room by playing backwards: the boxes begin on the
 * goals and the character pulls them off, so the pulls undone as pushes solve the result.
 * pullBoxesAway drives one Puller, which searches breadth first, walks at random, or walks and
 * then searches on from the best position walked to. Both ways flood the character's area to find
 * the possible pulls, and hash positions to recognise repeats.
 */
#include "levels/reverse_play.hpp"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <unordered_set>

#include "solver/zobrist.hpp"

namespace ck::levels {

using namespace ck::solver;

namespace {

// A grid flattened to cell indexes, row times width plus column; adding an offset steps up, down,
// left or right. Steps are not checked against the edge, so the floor must be enclosed by cells
// that are not floor.
struct Room {
    std::int32_t width;
    std::vector<std::uint8_t> floor;
    std::vector<std::uint8_t> goal;
    std::vector<std::int32_t> goals;
    std::array<std::int32_t, 4> offset;
};

Room roomOf(const Grid& g) {
    Room room{g.width,
              std::vector<std::uint8_t>(g.cells.size(), 0),
              std::vector<std::uint8_t>(g.cells.size(), 0),
              {},
              {-g.width, g.width, -1, 1}};
    for (std::size_t i = 0; i < g.cells.size(); ++i) {
        room.floor[i] = isFloorChar(g.cells[i]) ? 1 : 0;
        if (isGoalChar(g.cells[i])) {
            room.goal[i] = 1;
            room.goals.push_back(static_cast<std::int32_t>(i));
        }
    }
    return room;
}

// The cells the character can walk to from `from` (boxes block), in `area`; returns the lowest one.
std::int32_t walkArea(const Room& room, const std::vector<std::uint8_t>& boxHere, std::int32_t from,
                      std::vector<std::int32_t>& area, std::vector<std::uint32_t>& seen,
                      std::uint32_t stamp) {
    // The list doubles as the queue. A cell counts as seen only under the current stamp, so a new
    // stamp voids old marks without clearing the array. The lowest cell is the same wherever in
    // the area the walk starts, so it can stand for the whole area.
    area.clear();
    area.push_back(from);
    seen[static_cast<std::size_t>(from)] = stamp;
    std::int32_t lowest = from;
    for (std::size_t head = 0; head < area.size(); ++head) {
        for (const std::int32_t off : room.offset) {
            const std::int32_t n = area[head] + off;
            const auto un = static_cast<std::size_t>(n);
            if (room.floor[un] && !boxHere[un] && seen[un] != stamp) {
                seen[un] = stamp;
                area.push_back(n);
                lowest = std::min(lowest, n);
            }
        }
    }
    return lowest;
}

std::int32_t offGoals(const Room& room, const std::vector<std::int32_t>& boxes) {
    std::int32_t n = 0;
    for (const std::int32_t b : boxes) n += room.goal[static_cast<std::size_t>(b)] ? 0 : 1;
    return n;
}

// How far the boxes stand from the goals: each box to its nearest goal, in steps on the grid.
std::int32_t spread(const Room& room, const std::vector<std::int32_t>& boxes) {
    std::int32_t total = 0;
    for (const std::int32_t b : boxes) {
        // Boxes choose independently, so two may count the same goal, and walls are ignored. With
        // width 10, a box at 23 and a goal at 41 are 2 columns and 2 rows apart: 4 steps.
        std::int32_t best = 1 << 20;
        for (const std::int32_t g : room.goals) {
            best = std::min(
                best, std::abs(b % room.width - g % room.width) + std::abs(b / room.width - g / room.width));
        }
        total += best;
    }
    return total;
}

// Between calls boxHere_ is all zero: each setBoxes is matched by a clearBoxes of the same boxes,
// or stale ones would block later floods. The Rng is the caller's and must outlive this object.
class Puller {
public:
    Puller(const Grid& grid, Rng& rng)
        : room_(roomOf(grid)),
          rng_(rng),
          keys_(grid.cells.size()),
          boxHere_(grid.cells.size(), 0),
          seen_(grid.cells.size(), 0),
          scratchSeen_(grid.cells.size(), 0) {}

    // From the solved position (one start per area the character could finish in), or from `from`.
    std::optional<PulledStart> breadthFirst(std::uint32_t maxStates, const std::optional<PulledStart>& from) {
        struct State {
            std::vector<std::int32_t> boxes;
            std::int32_t player;  // lowest cell of its area
        };
        std::unordered_set<std::uint64_t> known;
        std::vector<State> layer;
        std::vector<std::int32_t> area;
        const std::vector<std::int32_t>& start = from ? from->boxes : room_.goals;
        setBoxes(start);
        std::vector<std::uint8_t> placed(room_.floor.size(), 0);
        for (const std::int32_t c : from ? std::vector<std::int32_t>{from->player} : freeCells()) {
            if (placed[static_cast<std::size_t>(c)]) continue;
            const std::int32_t lowest = walkArea(room_, boxHere_, c, area, seen_, ++stamp_);
            for (const std::int32_t a : area) placed[static_cast<std::size_t>(a)] = 1;
            layer.push_back({start, lowest});
            known.insert(keyOf(start, lowest));
        }
        clearBoxes(start);

        std::vector<State> deepest;
        std::int32_t depth = 0;
        // The cap is tested per state, not per pull, so known may end above it by the pulls of one
        // state. A layer cut short still counts as the deepest.
        while (!layer.empty() && known.size() < maxStates) {
            std::vector<State> next;
            for (const State& s : layer) {
                if (known.size() >= maxStates) break;
                setBoxes(s.boxes);
                walkArea(room_, boxHere_, s.player, area, seen_, ++stamp_);
                const std::uint32_t reach = stamp_;
                for (std::size_t i = 0; i < s.boxes.size(); ++i) {
                    for (const std::int32_t off : room_.offset) {
                        // The character steps from stand to back and the box follows into stand.
                        // With a box at 20 and offset 1, the character goes from 21 to 22 and the
                        // box lands on 21. stand is tested first, because only from a floor cell
                        // is back sure to lie inside the grid.
                        const std::int32_t stand = s.boxes[i] + off;
                        const std::int32_t back = stand + off;
                        if (seen_[static_cast<std::size_t>(stand)] != reach || !free(back)) continue;
                        std::vector<std::int32_t> boxes = s.boxes;
                        boxes[i] = stand;
                        std::sort(boxes.begin(), boxes.end());
                        // The map is changed for this one flood and put back at once, as the
                        // state's other pulls still read it. The flood has its own marks, since
                        // new stamps in seen_ would overwrite the reach those pulls are tested
                        // against.
                        boxHere_[static_cast<std::size_t>(s.boxes[i])] = 0;
                        boxHere_[static_cast<std::size_t>(stand)] = 1;
                        const std::int32_t lowest =
                            walkArea(room_, boxHere_, back, scratchArea_, scratchSeen_, ++scratchStamp_);
                        boxHere_[static_cast<std::size_t>(stand)] = 0;
                        boxHere_[static_cast<std::size_t>(s.boxes[i])] = 1;
                        // Pulls that leave the same boxes and the character in the same area count
                        // once. Breadth first meets a position by its fewest pulls first, so later
                        // arrivals can be dropped.
                        if (!known.insert(keyOf(boxes, lowest)).second) continue;
                        next.push_back({std::move(boxes), lowest});
                    }
                }
                clearBoxes(s.boxes);
            }
            if (next.empty()) break;
            ++depth;
            deepest = next;
            layer = std::move(next);
        }
        if (deepest.empty()) return from;
        // Of the deepest positions, those with the fewest boxes still on goals.
        std::int32_t fewest = 1 << 20;
        for (const State& s : deepest)
            fewest = std::min(fewest, static_cast<std::int32_t>(s.boxes.size()) - offGoals(room_, s.boxes));
        // Pulls on from a walk's end must not put boxes back onto goals the walk had freed.
        if (from && fewest > static_cast<std::int32_t>(from->boxes.size()) - offGoals(room_, from->boxes))
            return from;
        std::vector<const State*> pick;
        for (const State& s : deepest) {
            if (static_cast<std::int32_t>(s.boxes.size()) - offGoals(room_, s.boxes) == fewest)
                pick.push_back(&s);
        }
        const State& chosen = *pick[rng_.below(static_cast<std::uint32_t>(pick.size()))];
        return PulledStart{chosen.boxes, randomCellOfArea(chosen.boxes, chosen.player),
                           depth + (from ? from->pulls : 0)};
    }

    // Returns the best-scoring position met on any walk, or nothing if no pull was made. Stepping
    // back uses up a step too, so length bounds a walk that keeps getting stuck.
    std::optional<PulledStart> randomWalks(std::int32_t walks, std::int32_t length, bool stepBack) {
        PulledStart best;
        std::int64_t bestScore = -1;
        std::vector<std::int32_t> area;
        for (std::int32_t w = 0; w < walks; ++w) {
            std::vector<std::int32_t> boxes = room_.goals;
            setBoxes(boxes);
            const std::vector<std::int32_t> cells = freeCells();
            clearBoxes(boxes);
            if (cells.empty()) return std::nullopt;
            std::int32_t player = cells[rng_.below(static_cast<std::uint32_t>(cells.size()))];
            // Keyed with a fixed player cell, so only the boxes decide whether a position is new.
            std::unordered_set<std::uint64_t> visited{keyOf(boxes, 0)};
            std::int32_t lastBox = -1;
            std::int32_t pulls = 0;
            struct Before {  // the walk before one of its pulls
                std::vector<std::int32_t> boxes;
                std::int32_t player;
                std::int32_t lastBox;
            };
            std::vector<Before> trail;
            for (std::int32_t step = 0; step < length; ++step) {
                setBoxes(boxes);
                walkArea(room_, boxHere_, player, area, seen_, ++stamp_);
                struct Pull {
                    std::size_t box;
                    std::int32_t off;
                    std::uint32_t weight;
                };
                std::vector<Pull> options;
                std::uint32_t total = 0;
                for (std::size_t i = 0; i < boxes.size(); ++i) {
                    for (const std::int32_t off : room_.offset) {
                        const std::int32_t stand = boxes[i] + off;
                        if (seen_[static_cast<std::size_t>(stand)] != stamp_ || !free(stand + off)) continue;
                        std::vector<std::int32_t> after = boxes;
                        after[i] = stand;
                        std::sort(after.begin(), after.end());
                        // Favour new positions and keeping hold of the same box, so boxes travel instead of
                        // jiggling, and boxes still on their goals, so few are left there at the start.
                        std::uint32_t weight = visited.count(keyOf(after, 0)) ? 1 : 6;
                        // A box just pulled that stands on a goal and reaches a new position
                        // weighs 6 * 3 * 4 = 72; another box off the goals reaching an old one
                        // weighs 1. No weight is zero, so every possible pull can be drawn.
                        if (boxes[i] == lastBox) weight *= 3;
                        if (room_.goal[static_cast<std::size_t>(boxes[i])]) weight *= 4;
                        options.push_back({i, off, weight});
                        total += weight;
                    }
                }
                clearBoxes(boxes);
                // Pulling walks the character backwards, often into a dead end behind the box: then the
                // walk steps back a few pulls and carries on from there instead of ending short.
                if (options.empty()) {
                    if (!stepBack || trail.empty()) break;
                    // With 10 pulls in the trail and back 3, resizing to 8 leaves the state before
                    // the eighth pull at the end; it is restored and popped, so 7 pulls remain.
                    // visited keeps the abandoned positions, which makes the walk less likely to
                    // repeat them.
                    const std::size_t back =
                        1 + rng_.below(static_cast<std::uint32_t>(std::min<std::size_t>(trail.size(), 8)));
                    trail.resize(trail.size() - back + 1);
                    boxes = std::move(trail.back().boxes);
                    player = trail.back().player;
                    lastBox = trail.back().lastBox;
                    trail.pop_back();
                    pulls = static_cast<std::int32_t>(trail.size());
                    continue;
                }
                trail.push_back({boxes, player, lastBox});
                // Each option owns a share of the total as wide as its weight. With weights 6, 18
                // and 1, a roll of 10 passes the 6, and the remaining 4 is below 18, so the second
                // option is taken.
                std::uint32_t roll = rng_.below(total);
                std::size_t k = 0;
                while (roll >= options[k].weight) roll -= options[k++].weight;
                const Pull& p = options[k];
                boxes[p.box] += p.off;
                // The box is remembered by its cell because the sort below may change its index;
                // both cells must be read before it.
                lastBox = boxes[p.box];
                player = boxes[p.box] + p.off;
                std::sort(boxes.begin(), boxes.end());
                visited.insert(keyOf(boxes, 0));
                ++pulls;
                // The best position anywhere along the walk: a walk often gathers boxes back onto goals
                // late, or shuts the character out of the boxes it left there.
                const std::int64_t score =
                    std::int64_t{offGoals(room_, boxes)} * 1000 + spread(room_, boxes) * 10 + pulls % 10;
                // One more box off the goals outweighs 99 steps of spread, and one step outweighs
                // the last digit of the pull count: 3 boxes off, spread 14 and 27 pulls score 3000
                // + 140 + 7 = 3147. Ties keep the earlier find.
                if (score > bestScore) {
                    bestScore = score;
                    best = PulledStart{boxes, player, pulls};
                }
            }
        }
        if (bestScore < 0) return std::nullopt;
        best.player = randomCellOfArea(best.boxes, best.player);
        return best;
    }

private:
    bool free(std::int32_t c) const {
        return room_.floor[static_cast<std::size_t>(c)] && !boxHere_[static_cast<std::size_t>(c)];
    }

    void setBoxes(const std::vector<std::int32_t>& boxes) {
        for (const std::int32_t b : boxes) boxHere_[static_cast<std::size_t>(b)] = 1;
    }
    void clearBoxes(const std::vector<std::int32_t>& boxes) {
        for (const std::int32_t b : boxes) boxHere_[static_cast<std::size_t>(b)] = 0;
    }

    std::vector<std::int32_t> freeCells() const {
        std::vector<std::int32_t> cells;
        for (std::size_t i = 0; i < room_.floor.size(); ++i) {
            if (room_.floor[i] && !boxHere_[i]) cells.push_back(static_cast<std::int32_t>(i));
        }
        return cells;
    }

    // XOR makes the key independent of the order of the boxes. Positions are compared by key
    // alone, so two sharing a 64-bit key would pass for one.
    std::uint64_t keyOf(const std::vector<std::int32_t>& boxes, std::int32_t player) const {
        std::uint64_t key = keys_.player(static_cast<std::size_t>(player));
        for (const std::int32_t b : boxes) key ^= keys_.box(static_cast<std::size_t>(b));
        return key;
    }

    std::int32_t randomCellOfArea(const std::vector<std::int32_t>& boxes, std::int32_t from) {
        std::vector<std::int32_t> area;
        setBoxes(boxes);
        walkArea(room_, boxHere_, from, area, seen_, ++stamp_);
        clearBoxes(boxes);
        // Sorted so that the drawn cell depends on the area and the roll, not on where the flood
        // began.
        std::sort(area.begin(), area.end());
        return area[rng_.below(static_cast<std::uint32_t>(area.size()))];
    }

    Room room_;
    Rng& rng_;
    ZobristKeys keys_;
    std::vector<std::uint8_t> boxHere_;
    std::vector<std::uint32_t> seen_;
    std::uint32_t stamp_ = 0;
    std::vector<std::uint32_t> scratchSeen_;  // for the areas of successors, leaving the current area marked
    std::uint32_t scratchStamp_ = 0;
    std::vector<std::int32_t> scratchArea_;
};

}  // namespace

std::optional<PulledStart> pullBoxesAway(const Grid& room, Rng& rng, const PullPlan& plan) {
    Puller puller(room, rng);
    if (plan.walks == 0) return puller.breadthFirst(plan.breadthFirstStates, std::nullopt);
    auto walked = puller.randomWalks(plan.walks, plan.walkLength, plan.stepBackWhenStuck);
    // The search may return the walked position unchanged, so a small state cap does not lose it.
    if (!walked || plan.breadthFirstStates == 0) return walked;
    return puller.breadthFirst(plan.breadthFirstStates, walked);
}

}  // namespace ck::levels
