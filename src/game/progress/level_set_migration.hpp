// Saved stage records across a change of the shipped stage set.
//
// The store records which set its per-stage records (stars, best moves, best pushes) belong to.
// When the game ships a new set, the first start moves a player's progress onto it once: the
// number of unlocked stages, gold and items stay; the records of every stage whose layout changed
// go back to their first-run values; a stage that is still the same keeps its records. Which
// stages changed is told by the fingerprints of the older set, shipped with the game because its
// level files are gone.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/result.hpp"

namespace ck {

class PrefsStore;
class TextAssets;

// The set shipped now. Raise it with every new set and ship the fingerprints of the one before
// (levelSetFingerprintsPath) so the records of its unchanged stages survive.
inline constexpr std::int32_t kShippedLevelSet = 5;
// Stores written before the set was recorded hold records of this set.
inline constexpr std::int32_t kFirstRecordedLevelSet = 2;

// The names of the saved values the migration reads and writes; per-stage names take the 0-based
// stage index appended (GameData's keys).
struct StageRecordKeys {
    std::string levelSet;
    std::string firstRunMarker;
    std::string starInStage;
    std::string bestMoveInStage;
    std::string bestPushInStage;
};

struct LevelSetInputs {
    std::int32_t currentSet = kShippedLevelSet;
    // One per stage of the set shipped now, in stage order; only asked for when a migration runs,
    // as reading every level file would slow down each start.
    std::function<std::vector<std::uint64_t>()> currentFingerprints;
    // The fingerprints of an older set, when the game ships them; without them every stage counts
    // as changed.
    std::function<std::optional<std::vector<std::uint64_t>>(std::int32_t set)> fingerprintsOfSet;
    StageRecordKeys keys;
    // Called for each changed stage before the commit, so records kept elsewhere in the same store
    // (a saved best run) are dropped in the same transaction.
    std::function<void(std::int32_t stage)> resetStageExtras;
};

struct LevelSetMigration {
    std::int32_t fromSet = 0;
    std::vector<std::int32_t> resetStages;  // 0-based, ascending
};

// Brings the store onto inputs.currentSet. A store without the first-run marker is a new player's:
// it only gets the set recorded, to be committed with the first-run defaults. A store already on
// the current set (or a newer one, from a later build) keeps its records; one from before the set
// was recorded gets the record with the frame's commit. Otherwise every change and
// the new set number are committed together in one transaction, so a crash before the commit
// leaves the old records as they were and the next start migrates again, and a start after it
// never migrates twice. Returns the migration done, if any; a failed commit is the error (the
// writes then stay pending and the frame's commit retries them as one).
[[nodiscard]] Result<std::optional<LevelSetMigration>> migrateLevelSet(PrefsStore& store,
                                                                     const LevelSetInputs& inputs);

// GameData's names for the shipped set's records.
[[nodiscard]] StageRecordKeys shippedStageRecordKeys();

// Where the fingerprints of an older set ship among the text assets.
[[nodiscard]] std::string levelSetFingerprintsPath(std::int32_t set);

// One fingerprint a line, as 16 hexadecimal digits; fails on anything else.
[[nodiscard]] Result<std::vector<std::uint64_t>> parseFingerprints(std::string_view text);
[[nodiscard]] std::string fingerprintLines(const std::vector<std::uint64_t>& fingerprints);

// The fingerprints of the `count` stages under mapdata/ of the assets; a stage whose file is
// missing or unreadable gets 0, which matches no stage of any set.
[[nodiscard]] std::vector<std::uint64_t> shippedFingerprints(const TextAssets& assets, std::int32_t count);

}  // namespace ck
