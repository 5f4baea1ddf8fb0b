#include "levels/generator.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <unordered_set>

#include "game/level/map_data.hpp"
#include "game/level/stage.hpp"
#include "levels/difficulty.hpp"
#include "levels/layout.hpp"
#include "levels/parallel.hpp"
#include "levels/reverse_play.hpp"
#include "levels/room_carver.hpp"
#include "solver/solver.hpp"
#include "solver/solver_board.hpp"

namespace ck::levels {

using namespace ck::solver;

namespace {

struct Tier {
    std::int32_t boxes;
    double share;  // of all stages
    RoomShape room;
    PullPlan pulls;
    std::int32_t minMoves;
    std::int32_t maxBoxesOnGoals;         // at the start
    std::uint32_t clusteredGoalsPercent;  // goals side by side make boxes queue up: harder stages
    bool compact;  // shrink the room to what the solution uses: teaching stages without distractions
};

// Rooms grow with the box count, from about 5x5 to about 9x8 inside the walls. Reverse play is
// breadth-first everywhere: it finds positions that need the most pushes, where random pulls mostly
// leave boxes next to their goals.
constexpr std::array<Tier, 6> kTiers{{
    {1, 0.06, {4, 6, 4, 6, 8, 22, 1}, {5000, 0, 0}, 3, 0, 40, true},
    {2, 0.14, {5, 7, 5, 7, 12, 30, 1}, {40000, 0, 0}, 8, 0, 50, false},
    {3, 0.20, {5, 7, 6, 8, 16, 36, 1}, {100000, 0, 0}, 14, 0, 60, false},
    {4, 0.22, {6, 8, 6, 9, 20, 42, 1}, {150000, 0, 0}, 22, 0, 60, false},
    {5, 0.20, {7, 9, 7, 9, 24, 48, 0}, {200000, 0, 0}, 30, 1, 70, false},
    {6, 0.18, {7, 9, 7, 10, 28, 54, 0}, {200000, 0, 0}, 38, 1, 70, false},
}};

// Enough candidates per stage that quantiles have material to pick from, also once a tier skips its
// easiest part (see firstRank).
constexpr std::size_t kPoolFactor = 4;
constexpr double kSpareFactor = 1.5;
constexpr double kTierOverlap = 0.85;
constexpr std::size_t kBatch = 64;
constexpr std::size_t kMaxBatchesPerStage = 2;  // batches allowed per stage wanted, before giving up
// The first stages teach; from here on a solution must involve more than one straight line.
constexpr std::size_t kStraightLineStages = 20;

struct Candidate {
    std::size_t index = 0;  // within its tier, for a stable order
    GeneratedStage stage;
    std::string key;
    bool straightLine = false;
};

std::vector<std::size_t> tierCounts(std::int32_t count) {
    std::vector<std::size_t> counts(kTiers.size(), 0);
    std::size_t given = 0;
    for (std::size_t t = 0; t < kTiers.size(); ++t) {
        counts[t] = static_cast<std::size_t>(std::floor(kTiers[t].share * count));
        given += counts[t];
    }
    // What rounding left over goes to the earliest tiers, so a tiny set still starts with one box.
    for (std::size_t t = 0; given < static_cast<std::size_t>(count); t = (t + 1) % kTiers.size(), ++given)
        ++counts[t];
    return counts;
}

std::optional<Stage> stageOf(const std::vector<std::string>& rows) {
    MapData data{rows, ""};
    auto stage = buildStage(data);
    if (!stage) return std::nullopt;
    return std::move(stage).value();
}

std::optional<SolveResult> solveRows(const std::vector<std::string>& rows, std::uint64_t maxStates) {
    const auto stage = stageOf(rows);
    if (!stage) return std::nullopt;
    const auto board = solverBoardOf(*stage);
    if (!board) return std::nullopt;
    SolveResult result = solve(board.value(), SolveOptions{.maxStates = maxStates});
    if (result.status != SolveStatus::Solved) return std::nullopt;
    return result;
}

// Clustered goals grow breadth-first from a random floor cell, in a random neighbour order.
void placeGoals(Grid& room, std::vector<std::int32_t>& floor, std::int32_t count, bool clustered, Rng& rng) {
    if (!clustered) {
        for (std::int32_t g = 0; g < count; ++g) {
            const auto gi = static_cast<std::size_t>(g);
            const std::size_t pick = gi + rng.below(static_cast<std::uint32_t>(floor.size() - gi));
            std::swap(floor[gi], floor[pick]);
            room.cells[static_cast<std::size_t>(floor[gi])] = '.';
        }
        return;
    }
    const std::array<std::int32_t, 4> offsets{-room.width, room.width, -1, 1};
    std::vector<std::int32_t> queue{floor[rng.below(static_cast<std::uint32_t>(floor.size()))]};
    std::vector<std::uint8_t> queued(room.cells.size(), 0);
    queued[static_cast<std::size_t>(queue[0])] = 1;
    std::int32_t placed = 0;
    for (std::size_t head = 0; head < queue.size() && placed < count; ++head) {
        room.cells[static_cast<std::size_t>(queue[head])] = '.';
        ++placed;
        const std::uint32_t first = rng.below(4);
        for (std::uint32_t k = 0; k < 4; ++k) {
            const std::int32_t n = queue[head] + offsets[(first + k) % 4];
            if (!queued[static_cast<std::size_t>(n)] && room.cells[static_cast<std::size_t>(n)] == ' ') {
                queued[static_cast<std::size_t>(n)] = 1;
                queue.push_back(n);
            }
        }
    }
}

// Floor cells outside `keep` become walls; tells whether any did.
bool wallOff(Grid& grid, const std::vector<std::uint8_t>& keep) {
    bool changed = false;
    for (std::size_t i = 0; i < grid.cells.size(); ++i) {
        if (grid.cells[i] == ' ' && !keep[i]) {
            grid.cells[i] = '#';
            changed = true;
        }
    }
    return changed;
}

std::optional<Candidate> makeCandidate(const Tier& tier, std::uint64_t seed, std::size_t tierIndex,
                                       std::size_t index, std::uint64_t maxStates) {
    Rng rng = Rng::forStream(seed, tierIndex + 1, index);
    std::optional<Grid> room;
    for (int attempt = 0; attempt < 30 && !room; ++attempt) room = carveRoom(rng, tier.room);
    if (!room) return std::nullopt;

    std::vector<std::int32_t> floor;
    for (std::size_t i = 0; i < room->cells.size(); ++i) {
        if (room->cells[i] == ' ') floor.push_back(static_cast<std::int32_t>(i));
    }
    if (floor.size() < static_cast<std::size_t>(tier.boxes * 3)) return std::nullopt;
    placeGoals(*room, floor, tier.boxes, rng.percent(tier.clusteredGoalsPercent), rng);

    const auto pulled = pullBoxesAway(*room, rng, tier.pulls);
    if (!pulled) return std::nullopt;
    Grid grid = *room;
    std::int32_t onGoals = 0;
    for (const std::int32_t b : pulled->boxes) {
        char& c = grid.cells[static_cast<std::size_t>(b)];
        onGoals += c == '.' ? 1 : 0;
        c = c == '.' ? '*' : '$';
    }
    if (onGoals > tier.maxBoxesOnGoals) return std::nullopt;
    char& p = grid.cells[static_cast<std::size_t>(pulled->player)];
    p = p == '.' ? '+' : '@';

    auto solved = solveRows(grid.rows(), maxStates);
    if (!solved || solved->moves < tier.minMoves) return std::nullopt;

    // Teaching stages lose what their solution does not touch, keeping a one-cell margin along the
    // character's path so the room is not a bare corridor.
    if (tier.compact) {
        const std::vector<std::uint8_t> touched = cellsTouchedBy(grid, solved->solution);
        std::vector<std::uint8_t> keep(touched.size(), 0);
        for (std::size_t i = 0; i < touched.size(); ++i) {
            if (touched[i]) keep[i] = 1;
            if (!(touched[i] & kCharacterTouched)) continue;
            for (const std::int32_t off : {-grid.width, grid.width, -1, 1}) {
                keep[static_cast<std::size_t>(static_cast<std::int32_t>(i) + off)] = 1;
            }
        }
        if (wallOff(grid, keep)) solved = solveRows(grid.rows(), maxStates);
        if (!solved) return std::nullopt;
    }
    // Floor no play can be shown to reach would be dead decoration: it becomes wall. Removing options
    // cannot shorten the optimum and the solution found does not use them, so it stays optimal. A new
    // solution may reach less than the old one, so this repeats until nothing changes.
    bool settled = false;
    for (int round = 0; round < 8 && !settled; ++round) {
        settled = !wallOff(grid, cellsUsedBy(grid, solved->solution));
        if (!settled) solved = solveRows(grid.rows(), maxStates);
        if (!solved) return std::nullopt;
    }
    if (!settled) return std::nullopt;

    Candidate candidate;
    candidate.index = index;
    candidate.stage.rows = finishRows(grid);
    const auto stage = stageOf(candidate.stage.rows);
    if (!stage || screenFitProblem(candidate.stage.rows, stage->sizeCaro)) return std::nullopt;
    const auto shape = shapeOf(*stage, solved->solution);
    if (!shape) return std::nullopt;
    candidate.stage.solution = solved->solution;
    candidate.stage.boxes = tier.boxes;
    candidate.stage.moves = shape.value().moves;
    candidate.stage.pushes = shape.value().pushes;
    candidate.stage.searchEffort = solved->expanded;
    candidate.stage.difficulty = difficultyOf(shape.value(), stage->box.size(), solved->expanded);
    candidate.key = canonicalKey(candidate.stage.rows);
    candidate.straightLine = isStraightLine(solved->solution);
    return candidate;
}

// Evenly spaced quantiles of the sorted pool, from rank `lowest` up to the hardest. A straight-line
// solution is only allowed while the stage number is below kStraightLineStages; otherwise the nearest
// unused stage by rank takes its place.
std::vector<const Candidate*> pickQuantiles(const std::vector<Candidate>& pool, std::size_t lowest,
                                            std::size_t count, std::size_t firstStage) {
    std::vector<const Candidate*> picked;
    std::vector<std::uint8_t> taken(pool.size(), 0);
    const double span = static_cast<double>(pool.size() - 1 - lowest);
    for (std::size_t j = 0; j < count; ++j) {
        const double at = static_cast<double>(lowest) +
                          (count == 1 ? 0.0 : static_cast<double>(j) * span / static_cast<double>(count - 1));
        const auto rank = static_cast<std::size_t>(std::llround(at));
        const bool straightAllowed = firstStage + j < kStraightLineStages;
        std::optional<std::size_t> chosen;
        for (std::size_t distance = 0; distance < pool.size() && !chosen; ++distance) {
            for (const std::int64_t r :
                 {static_cast<std::int64_t>(rank) + static_cast<std::int64_t>(distance),
                  static_cast<std::int64_t>(rank) - static_cast<std::int64_t>(distance)}) {
                if (r < 0 || r >= static_cast<std::int64_t>(pool.size())) continue;
                const auto u = static_cast<std::size_t>(r);
                if (taken[u] || (pool[u].straightLine && !straightAllowed)) continue;
                chosen = u;
                break;
            }
        }
        if (!chosen) break;
        taken[*chosen] = 1;
        picked.push_back(&pool[*chosen]);
    }
    std::stable_sort(picked.begin(), picked.end(), [](const Candidate* a, const Candidate* b) {
        return a->stage.difficulty < b->stage.difficulty;
    });
    return picked;
}

// Where a tier starts in its sorted pool: a little below the difficulty the tier before ended on, so
// the curve keeps rising across a change of box count instead of starting over. Never so high that
// fewer than kSpareFactor candidates per stage remain to pick from.
std::size_t firstRank(const std::vector<Candidate>& pool, std::size_t count, double previousEnd) {
    const double from = kTierOverlap * previousEnd;
    std::size_t rank = 0;
    while (rank < pool.size() && pool[rank].stage.difficulty < from) ++rank;
    const auto spare = static_cast<std::size_t>(std::ceil(kSpareFactor * static_cast<double>(count)));
    return pool.size() >= spare ? std::min(rank, pool.size() - spare) : 0;
}

}  // namespace

Result<std::vector<GeneratedStage>> generateStages(const GenerateOptions& options) {
    if (options.count <= 0) return Error{"the stage count must be positive"};
    const std::vector<std::size_t> counts = tierCounts(options.count);
    const auto report = [&](const std::string& line) {
        if (options.progress) options.progress(line);
    };

    std::vector<GeneratedStage> stages;
    std::unordered_set<std::string> keys;
    for (std::size_t t = 0; t < kTiers.size(); ++t) {
        if (counts[t] == 0) continue;
        const Tier& tier = kTiers[t];
        std::vector<Candidate> pool;
        const std::size_t wanted = counts[t] * kPoolFactor;
        const std::size_t maxBatches = std::max<std::size_t>(4, counts[t] * kMaxBatchesPerStage);
        std::size_t made = 0;
        for (std::size_t batch = 0; pool.size() < wanted && batch < maxBatches; ++batch) {
            std::vector<std::optional<Candidate>> results(kBatch);
            parallelFor(kBatch, options.threads, [&](std::size_t i) {
                results[i] = makeCandidate(tier, options.seed, t, batch * kBatch + i, options.maxStates);
            });
            made += kBatch;
            for (auto& r : results) {
                if (r && keys.insert(r->key).second) pool.push_back(std::move(*r));
            }
            report("tier " + std::to_string(t + 1) + " (" + std::to_string(tier.boxes) +
                   " boxes): " + std::to_string(pool.size()) + "/" + std::to_string(wanted) + " usable of " +
                   std::to_string(made));
        }
        if (pool.size() < counts[t]) {
            return Error{"tier " + std::to_string(t + 1) + " gave only " + std::to_string(pool.size()) +
                         " usable stages of " + std::to_string(counts[t]) + " wanted"};
        }
        std::stable_sort(pool.begin(), pool.end(), [](const Candidate& a, const Candidate& b) {
            return a.stage.difficulty < b.stage.difficulty;
        });
        const double previousEnd = stages.empty() ? 0.0 : stages.back().difficulty;
        const auto picked =
            pickQuantiles(pool, firstRank(pool, counts[t], previousEnd), counts[t], stages.size());
        if (picked.size() < counts[t])
            return Error{"tier " + std::to_string(t + 1) + " has too few stages to pick from"};
        for (const Candidate* c : picked) stages.push_back(c->stage);
    }
    return stages;
}

}  // namespace ck::levels
