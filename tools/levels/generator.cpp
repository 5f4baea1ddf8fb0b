#include "levels/generator.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <ctime>
#include <map>
#include <optional>
#include <unordered_set>

#include "game/level/map_data.hpp"
#include "game/level/stage.hpp"
#include "levels/difficulty.hpp"
#include "levels/layout.hpp"
#include "levels/parallel.hpp"
#include "levels/pool_cache.hpp"
#include "levels/reverse_play.hpp"
#include "levels/room_carver.hpp"
#include "levels/room_templates.hpp"
#include "levels/stage_pick.hpp"
#include "levels/stage_placement.hpp"
#include "levels/stage_plan.hpp"
#include "solver/solver.hpp"
#include "solver/solver_board.hpp"

namespace ck::levels {

using namespace ck::solver;

namespace {

constexpr std::size_t kBatch = 64;
constexpr std::size_t kMaxBatchesPerStage = 2;  // batches allowed per stage wanted, before giving up
constexpr int kPullAttempts = 4;

// Why a candidate was dropped, counted per part so its settings can be tuned.
enum class Drop : std::uint8_t { Room, Goals, Pulls, BoxesOnGoals, Unsolved, Short, Shrunk, Idea, Kept };
constexpr std::array<const char*, 9> kDropNames{"room",  "goals",  "pulls", "on goals", "unproven",
                                                "short", "shrunk", "idea",  "kept"};

std::vector<std::size_t> segmentCounts(std::int32_t count) {
    const std::vector<Segment>& plan = stagePlan();
    std::vector<std::size_t> counts(plan.size(), 0);
    std::size_t given = 0;
    for (std::size_t s = 0; s < plan.size(); ++s) {
        counts[s] = static_cast<std::size_t>(std::floor(plan[s].share * count + 1e-9));
        given += counts[s];
    }
    // What rounding left over goes to the earliest segments, so a tiny set still starts with the tutorial.
    for (std::size_t s = 0; given < static_cast<std::size_t>(count); s = (s + 1) % plan.size(), ++given)
        ++counts[s];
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
    SolveResult result =
        solve(board.value(), SolveOptions{.pruning = kDifficultySearch, .maxStates = maxStates});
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

// Whether the solution pushes the box that starts on `cell`: the first push from there moves it.
bool pushesFrom(const Grid& grid, const std::string& solution, std::int32_t cell) {
    std::int32_t player = 0;
    for (std::size_t i = 0; i < grid.cells.size(); ++i) {
        if (grid.cells[i] == '@' || grid.cells[i] == '+') player = static_cast<std::int32_t>(i);
    }
    for (const char c : solution) {
        const std::int32_t off = c == 'u' || c == 'U'   ? -grid.width
                                 : c == 'd' || c == 'D' ? grid.width
                                 : c == 'l' || c == 'L' ? -1
                                                        : 1;
        player += off;
        if (c >= 'A' && c <= 'Z' && player == cell) return true;
    }
    return false;
}

bool corridorGoal(const Grid& grid) {
    for (std::int32_t y = 1; y + 1 < grid.height; ++y) {
        for (std::int32_t x = 1; x + 1 < grid.width; ++x) {
            if (!isGoalChar(grid.at(x, y))) continue;
            const bool across = isFloorChar(grid.at(x - 1, y)) && isFloorChar(grid.at(x + 1, y)) &&
                                !isFloorChar(grid.at(x, y - 1)) && !isFloorChar(grid.at(x, y + 1));
            const bool along = isFloorChar(grid.at(x, y - 1)) && isFloorChar(grid.at(x, y + 1)) &&
                               !isFloorChar(grid.at(x - 1, y)) && !isFloorChar(grid.at(x + 1, y));
            if (across || along) return true;
        }
    }
    return false;
}

bool showsIdea(Idea idea, const Grid& start, const std::string& solution, const SolutionShape& shape,
               const std::vector<std::int32_t>& boxesOnGoals) {
    switch (idea) {
        case Idea::None:
        case Idea::FirstPush:
            return true;
        case Idea::Corners:
            return shape.boxLines >= 2;
        case Idea::CorridorGoal:
            return corridorGoal(start);
        case Idea::BoxOnGoal:
            return boxesOnGoals.size() == 1 && pushesFrom(start, solution, boxesOnGoals[0]);
    }
    return false;
}

std::optional<Candidate> makeCandidate(const Segment& segment, std::uint64_t seed, std::size_t segmentIndex,
                                       std::size_t index, std::uint64_t maxStates, Drop& drop) {
    Rng rng = Rng::forStream(seed, segmentIndex + 1, index);
    const auto boxSpan = static_cast<std::size_t>(segment.maxBoxes - segment.minBoxes + 1);
    const std::int32_t boxes = segment.minBoxes + static_cast<std::int32_t>(index % boxSpan);
    const RoomTemplate kind = segment.templates[(index / boxSpan) % segment.templates.size()];
    std::optional<CarvedRoom> carved;
    for (int attempt = 0; attempt < 30 && !carved; ++attempt) carved = carveTemplate(kind, rng, segment.room);
    drop = Drop::Room;
    if (!carved) return std::nullopt;
    Grid room = carved->grid;

    std::vector<std::int32_t> floor;
    std::vector<std::int32_t> goalFloor;
    for (std::size_t i = 0; i < room.cells.size(); ++i) {
        if (room.cells[i] != ' ') continue;
        floor.push_back(static_cast<std::int32_t>(i));
        if (carved->goalArea.empty() || carved->goalArea[i])
            goalFloor.push_back(static_cast<std::int32_t>(i));
    }
    drop = Drop::Goals;
    if (floor.size() < static_cast<std::size_t>(boxes * 3) ||
        goalFloor.size() < static_cast<std::size_t>(boxes))
        return std::nullopt;
    placeGoals(room, goalFloor, boxes, carved->goalArea.empty() && rng.percent(segment.clusteredGoalsPercent),
               rng);

    // Pulling is cheap beside the solve, so a room whose pulls leave too many boxes on their goals gets
    // a few more tries before it is given up.
    std::optional<PulledStart> pulled;
    std::vector<std::int32_t> onGoals;
    for (int attempt = 0; attempt < kPullAttempts; ++attempt) {
        drop = Drop::Pulls;
        pulled = pullBoxesAway(room, rng, segment.pulls);
        if (!pulled) return std::nullopt;
        onGoals.clear();
        for (const std::int32_t b : pulled->boxes) {
            if (room.cells[static_cast<std::size_t>(b)] == '.') onGoals.push_back(b);
        }
        drop = Drop::BoxesOnGoals;
        if (static_cast<std::int32_t>(onGoals.size()) <= segment.maxBoxesOnGoals) break;
    }
    if (static_cast<std::int32_t>(onGoals.size()) > segment.maxBoxesOnGoals) return std::nullopt;
    Grid grid = room;
    for (const std::int32_t b : pulled->boxes) {
        char& c = grid.cells[static_cast<std::size_t>(b)];
        c = c == '.' ? '*' : '$';
    }
    char& p = grid.cells[static_cast<std::size_t>(pulled->player)];
    p = p == '.' ? '+' : '@';

    const std::uint64_t cap = std::min(maxStates, segment.maxStates);
    drop = Drop::Unsolved;
    auto solved = solveRows(grid.rows(), cap);
    if (!solved) return std::nullopt;
    drop = Drop::Short;
    if (solved->moves < segment.minMoves) return std::nullopt;
    drop = Drop::Shrunk;

    // Teaching stages lose what their solution does not touch, keeping a one-cell margin along the
    // character's path so the room is not a bare corridor.
    if (segment.compact) {
        const std::vector<std::uint8_t> touched = cellsTouchedBy(grid, solved->solution);
        std::vector<std::uint8_t> keep(touched.size(), 0);
        for (std::size_t i = 0; i < touched.size(); ++i) {
            if (touched[i]) keep[i] = 1;
            if (!(touched[i] & kCharacterTouched)) continue;
            for (const std::int32_t off : {-grid.width, grid.width, -1, 1}) {
                keep[static_cast<std::size_t>(static_cast<std::int32_t>(i) + off)] = 1;
            }
        }
        if (wallOff(grid, keep)) solved = solveRows(grid.rows(), cap);
        if (!solved) return std::nullopt;
    }
    // Floor no play can be shown to reach would be dead decoration: it becomes wall. Removing options
    // cannot shorten the optimum and the solution found does not use them, so it stays optimal. A new
    // solution may reach less than the old one, so this repeats until nothing changes.
    bool settled = false;
    for (int round = 0; round < 8 && !settled; ++round) {
        settled = !wallOff(grid, cellsUsedBy(grid, solved->solution));
        if (!settled) solved = solveRows(grid.rows(), cap);
        if (!solved) return std::nullopt;
    }
    if (!settled) return std::nullopt;

    Candidate candidate;
    candidate.index = index;
    candidate.stage.rows = finishRows(grid);
    // Walling off unused floor can cut off boxes that start on their goals and never move: an
    // island the player cannot reach, which only pads the box count.
    if (!floorConnected(Grid(candidate.stage.rows))) return std::nullopt;
    const auto stage = stageOf(candidate.stage.rows);
    if (!stage || screenFitProblem(candidate.stage.rows)) return std::nullopt;
    const auto shape = shapeOf(*stage, solved->solution);
    if (!shape) return std::nullopt;
    drop = Drop::Idea;
    if (!showsIdea(segment.idea, grid, solved->solution, shape.value(), onGoals)) return std::nullopt;
    drop = Drop::Kept;
    candidate.stage.solution = solved->solution;
    candidate.stage.boxes = boxes;
    candidate.stage.moves = shape.value().moves;
    candidate.stage.pushes = shape.value().pushes;
    candidate.stage.searchEffort = solved->expanded;
    candidate.stage.difficulty = difficultyOf(shape.value(), stage->box.size(), solved->expanded);
    candidate.stage.roomTemplate = std::string(templateName(kind));
    markCandidate(candidate);
    return candidate;
}

std::string dropCounts(const std::array<std::size_t, kDropNames.size()>& drops) {
    std::string text = " (";
    for (std::size_t d = 0; d < drops.size(); ++d)
        text += (d ? ", " : "") + std::string(kDropNames[d]) + " " + std::to_string(drops[d]);
    return text + ")";
}

}  // namespace

Result<std::vector<GeneratedStage>> generateStages(const GenerateOptions& options) {
    if (options.count <= 0) return Error{"the stage count must be positive"};
    const std::vector<Segment>& plan = stagePlan();
    const std::vector<std::size_t> counts = segmentCounts(options.count);
    const auto report = [&](const std::string& line) {
        if (options.progress) options.progress(line);
    };
    const auto active = [&](std::size_t s) {
        return counts[s] > 0 && (options.onlyPart == 0 || options.onlyPart == s + 1);
    };

    // Every part's pool is drawn before any stage is placed, so the target curve can run through all
    // of them.
    struct PartRun {
        std::size_t batches = 0;
        std::size_t maxBatches = 0;
        std::array<std::size_t, kDropNames.size()> drops{};
        std::string cacheKey;
        double cpuSeconds = 0;  // of this run's drawing, every thread's together
    };
    std::vector<PartPool> parts(plan.size());
    std::vector<PartRun> runs(plan.size());
    if (!options.poolCache.empty()) {
        std::error_code ec;
        std::filesystem::create_directories(options.poolCache, ec);
        if (ec)
            return Error{"cannot create the pool cache " + options.poolCache.string() + ": " + ec.message()};
    }
    std::unordered_set<std::string> keys;
    // Only a pool's first drawing is kept in the cache: the target curve is drawn through the pools
    // as they stand before any grows, so a pool grown while placing, read back, would move the curve.
    const auto draw = [&](std::size_t s, std::size_t wanted, bool keep) {
        PartRun& run = runs[s];
        std::vector<Candidate>& pool = parts[s].pool;
        for (; pool.size() < wanted && run.batches < run.maxBatches; ++run.batches) {
            const std::clock_t started = std::clock();
            std::vector<std::optional<Candidate>> results(kBatch);
            std::vector<Drop> why(kBatch, Drop::Kept);
            parallelFor(kBatch, options.threads, [&](std::size_t i) {
                results[i] = makeCandidate(plan[s], options.seed, s, run.batches * kBatch + i,
                                           options.maxStates, why[i]);
            });
            run.cpuSeconds += static_cast<double>(std::clock() - started) / CLOCKS_PER_SEC;
            for (const Drop d : why) ++run.drops[static_cast<std::size_t>(d)];
            for (auto& r : results) {
                if (r && keys.insert(r->key).second) pool.push_back(std::move(*r));
            }
            report("part " + std::to_string(s + 1) + " of " + std::to_string(plan.size()) + " (" +
                   std::to_string(plan[s].minBoxes) + "-" + std::to_string(plan[s].maxBoxes) +
                   " boxes): " + std::to_string(pool.size()) + "/" + std::to_string(wanted) + " usable of " +
                   std::to_string((run.batches + 1) * kBatch) + dropCounts(run.drops) + ", " +
                   std::to_string(static_cast<long>(run.cpuSeconds)) + " CPU-s");
        }
        std::stable_sort(pool.begin(), pool.end(), [](const Candidate& a, const Candidate& b) {
            return a.stage.difficulty < b.stage.difficulty;
        });
        if (!keep || options.poolCache.empty()) return;
        const DrawnPool drawn{pool, run.batches, {run.drops.begin(), run.drops.end()}};
        const Status saved = writePool(poolFile(options.poolCache, s), run.cacheKey, drawn);
        if (!saved) report("pool cache: " + saved.error());
    };
    // A cached pool goes on where its first drawing stopped, so it holds what drawing it here gives.
    const auto load = [&](std::size_t s) {
        PartRun& run = runs[s];
        run.cacheKey = poolKey(options.seed, options.maxStates, options.onlyPart, counts, s);
        auto drawn = readPool(poolFile(options.poolCache, s), run.cacheKey);
        if (!drawn) return;
        for (const Candidate& c : drawn->pool) keys.insert(c.key);
        parts[s].pool = std::move(drawn->pool);
        run.batches = drawn->batches;
        for (std::size_t d = 0; d < run.drops.size() && d < drawn->drops.size(); ++d)
            run.drops[d] = drawn->drops[d];
        report("part " + std::to_string(s + 1) + ": " + std::to_string(parts[s].pool.size()) +
               " candidates from the pool cache");
    };
    std::size_t total = 0;
    for (std::size_t s = 0; s < plan.size(); ++s) {
        if (!active(s)) continue;
        parts[s].first = total;
        parts[s].count = counts[s];
        parts[s].straightAllowed = plan[s].straightLineAllowed;
        parts[s].curveQuantile = plan[s].curveQuantile;
        runs[s].maxBatches = std::max<std::size_t>(4, counts[s] * kMaxBatchesPerStage);
        total += counts[s];
        if (!options.poolCache.empty()) load(s);
        draw(s, static_cast<std::size_t>(std::ceil(plan[s].poolFactor * static_cast<double>(counts[s]))),
             true);
    }
    const std::vector<double> targets = targetCurve(parts, total);
    // A small step, as each candidate of a late part costs many searches and placing is tried again at once.
    const auto grow = [&](std::size_t s) {
        const std::size_t before = parts[s].pool.size();
        draw(s, before + std::max<std::size_t>(1, parts[s].count / 8), false);
        return parts[s].pool.size() > before;
    };
    const auto placed = placeParts(parts, targets, grow, report);
    if (!placed) return Error{placed.error()};
    std::vector<GeneratedStage> stages;
    for (const Candidate* c : placed.value()) stages.push_back(c->stage);
    return stages;
}

}  // namespace ck::levels
