#include "solver/solver.hpp"

#include <algorithm>
#include <cstring>
#include <limits>
#include <optional>
#include <span>
#include <stop_token>
#include <string_view>
#include <system_error>
#include <thread>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/assert.hpp"
#include "solver/assignment.hpp"
#include "solver/box_cluster_deadlocks.hpp"
#include "solver/box_packing.hpp"
#include "solver/corrals.hpp"
#include "solver/frozen_boxes.hpp"
#include "solver/frozen_goals.hpp"
#include "solver/open_list.hpp"
#include "solver/record_store.hpp"
#include "solver/search_budget.hpp"
#include "solver/side_distances.hpp"
#include "solver/zobrist.hpp"

namespace ck::solver {

namespace {

constexpr std::uint32_t kNone = std::numeric_limits<std::uint32_t>::max();
constexpr std::uint8_t kTerminal = 1;
constexpr std::uint8_t kClosed = 2;
constexpr std::uint32_t kMaxG = (1u << 28) - 1;
constexpr std::uint32_t kMaxH = 0xFFFF;
// A table slot is a node id + 1 in its low bits and a few bits of the position's hash above them.
constexpr std::uint32_t kIdBits = 27;
constexpr std::uint32_t kIdMask = (1u << kIdBits) - 1;
constexpr std::size_t kMaxNodes = kIdMask - 1;
constexpr std::int32_t kInfinite = kNoAssignment;
// How much more the any-solution search trusts the lower bound than the cost so far. With the corrals
// and the known plays, 4 stores two to five times fewer positions than 3 in play on the shipped stages
// and on the stress set, for answers 0.4-4.5 % longer; 2 stores four times as many as 3, 5 and 6
// hardly fewer than 4 for answers longer again.
constexpr std::uint32_t kAnyWeight = 4;
constexpr std::ptrdiff_t kMaxClusterFloor = 1024;

// A stored position: three words, then its boxes packed, byte-aligned (read and written through
// memcpy, which is a plain load or store where the machine allows unaligned ones). The position's hash
// is not kept, it is worked out again from the boxes when the table grows.
//   word 0: the parent; word 1: the moves so far, the push's direction and the flags;
//   word 2: the lower bound (saturated, which keeps it a lower bound) and the player, who after a push
//   stands where the pushed box stood.
constexpr std::size_t kHeaderBytes = 12;

class NodeRef {
public:
    explicit NodeRef(std::uint8_t* bytes) noexcept : b_(bytes) {}

    [[nodiscard]] std::uint32_t parent() const noexcept { return word(0); }
    [[nodiscard]] std::uint32_t g() const noexcept { return word(1) & kMaxG; }
    [[nodiscard]] std::uint8_t dir() const noexcept { return static_cast<std::uint8_t>((word(1) >> 28) & 3); }
    [[nodiscard]] std::uint8_t flags() const noexcept { return static_cast<std::uint8_t>(word(1) >> 30); }
    [[nodiscard]] bool terminal() const noexcept { return (flags() & kTerminal) != 0; }
    [[nodiscard]] bool closed() const noexcept { return (flags() & kClosed) != 0; }
    [[nodiscard]] std::uint32_t h() const noexcept { return word(2) & kMaxH; }
    [[nodiscard]] Cell player() const noexcept { return static_cast<Cell>(word(2) >> 16); }
    [[nodiscard]] const std::uint8_t* boxes() const noexcept { return b_ + kHeaderBytes; }

    static void write(std::uint8_t* bytes, std::uint32_t parent, std::uint32_t g, std::uint8_t dir,
                      std::uint8_t flags, std::uint32_t h, Cell player) noexcept {
        const std::uint32_t words[3] = {parent, g | std::uint32_t{dir} << 28 | std::uint32_t{flags} << 30,
                                        std::min(h, kMaxH) | std::uint32_t{player} << 16};
        std::memcpy(bytes, words, kHeaderBytes);
    }
    // A shorter way here: open again, by another push.
    void reopen(std::uint32_t parent, std::uint32_t g, std::uint8_t dir) noexcept {
        write(b_, parent, g, dir, static_cast<std::uint8_t>(flags() & ~kClosed), h(), player());
    }
    void close() noexcept { setWord(1, word(1) | std::uint32_t{kClosed} << 30); }

private:
    [[nodiscard]] std::uint32_t word(std::size_t i) const noexcept {
        std::uint32_t w;
        std::memcpy(&w, b_ + 4 * i, 4);
        return w;
    }
    void setWord(std::size_t i, std::uint32_t w) noexcept { std::memcpy(b_ + 4 * i, &w, 4); }

