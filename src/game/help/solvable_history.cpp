/*
 * Keeps one verdict per history length and derives from them how far to rewind. follow() has to
 * see the current history before record(), which checks its depth against styles_.
 * nextToLookBack() names the anchors still to be asked about, and their recorded verdicts then
 * settle rewindSteps().
 */
#include "game/help/solvable_history.hpp"

#include <algorithm>

namespace ck {

namespace {

bool changesSolvability(UndoStyle style) noexcept {
    return style != UndoStyle::Normal;
}

}  // namespace

std::size_t SolvableHistory::follow(std::span<const UndoStyle> history) {
    const auto mismatch = std::mismatch(styles_.begin(), styles_.end(), history.begin(), history.end());
    const auto shared = static_cast<std::size_t>(mismatch.first - styles_.begin());
    // Cuts before growing, so lengths past the shared part come back as Unchecked. If the second
    // of three entries changed, shared is 1 and only the verdicts for lengths 0 and 1 stay.
    verdicts_.resize(shared + 1);
    verdicts_.resize(history.size() + 1, Verdict::Unchecked);
    styles_.assign(history.begin(), history.end());
    return shared;
}

void SolvableHistory::clear() {
    styles_.clear();
    verdicts_.assign(1, Verdict::Unchecked);
}

bool SolvableHistory::isAnchor(std::size_t depth) const noexcept {
    return depth == 0 || (depth <= styles_.size() && changesSolvability(styles_[depth - 1]));
}

std::size_t SolvableHistory::anchor() const noexcept {
    // The walk back ends at 0 at the latest, because the start counts as an anchor.
    std::size_t depth = styles_.size();
    while (!isAnchor(depth)) --depth;
    return depth;
}

void SolvableHistory::record(std::size_t depth, Verdict verdict) {
    if (depth > styles_.size() || !isAnchor(depth)) return;
    verdicts_[depth] = verdict;
    if (verdict != Verdict::Solvable) return;
    for (std::size_t d = 0; d < depth; ++d) {
        if (isAnchor(d)) verdicts_[d] = Verdict::Solvable;
    }
}

std::size_t SolvableHistory::rewindSteps() const noexcept {
    const std::size_t now = anchor();
    if (verdicts_[now] != Verdict::Unsolvable) return 0;
    for (std::size_t d = now; d-- > 0;) {
        if (!isAnchor(d) || verdicts_[d] != Verdict::Solvable) continue;
        // The walks after a solvable anchor keep it solvable: only the next push or skill goes.
        std::size_t change = d;
        while (!changesSolvability(styles_[change])) ++change;
        // For push, walk, push, push with length 1 solvable and lengths 3 and 4 unsolvable, change
        // moves from 1 past the walk to 2, and 4 - 2 = 2 entries go.
        return styles_.size() - change;
    }
    return 0;
}

std::optional<std::size_t> SolvableHistory::nextToLookBack() const noexcept {
    const std::size_t now = anchor();
    if (verdicts_[now] != Verdict::Unsolvable) return std::nullopt;
    for (std::size_t d = now; d-- > 0;) {
        if (!isAnchor(d)) continue;
        if (verdicts_[d] == Verdict::Solvable) return std::nullopt;
        // An Unknown anchor is passed over, so a search that ran out of budget is not repeated
        // here.
        if (verdicts_[d] == Verdict::Unchecked) return d;
    }
    return std::nullopt;
}

}  // namespace ck
