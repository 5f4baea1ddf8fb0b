// What is known about whether each position of a stage's undo history can still be solved, and so
// how far a rewind must go back.
//
// Only a push or a skill can change whether a stage can be solved: a walk leaves the boxes where
// they are and the keeper in the area it could already reach. So the positions right after such an
// entry (and the start) are the ones asked about, the "anchors"; every other position shares the
// verdict of the anchor before it. A position that can be solved has only solvable positions before
// it on its own history, which lets a verdict of "solvable" spread back.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "game/puzzle/undo_style.hpp"

namespace ck {

enum class Verdict : std::uint8_t {
    Unchecked,  // not asked yet
    Solvable,
    Unsolvable,
    Unknown,  // asked, and the search's budget ran out first
};

class SolvableHistory {
public:
    // Follows the board's undo history (the kind of each entry, oldest first). Verdicts of the
    // entries it shares with the history last followed are kept; the rest are forgotten. Returns how
    // many entries were shared: a verdict on a history length up to that still stands.
    std::size_t follow(std::span<const UndoStyle> history);
    // Forgets everything (a new stage, or one started again with its history emptied).
    void clear();

    // The history length at the anchor the current position shares its verdict with.
    [[nodiscard]] std::size_t anchor() const noexcept;
    [[nodiscard]] Verdict current() const noexcept { return verdicts_[anchor()]; }
    // A verdict on the position after `depth` entries; ignored unless that is an anchor of the
    // history followed now. Solvable also holds for every anchor before it.
    void record(std::size_t depth, Verdict verdict);

    // How many entries a rewind takes back: to the position right before the first push or skill
    // after the latest position known to be solvable. Zero unless the current position is known
    // to be unsolvable and a solvable one is known before it.
    [[nodiscard]] std::size_t rewindSteps() const noexcept;
    // When the current position is known to be unsolvable, the latest earlier anchor never asked
    // about, back to the latest one known solvable: the next to ask about, so that the rewind goes
    // back exactly as far as it must. Nullopt when there is none.
    [[nodiscard]] std::optional<std::size_t> nextToLookBack() const noexcept;

private:
    [[nodiscard]] bool isAnchor(std::size_t depth) const noexcept;

    std::vector<UndoStyle> styles_;
    std::vector<Verdict> verdicts_{Verdict::Unchecked};  // one per history length, 0 … styles_.size()
};

}  // namespace ck