    std::uint8_t* b_;
};

class Search {
public:
    Search(const SolverBoard& board, const SolveOptions& options)
        : board_(board),
          options_(options),
          weight_(options.mode == SolveMode::Any ? kAnyWeight : 1),
          budget_(options.stop, options.maxTime),
          keys_(board.cellCount()),
          frozen_(board),
          packing_(board),
          sides_(board),
          playerSides_(options.pruning.playerSides && sides_.available()),
          frozenGoals_(board),
          frozenGoalsOn_(board.boxes.size() == board.goals.size() && options.pruning.frozenBoxes &&
                         options.pruning.frozenGoals),
          boxCount_(board.boxes.size()),
          // Extra boxes may rest anywhere, dead squares and frozen ones included.
          deadSquares_(board.boxes.size() == board.goals.size() && options.pruning.deadSquares),
          frozenBoxes_(board.boxes.size() == board.goals.size() && options.pruning.frozenBoxes),
          // Each group's tiny search walks the floor many times over: not on the huge boards.
          clusters_(board.boxes.size() == board.goals.size() && options.pruning.boxClusters &&
                            std::count(board.floor.begin(), board.floor.end(), 1) <= kMaxClusterFloor
                        ? std::make_optional<BoxClusterDeadlocks>(board)
                        : std::nullopt),
          // Pushes of a corral's fence alone keep the fewest pushes but not the fewest moves.
          corrals_(board.boxes.size() == board.goals.size() && options.pruning.corrals &&
                           options.mode == SolveMode::Any
                       ? std::make_optional<Corrals>(board)
                       : std::nullopt),
          nodes_(kHeaderBytes + packing_.bytes()),
          record_(kHeaderBytes + packing_.bytes(), 0),
          boxHere_(board.cellCount(), 0),
          walkable_(board.floor),
          reachStamp_(board.cellCount(), 0),
          dist_(board.cellCount(), 0),
          walkSeen_(board.cellCount(), 0),
          walkDist_(board.cellCount(), 0),
          cost_(board.goals.size() * board.boxes.size()),
          scratch_(board.boxes.size()),
          current_(board.boxes.size()),
          rehashed_(board.boxes.size()),
          boxSides_(board.boxes.size()),
          isFrozenGoal_(board.boxes.size()) {
        queue_.reserve(board.cellCount());
        matchCache_.assign(std::size_t{1} << 12, MatchEntry{0, -1});
        indexKnownPlays();
    }

    SolveResult run() {
        SolveResult result;
        if (board_.goals.empty() || board_.goals.size() > boxCount_)
            return result;  // the stage can never end

        const std::uint64_t boxHash = startBoxHash();
        const std::int32_t h0 = startBound();
        if (budget_.exhausted()) {
            result.status = SolveStatus::GaveUp;
            result.elapsed = budget_.elapsed();
            return result;
        }
        if (h0 >= kInfinite || (options_.belowMoves > 0 && h0 >= options_.belowMoves)) return result;
        packing_.pack(board_.boxes, packedRecord());
        const std::uint32_t start = addNode(kNone, 0, 0, 0, static_cast<std::uint32_t>(h0), board_.player);
        insertIntoTable(start, boxHash ^ keys_.player(board_.player));
        pushOpen(start);

        for (;;) {
            if (budget_.spend(1)) {
                result.status = SolveStatus::GaveUp;
                break;
            }
            const std::uint32_t id = popOpen();
            if (id == kNone) break;
            if (node(id).terminal()) {
                finishAt(id, result);
                break;
            }
            node(id).close();
            ++expanded_;
            const std::uint32_t found = expand(id);
            if (knownPlayAt_ != kNoPlay) {
                finishAlongKnownPlay(id, result);
                break;
            }
            if (found != kNone) {
                finishAt(found, result);
                break;
            }
            // Children left out by a stop in the middle of an expansion, or by moves past what a node
            // can count, prove nothing.
            if (nodes_.size() > std::min<std::uint64_t>(options_.maxStates, kMaxNodes - 4 * boxCount_) ||
                bytesAfterNextExpansion() > options_.maxBytes || budget_.exhausted() || tooLong_) {
                result.status = SolveStatus::GaveUp;
                break;
            }
        }
        result.states = nodes_.size();
        result.expanded = expanded_;
        result.elapsed = budget_.elapsed();
        result.storeBytes = bytesInUse();
        return result;
    }

    // The lower bound at the board's own position; kInfinite when it can never end.
    std::int32_t startBound() {
        if (board_.goals.empty() || board_.goals.size() > boxCount_) return kInfinite;
        for (const Cell b : board_.boxes) placeBox(b);
        const std::int32_t h0 = lowerBound(board_.boxes, startBoxHash(), board_.player, false);
        for (const Cell b : board_.boxes) liftBox(b);
        return h0;
    }

private:
    [[nodiscard]] std::uint64_t startBoxHash() const {
        std::uint64_t boxHash = 0;
        for (const Cell b : board_.boxes) boxHash ^= keys_.box(b);
        return boxHash;
    }

    // What the stored positions hold on to, spare capacity included: a position of many boxes costs
    // far more than one of a few, so a state cap alone does not bound the memory.
    [[nodiscard]] std::uint64_t bytesInUse() const noexcept {
        return nodes_.bytes() + table_.capacity() * sizeof(std::uint32_t) + open_.bytes() +
               (clusters_ ? clusters_->bytes() : 0);
    }

    // The most the next expansion can bring: a chunk more of nodes, a block more of the open list and,
    // when the table has to grow, what the larger one adds (the old one is let go first).
    [[nodiscard]] std::uint64_t bytesAfterNextExpansion() const noexcept {
        const std::size_t children = 4 * boxCount_;
        std::uint64_t bytes = bytesInUse() + nodes_.chunkBytes() + OpenList::blockBytes();
        if (tableFullAt(nodes_.size() + children + 1))
            bytes += (grownSize() - table_.size()) * sizeof(std::uint32_t);
        return bytes;
    }

    struct MatchEntry {
        std::uint64_t key;
        std::int32_t value;
    };
    struct MovedBox {
        std::size_t index;  // in current_
        Cell to;
    };
    struct MatchingBase {
        bool tried = true;  // for the position being expanded
        bool usable = false;
        Cell player = 0;
        std::vector<std::uint8_t> sides;    // per box of current_
        std::vector<Cell> frozen;           // its boxes frozen on goals
        std::vector<std::int32_t> cost;     // goal-major, the boxes of current_ as columns
        std::vector<std::int32_t> changed;  // the cost with one column changed
    };

    [[nodiscard]] NodeRef node(std::uint32_t id) noexcept { return NodeRef(nodes_.at(id)); }

    std::uint8_t* packedRecord() noexcept { return record_.data() + kHeaderBytes; }

