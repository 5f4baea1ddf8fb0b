// The player's best run of each stage: the move letters (l r u d, pushes in capitals) of the
// fewest-move solution they played themselves, saved as a text under the stage's key
// ("_bestRunInStage" and the 0-based stage index; a pack's keys start with its prefix, as its
// other records do), beside the stage's integer records and written in the same frame as its
// best-move record, so the two reach the file in one transaction.
//
// A saved run is trusted only once it has been played through the board rules on the stage as it
// is now: the stage set changes between versions and a file can be edited by hand, so a run that
// does not solve its stage exactly at its last letter is erased, never played.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/level/pos_object.hpp"

namespace ck {

class PrefsStore;
struct Stage;

inline constexpr std::string_view kBestRunInStage = "_bestRunInStage";

// Far beyond any real solution; bounds the work of checking a damaged record.
inline constexpr std::size_t kMaxBestRunLetters = 65536;

// The steps of `letters` when they solve `stage` from its start: every letter one of l r u d
// L R U D, each accepted by the board rules, a capital exactly where the step pushes, and the last
// letter the one that ends the stage. Empty otherwise.
[[nodiscard]] std::optional<std::vector<PosObject>> stepsThatSolve(const Stage& stage, std::string_view letters);

// The saved run under `key` as steps, when it solves `stage`; a saved run that does not is erased
// (the erase lands with the frame's commit) and reads as none.
[[nodiscard]] std::optional<std::vector<PosObject>> playableBestRun(PrefsStore& store, std::string_view key,
                                                                    const Stage& stage);

// Saves `letters` under `key` when they solve `stage`; false (and nothing written) when they do not.
bool saveBestRun(PrefsStore& store, std::string_view key, const Stage& stage, std::string_view letters);

// The key of a shipped stage's run (0-based index).
[[nodiscard]] std::string bestRunKey(std::int32_t stageIndex);

// Drops the saved run of a shipped stage, as a change of its level asks; nothing when none is saved.
void deleteBestRun(PrefsStore& store, std::int32_t stageIndex);

}  // namespace ck