    // Stores the packed boxes in packedRecord() with this header.
    std::uint32_t addNode(std::uint32_t parent, std::uint32_t g, std::uint8_t dir, std::uint8_t flags,
                          std::uint32_t h, Cell player) {
        NodeRef::write(record_.data(), parent, g, dir, flags, h, player);
        nodes_.push(record_.data());
        return static_cast<std::uint32_t>(nodes_.size() - 1);
    }

    std::uint64_t hashOf(std::uint32_t id) {
        NodeRef n = node(id);
        packing_.unpack(n.boxes(), rehashed_.data());
        std::uint64_t hash = keys_.player(n.player()) ^ (n.terminal() ? keys_.terminal() : 0);
        for (const Cell b : rehashed_) hash ^= keys_.box(b);
        return hash;
    }

    // Open addressing with linear probing, at most four fifths full, a slot of 4 bytes: the node id + 1
    // (0 is empty) and 5 low bits of the position's hash, so a probe touches a node for about one in 32
    // foreign slots and a long probe run costs a cache line or two. The hash's high bits place the slot.
    // Growing works each hash out again from its node, so it doubles: growing by half held a position
    // in fewer bytes but took a fifth more time on solver_bench's hard stage.
    [[nodiscard]] bool tableFullAt(std::size_t entries) const noexcept {
        return entries * 5 > table_.size() * 4;
    }
    [[nodiscard]] std::size_t grownSize() const noexcept {
        return std::max<std::size_t>(1024, table_.size() * 2);
    }

    static std::uint32_t tagOf(std::uint64_t hash) noexcept {
        return static_cast<std::uint32_t>(hash & 31) << kIdBits;
    }
    [[nodiscard]] std::size_t homeOf(std::uint64_t hash) const noexcept {
        return static_cast<std::size_t>(((hash >> 32) * table_.size()) >> 32);  // fewer than 2^32 slots
    }

    // The slot holding this position, or the empty slot where it belongs. `packed` is its boxes.
    std::uint32_t* findSlot(std::uint64_t hash, const std::uint8_t* packed, Cell player, bool terminal) {
        const std::uint32_t tag = tagOf(hash);
        for (std::size_t i = homeOf(hash);; i = i + 1 == table_.size() ? 0 : i + 1) {
            std::uint32_t& slot = table_[i];
            if (slot == 0) return &slot;
            if ((slot & ~kIdMask) != tag) continue;
            NodeRef n = node((slot & kIdMask) - 1);
            if (n.player() == player && n.terminal() == terminal &&
                std::memcmp(n.boxes(), packed, packing_.bytes()) == 0) {
                return &slot;
            }
        }
    }

    void insertIntoTable(std::uint32_t id, std::uint64_t hash) {
        if (tableFullAt(nodes_.size())) {
            // Walking the nodes in their order reads them one after another, not at random.
            const std::size_t size = grownSize();
            std::vector<std::uint32_t>().swap(table_);
            table_.assign(size, 0);
            for (std::uint32_t n = 0; n < nodes_.size(); ++n) {
                const std::uint64_t h = n == id ? hash : hashOf(n);
                std::size_t i = homeOf(h);
                while (table_[i] != 0) i = i + 1 == size ? 0 : i + 1;
                table_[i] = tagOf(h) | (n + 1);
            }
            return;
        }
        NodeRef n = node(id);
        *findSlot(hash, n.boxes(), n.player(), n.terminal()) = tagOf(hash) | (id + 1);
    }

    void pushOpen(std::uint32_t id) {
        const std::size_t f = priority(node(id));
        open_.push(f, id);
        lowestF_ = std::min(lowestF_, f);
    }

    [[nodiscard]] std::size_t priority(NodeRef n) const noexcept {
        return n.g() + static_cast<std::size_t>(weight_) * n.h();
    }

    // Lowest priority first; within it the newest entry, which tends to be the deepest.
    std::uint32_t popOpen() {
        for (; lowestF_ < open_.priorities(); ++lowestF_) {
            std::uint32_t id;
            while (open_.pop(lowestF_, id)) {
                NodeRef n = node(id);
                if (!n.closed() && priority(n) == lowestF_) return id;
            }
        }
        return kNone;
    }
    // The distances that know the player's sides depend on which sides of each box it can get to, and
    // on the boxes alone when that is every side of every box.
    // moved: the box of the expanded position (current_) whose push made `boxes`, when there is one.
    std::int32_t matching(const Cell* boxes, std::uint64_t boxHash, Cell player,
                          const MovedBox* moved = nullptr) {
        if (nodes_.size() > matchCache_.size() * 8 && matchCache_.size() < (std::size_t{1} << 20)) {
            matchCache_.assign(matchCache_.size() * 4, MatchEntry{0, -1});
        }
        bool playerMatters = false;
        std::uint64_t sidesKey = 0;
        for (std::size_t b = 0; playerSides_ && b < boxCount_; ++b) {
            boxSides_[b] = sides_.sidesOf(boxes[b], player);
            playerMatters = playerMatters || !sides_.everySide(boxes[b], boxSides_[b]);
            sidesKey = sidesKey << 4 ^ sidesKey >> 60 ^ boxSides_[b];
        }
        const std::uint64_t key = playerMatters ? boxHash ^ (sidesKey + 1) * 0x9E3779B97F4A7C15ULL : boxHash;
        MatchEntry& entry = matchCache_[key & (matchCache_.size() - 1)];
        if (entry.value >= 0 && entry.key == key) return entry.value;
        const std::size_t goals = board_.goals.size();
        if (moved != nullptr && !base_.tried) {
            // Its boxes stand as the expanded position's for a moment: the base is theirs.
            liftBox(moved->to);
            placeBox(current_[moved->index]);
            solveBase();
            liftBox(current_[moved->index]);
            placeBox(moved->to);
        }
        const std::uint16_t* walled = frozenGoalWalls(boxes);
        if (moved != nullptr && base_.usable && frozenOnGoals_ == base_.frozen &&
            sidesAsInBase(moved->index, player)) {
            const std::int32_t value = matchingAfterPush(*moved, player, walled);
            if (!budget_.exhausted()) entry = {key, value};
            return value;
        }
        for (std::size_t g = 0; g < goals; ++g) {
            for (std::size_t b = 0; b < boxCount_; ++b)
                cost_[g * boxCount_ + b] = costToGoal(g, boxes[b], boxSides_[b], isFrozenGoal_[b], walled);
        }
        const std::int32_t value = options_.pruning.matchingBound
                                       ? assignment_.minimumCost(cost_, goals, boxCount_, &budget_)
                                       : nearestBoxes(goals);
        if (!budget_.exhausted()) entry = {key, value};
        return value;
    }

    // The weaker bound: every goal needs some box, at least its nearest one's pushes away.
    std::int32_t nearestBoxes(std::size_t goals) const {
        std::int32_t total = 0;
        for (std::size_t g = 0; g < goals; ++g) {
            const auto* row = cost_.data() + g * boxCount_;
            const std::int32_t nearest = *std::min_element(row, row + boxCount_);
            if (nearest >= kNoAssignment) return kNoAssignment;
            total += nearest;
        }
        return total;
    }

    // A box's pushes to a goal with the player on one of `sides`, with the boxes frozen on goals as
    // walls when `walled` says so: a frozen box keeps its goal; the others go round it, never through.
    [[nodiscard]] std::int32_t costToGoal(std::size_t goal, Cell box, std::uint8_t sides, bool frozenOnGoal,
                                          const std::uint16_t* walled) const {
        std::uint16_t d = playerSides_ ? sides_.distance(goal, box, sides)
                                       : board_.pushDistance[goal * board_.cellCount() + box];
        if (walled != nullptr) {
            d = frozenOnGoal ? (box == board_.goals[goal] ? 0 : kUnreachable)
                             : std::max(d, walled[goal * board_.cellCount() + box]);
        }
        return d == kUnreachable ? kNoAssignment : d;
    }

    // The expanded position's matching, solved once and kept (with its potentials) for its children,
    // which differ from it in one box: a child whose push freezes no box on a goal is one changed
    // column, re-solved in O(boxes^2) instead of O(boxes^3). Only with the matching bound and as many
    // boxes as goals. Solved only once a child misses the matching cache: in an open room most hit it.
    // boxHere_ must hold current_.
    void solveBase() {
        base_.tried = true;
        base_.usable = false;
        const Cell player = base_.player;
        if (!options_.pruning.matchingBound || boxCount_ != board_.goals.size()) return;
        const std::uint16_t* walled = frozenGoalWalls(current_.data());
        base_.frozen = frozenOnGoals_;
        const std::size_t n = boxCount_;
        base_.sides.resize(n);
        base_.cost.resize(n * n);
        for (std::size_t b = 0; b < n; ++b) {
            base_.sides[b] = playerSides_ ? sides_.sidesOf(current_[b], player) : std::uint8_t{0};
            for (std::size_t g = 0; g < n; ++g)
                base_.cost[g * n + b] = costToGoal(g, current_[b], base_.sides[b], isFrozenGoal_[b], walled);
        }
        static_cast<void>(assignment_.minimumCost(base_.cost, n, n, &budget_));
        if (budget_.exhausted()) return;
        assignment_.keepAsBase();
        base_.usable = true;
    }

    // Whether every box but the moved one is reached from the same sides as in the base: the player
    // after a push is where the pushed box stood, which it walked to from the base's player round
    // every other box, so this holds; asked all the same, as the answer depends on it.
    [[nodiscard]] bool sidesAsInBase(std::size_t movedIndex, Cell player) const {
        for (std::size_t b = 0; playerSides_ && b < boxCount_; ++b) {
            if (b != movedIndex && sides_.sidesOf(current_[b], player) != base_.sides[b]) return false;
        }
        return true;
    }

    // The same boxes frozen on goals as in the base, so the same walls for every other box; the moved
    // one is not frozen on a goal (it would be a box the base does not hold frozen).
    std::int32_t matchingAfterPush(const MovedBox& moved, Cell player, const std::uint16_t* walled) {
        const std::size_t n = boxCount_;
        base_.changed = base_.cost;
        const std::uint8_t sides = playerSides_ ? sides_.sidesOf(moved.to, player) : std::uint8_t{0};
        for (std::size_t g = 0; g < n; ++g)
            base_.changed[g * n + moved.index] = costToGoal(g, moved.to, sides, false, walled);
        return assignment_.minimumCostWithColumnChanged(base_.changed, n, moved.index, &budget_);
    }

    // The push distances with the boxes frozen on goals as walls, when there are any; boxHere_ must
    // hold the position's boxes. Frozen boxes depend on the boxes alone, like the matching's cache.
    const std::uint16_t* frozenGoalWalls(const Cell* boxes) {
        if (!frozenGoalsOn_) return nullptr;
        frozenOnGoals_.clear();
        for (std::size_t b = 0; b < boxCount_; ++b) {
            isFrozenGoal_[b] = board_.goal[boxes[b]] && frozen_.frozen(boxHere_, boxes[b]);
            if (isFrozenGoal_[b]) frozenOnGoals_.push_back(boxes[b]);
        }
        return frozenOnGoals_.empty() ? nullptr : frozenGoals_.distancesWith(frozenOnGoals_);
    }

    // boxHere_ must hold the position's boxes.
    std::int32_t lowerBound(std::span<const Cell> boxes, std::uint64_t boxHash, Cell player, bool terminal,
                            const MovedBox* moved = nullptr) {
        if (terminal) return 0;
        const std::int32_t match = matching(boxes.data(), boxHash, player, moved);
        if (match >= kInfinite) return kInfinite;
        // Multiplied by the weight in the any-solution search's priority, the walk draws it to wherever
        // the player stands near a box: it stored half as many positions again in play.
        if (!options_.pruning.walkToPush || weight_ > 1)
            return std::max(match + (canPushFrom(player, false) ? 0 : 1), 1);
        const std::int32_t walk = walkToFirstPush(player);
        return walk >= kInfinite ? kInfinite : std::max(match + walk, 1);
    }

    // A push of a box next to `player`, onto free floor (and, when they are pruned, not a dead square).
    bool canPushFrom(Cell player, bool notOntoDead) const {
        for (const std::int32_t off : board_.offset) {
            const auto box = static_cast<Cell>(player + off);
            const auto to = static_cast<Cell>(player + 2 * off);
            if (boxHere_[box] && board_.floor[box] && walkable_[to] && !(notOntoDead && board_.dead[to]))
                return true;
        }
        return false;
    }

    // The fewest steps the player walks before its first push, kInfinite when it can reach no push at
    // all. Every solution walks at least this far before it pushes, and its pushes are at least the
    // matching, so their sum stays a lower bound. It also stays consistent: a push that walks w steps
    // from the parent costs w + 1, where w is at least the parent's walk, and the matching falls by at
    // most one a push. The pushes the search never makes (onto a dead square) are not counted either.
    std::int32_t walkToFirstPush(Cell player) {
        if (canPushFrom(player, deadSquares_)) return 0;
        ++walkStamp_;
        walkQueue_.clear();
        walkQueue_.push_back(player);
        walkSeen_[player] = walkStamp_;
        walkDist_[player] = 0;
        std::int32_t walk = kInfinite;
        for (std::size_t head = 0; head < walkQueue_.size() && walk == kInfinite; ++head) {
            const Cell c = walkQueue_[head];
            for (const std::int32_t off : board_.offset) {
                const auto n = static_cast<Cell>(c + off);
                if (!walkable_[n] || walkSeen_[n] == walkStamp_) continue;
                walkSeen_[n] = walkStamp_;
                walkDist_[n] = static_cast<std::uint16_t>(walkDist_[c] + 1);
                walkQueue_.push_back(n);
                if (canPushFrom(n, deadSquares_)) {
                    walk = walkDist_[n];
                    break;
                }
            }
        }
        budget_.spend(walkQueue_.size());
        return walk;
    }

    // A box both marks its cell and makes it unwalkable, so the walk tests one byte per cell.
    void placeBox(Cell c) {
        boxHere_[c] = 1;
        walkable_[c] = 0;
    }
    void liftBox(Cell c) {
        boxHere_[c] = 0;
        walkable_[c] = board_.floor[c];
    }

    void walkFrom(Cell player) {
        ++stamp_;
        queue_.clear();
        queue_.push_back(player);
        reachStamp_[player] = stamp_;
        dist_[player] = 0;
        for (std::size_t head = 0; head < queue_.size(); ++head) {
            const Cell c = queue_[head];
            for (const std::int32_t off : board_.offset) {
                const auto n = static_cast<Cell>(c + off);
                if (walkable_[n] && reachStamp_[n] != stamp_) {
                    reachStamp_[n] = stamp_;
                    dist_[n] = static_cast<std::uint16_t>(dist_[c] + 1);
                    queue_.push_back(n);
                }
            }
        }
    }

    // Returns a terminal node that is certainly optimal, if this expansion made one.
    //
    // The pushes are collected first and their table slots prefetched together: the table is far larger
    // than the caches, and waiting for one miss after another would dominate the search.
    std::uint32_t expand(std::uint32_t id) {
        const NodeRef parent = node(id);
        const std::uint32_t parentG = parent.g();
        const Cell parentPlayer = parent.player();
        packing_.unpack(parent.boxes(), current_.data());
        std::uint64_t boxHash = 0;
        for (const Cell b : current_) boxHash ^= keys_.box(b);
        std::size_t covered = 0;
        for (const Cell b : current_) {
            placeBox(b);
            covered += board_.goal[b];
        }
        walkFrom(parentPlayer);
        budget_.spend(queue_.size());
        if (weight_ > 1 && !playsAt_.empty() && reachesKnownPlay(boxHash)) {
            for (const Cell b : current_) liftBox(b);
            return kNone;
        }
        Corrals::Verdict corral;
        if (corrals_) {
            // The box the last push moved stands beyond the player, who stands where it stood.
            const auto pushed = static_cast<Cell>(parentPlayer + board_.offset[parent.dir()]);
            const std::span<const Cell> around = parent.parent() == kNone ? std::span<const Cell>(current_)
                                                                          : std::span<const Cell>(&pushed, 1);
            corral = corrals_->examine(around, boxHere_, reachStamp_, stamp_);
            budget_.spend(corrals_->work());
            if (corral.deadlocked) {
                for (const Cell b : current_) liftBox(b);
                return kNone;
            }
        }

        pushes_.clear();
        for (std::size_t i = 0; i < boxCount_; ++i) {
            const Cell b = current_[i];
            if (!board_.floor[b] || (corral.restricted && !corrals_->keeps(b))) continue;
            for (std::uint8_t d = 0; d < 4; ++d) {
                const std::int32_t off = board_.offset[d];
                const auto from = static_cast<Cell>(b - off);
                const auto to = static_cast<Cell>(b + off);
                if (reachStamp_[from] != stamp_ || !walkable_[to]) continue;
                if (deadSquares_ && board_.dead[to]) continue;
                Push p;
                p.box = i;
                p.to = to;
                p.dir = d;
                p.g = parentG + dist_[from] + 1u;
                p.boxHash = boxHash ^ keys_.box(b) ^ keys_.box(to);
                p.terminal =
                    board_.goal[to] && covered - board_.goal[b] + board_.goal[to] == board_.goals.size();
                p.playRest = weight_ == 1 && !p.terminal && !playsAt_.empty()
                                 ? restOfPlayAfter(p.boxHash, i, to, b)
                                 : kNoRest;
                p.terminal = p.terminal || p.playRest != kNoRest;
                p.hash = p.boxHash ^ keys_.player(b) ^ (p.terminal ? keys_.terminal() : 0);
                __builtin_prefetch(&table_[homeOf(p.hash)]);
                pushes_.push_back(p);
            }
        }
        // Second pass: prefetch the node behind a slot whose tag matches (most pushes reach known positions).
        for (const Push& p : pushes_) {
            const std::uint32_t slot = table_[homeOf(p.hash)];
            if (slot != 0 && (slot & ~kIdMask) == tagOf(p.hash))
                __builtin_prefetch(nodes_.at((slot & kIdMask) - 1));
        }

        const std::uint32_t fNow = parentG + parent.h();
        std::uint32_t best = kNone;
        base_.tried = false;  // solved at the first child the matching cache does not know
        base_.player = parentPlayer;
        for (const Push& p : pushes_) {
            const MovedBox moved{p.box, p.to};
            if (budget_.spend(boxCount_)) break;
            if (p.g > kMaxG) {
                tooLong_ = true;
                break;
            }
            const Cell b = current_[p.box];
            placeMoved(current_, p.box, p.to);
            packing_.pack(scratch_, packedRecord());
            std::uint32_t child = kNone;
            if (std::uint32_t* slot = findSlot(p.hash, packedRecord(), b, p.terminal); *slot != 0) {
                child = (*slot & kIdMask) - 1;
                NodeRef known = node(child);
                if (known.g() <= p.g) continue;
                known.reopen(id, p.g, p.dir);
            } else {
                liftBox(b);
                placeBox(p.to);
                // The cluster test before the bound: its answers are looked up far more often than
                // searched, and cost less than a matching.
                const bool doomed = p.playRest == kNoRest &&
                                    ((frozenBoxes_ && frozen_.deadlocked(boxHere_, p.to)) ||
                                     (clusters_ && !p.terminal && clusters_->deadlocked(boxHere_, p.to, b)));
                const std::int32_t h = p.playRest != kNoRest ? static_cast<std::int32_t>(p.playRest)
                                       : doomed              ? kInfinite
                                                : lowerBound(scratch_, p.boxHash, b, p.terminal, &moved);
                liftBox(p.to);
                placeBox(b);
                if (h >= kInfinite) continue;
                if (options_.belowMoves > 0 &&
                    p.g + static_cast<std::uint32_t>(h) >= static_cast<std::uint32_t>(options_.belowMoves)) {
                    continue;
                }
                child = addNode(id, p.g, p.dir, p.terminal ? kTerminal : std::uint8_t{0},
                                static_cast<std::uint32_t>(h), b);
                insertIntoTable(child, p.hash);
            }
            pushOpen(child);
            // Every open position has f >= fNow, so a terminal at exactly fNow cannot be beaten; the
            // any-solution search takes the first terminal it meets.
            if (p.terminal && (p.g + node(child).h() == fNow || weight_ > 1) && best == kNone) best = child;
        }
        for (const Cell b : current_) liftBox(b);
        return best;
    }

    // scratch_ = boxes with boxes[i] moved to `to`, kept sorted.
    void placeMoved(const std::vector<Cell>& boxes, std::size_t i, Cell to) {
        std::size_t w = 0;
        bool placed = false;
        for (std::size_t k = 0; k < boxCount_; ++k) {
            if (k == i) continue;
            if (!placed && to < boxes[k]) {
                scratch_[w++] = to;
                placed = true;
            }
            scratch_[w++] = boxes[k];
        }
        if (!placed) scratch_[w++] = to;
    }

    // Positions of the known plays by the hash of their boxes.
    void indexKnownPlays() {
        for (std::size_t p = 0; p < options_.knownPlays.size(); ++p) {
            const KnownPlay& play = options_.knownPlays[p];
            if (play.players.size() != play.boxes.size() || play.letters.size() != play.boxes.size())
                continue;
            // The optimal search takes the rest of a shortest play as the exact cost from its positions,
            // which a node's bound must be able to hold.
            if (weight_ == 1 && (!play.shortest || play.letters.size() > kMaxH)) continue;
            for (std::size_t i = 0; i < play.boxes.size(); ++i) {
                if (play.boxes[i].size() != boxCount_) continue;
                std::uint64_t hash = 0;
                for (const Cell b : play.boxes[i]) hash ^= keys_.box(b);
                playsAt_.emplace(hash, std::pair{p, i});
            }
        }
    }

    // The known play position with the fewest letters left whose boxes are `boxes` (sorted) and whose
    // player `playerFits` takes, or kNoPlay.
    template <class PlayerFits>
    std::pair<std::size_t, std::size_t> nearestKnownPlay(std::uint64_t boxHash, std::span<const Cell> boxes,
                                                         PlayerFits playerFits) const {
        std::pair<std::size_t, std::size_t> nearest = kNoPlay;
        std::size_t fewest = std::numeric_limits<std::size_t>::max();
        const auto [first, last] = playsAt_.equal_range(boxHash);
        for (auto it = first; it != last; ++it) {
            const auto [p, i] = it->second;
            const KnownPlay& play = options_.knownPlays[p];
            const std::size_t left = play.letters.size() - i;
            if (left < fewest && playerFits(play.players[i]) &&
                std::equal(boxes.begin(), boxes.end(), play.boxes[i].begin(), play.boxes[i].end())) {
                fewest = left;
                nearest = it->second;
            }
        }
        return nearest;
    }

    // Whether a known play passes through the expanded position's boxes with its player where the
    // walk of walkFrom() reached; remembers the one with the fewest letters left.
    bool reachesKnownPlay(std::uint64_t boxHash) {
        knownPlayAt_ = nearestKnownPlay(boxHash, current_, [&](Cell c) { return reachStamp_[c] == stamp_; });
        return knownPlayAt_ != kNoPlay;
    }

    // After pushing boxes[box] to `to`, the player on `player`: the fewest moves a shortest known play
    // takes from that very position, or kNoRest when none passes through it.
    std::uint32_t restOfPlayAfter(std::uint64_t boxHash, std::size_t box, Cell to, Cell player) {
        if (playsAt_.find(boxHash) == playsAt_.end()) return kNoRest;
        placeMoved(current_, box, to);
        const auto [p, i] = nearestKnownPlay(boxHash, scratch_, [&](Cell c) { return c == player; });
        if (p == kNone) return kNoRest;
        return static_cast<std::uint32_t>(options_.knownPlays[p].letters.size() - i);
    }

    // Whether every goal holds a box: a play's own start may stand so (a stage that starts with every
    // box on its goal), and a search that ends the stage there takes nothing of the play after it.
    bool endsTheStage(std::uint32_t id) {
        packing_.unpack(node(id).boxes(), current_.data());
        const auto covered =
            std::count_if(current_.begin(), current_.end(), [&](Cell b) { return board_.goal[b] != 0; });
        return static_cast<std::size_t>(covered) == board_.goals.size();
    }

    // A terminal node: the stage's end, or in the optimal search a position a shortest known play
    // passes through, finished by the rest of that play.
    void finishAt(std::uint32_t id, SolveResult& result) {
        result.status = SolveStatus::Solved;
        if (weight_ == 1 && !playsAt_.empty() && !endsTheStage(id)) {  // current_ holds its boxes
            std::uint64_t boxHash = 0;
            for (const Cell b : current_) boxHash ^= keys_.box(b);
            const Cell player = node(id).player();
            knownPlayAt_ = nearestKnownPlay(boxHash, current_, [&](Cell c) { return c == player; });
            if (knownPlayAt_ != kNoPlay) return finishAlongKnownPlay(id, result);
        }
        reconstruct(id, result);
    }

    // The way to `id`, the walk to the known play's player, then the rest of the play.
    void finishAlongKnownPlay(std::uint32_t id, SolveResult& result) {
        reconstruct(id, result);
        const auto [p, i] = knownPlayAt_;
        const KnownPlay& play = options_.knownPlays[p];
        packing_.unpack(node(id).boxes(), current_.data());
        for (const Cell b : current_) placeBox(b);
        std::vector<std::int32_t> cameBy(board_.cellCount(), -1);
        result.solution += walkPath(node(id).player(), play.players[i], cameBy);
        for (const Cell b : current_) liftBox(b);
        const std::string_view rest = std::string_view(play.letters).substr(i);
        result.solution += rest;
        result.moves = static_cast<std::int32_t>(result.solution.size());
        result.pushes += static_cast<std::int32_t>(
            std::count_if(rest.begin(), rest.end(), [](char c) { return c >= 'A' && c <= 'Z'; }));
        result.shortest = weight_ == 1;  // the rest of a shortest play costs exactly what the search took
        result.status = SolveStatus::Solved;
    }

    void reconstruct(std::uint32_t id, SolveResult& result) {
        std::vector<std::uint32_t> chain;
        for (std::uint32_t n = id; node(n).parent() != kNone; n = node(n).parent()) chain.push_back(n);
        std::reverse(chain.begin(), chain.end());

        std::vector<Cell> boxes = board_.boxes;
        Cell player = board_.player;
        std::string solution;
        std::vector<std::int32_t> cameBy(board_.cellCount(), -1);
        for (const std::uint32_t n : chain) {
            const std::uint8_t d = node(n).dir();
            const Cell boxAt = node(n).player();
            const auto pushFrom = static_cast<Cell>(boxAt - board_.offset[d]);
            for (const Cell b : boxes) placeBox(b);
            solution += walkPath(player, pushFrom, cameBy);
            for (const Cell b : boxes) liftBox(b);
            solution += static_cast<char>(kDirectionLetters[d] - 'a' + 'A');
            *std::find(boxes.begin(), boxes.end(), boxAt) = static_cast<Cell>(boxAt + board_.offset[d]);
            player = boxAt;
        }
        CK_ASSERT(solution.size() == node(id).g(), "the rebuilt solution has the searched length");
        result.moves = static_cast<std::int32_t>(solution.size());
        result.shortest = weight_ == 1;
        result.pushes = static_cast<std::int32_t>(chain.size());
        result.solution = std::move(solution);
    }
    // A shortest walk around the boxes of boxHere_; always exists for a push the search made.
    std::string walkPath(Cell from, Cell to, std::vector<std::int32_t>& cameBy) {
        if (from == to) return {};
        std::fill(cameBy.begin(), cameBy.end(), std::int32_t{-1});
        queue_.clear();
        queue_.push_back(from);
        cameBy[from] = 4;
        for (std::size_t head = 0; head < queue_.size() && cameBy[to] < 0; ++head) {
            const Cell c = queue_[head];
            for (std::int32_t d = 0; d < 4; ++d) {
                const auto n = static_cast<Cell>(c + board_.offset[static_cast<std::size_t>(d)]);
                if (walkable_[n] && cameBy[n] < 0) {
                    cameBy[n] = d;
                    queue_.push_back(n);
                }
            }
        }
        CK_ASSERT(cameBy[to] >= 0, "the push position is reachable");
        std::string path;
        for (Cell c = to; c != from;) {
            const auto d = static_cast<std::size_t>(cameBy[c]);
            path += kDirectionLetters[d];
            c = static_cast<Cell>(c - board_.offset[d]);
        }
        std::reverse(path.begin(), path.end());
        return path;
    }

    const SolverBoard& board_;
    SolveOptions options_;
    std::uint32_t weight_;
    SearchBudget budget_;
    ZobristKeys keys_;
    FrozenBoxes frozen_;
    Assignment assignment_;
    BoxPacking packing_;
    SideDistances sides_;
    bool playerSides_;
    FrozenGoals frozenGoals_;
    bool frozenGoalsOn_;
    std::size_t boxCount_;
    bool deadSquares_;
    bool frozenBoxes_;
    std::optional<BoxClusterDeadlocks> clusters_;
    std::optional<Corrals> corrals_;
    bool tooLong_ = false;  // a solution would take more moves than a node counts

    RecordStore<std::uint8_t> nodes_;
    std::vector<std::uint8_t> record_;  // the next node, built before it is stored
    struct Push {
        std::uint64_t hash;
        std::uint64_t boxHash;
        std::size_t box;
        std::uint32_t g;
        std::uint32_t playRest;  // a shortest known play goes on from here in this many moves, or kNoRest
        Cell to;
        std::uint8_t dir;
        bool terminal;
    };

    std::vector<std::uint32_t> table_;
    std::vector<Push> pushes_;
    OpenList open_;
    std::size_t lowestF_ = 0;
    std::uint64_t expanded_ = 0;

    std::vector<std::uint8_t> boxHere_;
    std::vector<std::uint8_t> walkable_;  // floor without a box
    std::vector<std::uint32_t> reachStamp_;
    std::uint32_t stamp_ = 0;
    std::vector<std::uint16_t> dist_;
    std::vector<Cell> queue_;
    std::vector<std::uint32_t> walkSeen_;  // the walk to the first push, apart from walkFrom()'s
    std::uint32_t walkStamp_ = 0;
    std::vector<std::uint16_t> walkDist_;
    std::vector<Cell> walkQueue_;
    std::vector<std::int32_t> cost_;
    std::vector<Cell> scratch_;
    std::vector<Cell> current_;
    std::vector<Cell> rehashed_;
    std::vector<std::uint8_t> boxSides_;
    std::vector<std::uint8_t> isFrozenGoal_;
    std::vector<Cell> frozenOnGoals_;
    std::vector<MatchEntry> matchCache_;
    MatchingBase base_;
    static constexpr std::pair<std::size_t, std::size_t> kNoPlay{kNone, kNone};
    static constexpr std::uint32_t kNoRest = kNone;
    std::unordered_multimap<std::uint64_t, std::pair<std::size_t, std::size_t>> playsAt_;  // (play, step)
    std::pair<std::size_t, std::size_t> knownPlayAt_ = kNoPlay;  // where the search meets a known play
};

}  // namespace

std::optional<std::int32_t> lowerBoundOf(const SolverBoard& board, const SolvePruning& pruning) {
    const std::int32_t bound = Search(board, {.pruning = pruning}).startBound();
    return bound >= kInfinite ? std::nullopt : std::optional<std::int32_t>(bound);
}

SolveResult solve(const SolverBoard& board, const SolveOptions& options) {
    if (options.mode != SolveMode::OptimalElseAny) return Search(board, options).run();
    // Both searches at once, the any-solution one on a thread of its own: when the optimal search
    // gives up, the fallback is ready instead of only starting, so an answer takes the longer of the
    // two rather than both. Memory is shared out so that together they keep within the cap.
    SolveOptions optimal = options;
    optimal.mode = SolveMode::Optimal;
    SolveOptions any = options;
    any.mode = SolveMode::Any;
    any.belowMoves = 0;
    any.maxBytes = options.maxBytes / 4;
    optimal.maxBytes = options.maxBytes - any.maxBytes;
    std::stop_source stopAny;
    any.stop = stopAny.get_token();
    const std::stop_callback passOn(options.stop, [&stopAny] { stopAny.request_stop(); });

    SolveResult second;
    std::jthread fallback;
    try {
        fallback = std::jthread([&] { second = Search(board, any).run(); });
    } catch (const std::system_error&) {
        // No thread to be had: one search after the other.
        SolveResult first = Search(board, optimal).run();
        if (first.status != SolveStatus::GaveUp || options.stop.stop_requested()) return first;
        second = Search(board, any).run();
        second.states += first.states;
        second.expanded += first.expanded;
        second.elapsed += first.elapsed;
        return second;
    }
    SolveResult first = Search(board, optimal).run();
    const bool settled = first.status != SolveStatus::GaveUp || options.stop.stop_requested();
    if (settled) stopAny.request_stop();
    fallback.join();
    SolveResult& answer = settled ? first : second;
    answer.states = first.states + second.states;
    answer.expanded = first.expanded + second.expanded;
    answer.elapsed = std::max(first.elapsed, second.elapsed);
    answer.storeBytes = first.storeBytes + second.storeBytes;
    return answer;
}

}  // namespace ck::solver
