/*
 * Carries per-stage records over to a new stage set by comparing the older set's fingerprints with
 * the current ones, index by index. Fingerprints travel as text: fingerprintLines writes the form
 * that parseFingerprints reads back, and shippedFingerprints computes them from the level files.
 * migrateLevelSet touches files only through the callbacks in its inputs, and asks for
 * fingerprints only after the stored set number proves older than the current one.
 */
#include "game/progress/level_set_migration.hpp"

#include <algorithm>
#include <charconv>

#include "engine/assets/text_assets.hpp"
#include "engine/prefs/prefs_store.hpp"
#include "game/level/level_fingerprint.hpp"
#include "game/level/level_path.hpp"
#include "game/level/map_data.hpp"
#include "game/progress/game_data.hpp"

namespace ck {

namespace {

// The values a first run gives every stage (GameData::SetFristStarStage); a best push is never
// written before the stage is solved, and 0 reads as "no record".
constexpr std::int32_t kFirstRunStar = 1;

std::string stageKey(const std::string& prefix, std::int32_t stage) { return prefix + std::to_string(stage); }

}  // namespace

Result<std::optional<LevelSetMigration>> migrateLevelSet(PrefsStore& store, const LevelSetInputs& inputs) {
    const StageRecordKeys& keys = inputs.keys;
    if (!store.hasKey(keys.firstRunMarker)) {
        store.setInt(keys.levelSet, inputs.currentSet);
        return std::optional<LevelSetMigration>{};
    }
    // With the first-run marker present but no set number, the store counts as set 2, so with
    // current set 5 it goes on to migrate.
    const std::int32_t stored =
        store.hasKey(keys.levelSet) ? store.getInt(keys.levelSet) : kFirstRecordedLevelSet;
    if (stored >= inputs.currentSet) {
        // A store from before the set was recorded, on that same set: it gets the record now.
        if (!store.hasKey(keys.levelSet)) store.setInt(keys.levelSet, stored);
        return std::optional<LevelSetMigration>{};
    }

    LevelSetMigration migration{.fromSet = stored, .resetStages = {}};
    std::optional<std::vector<std::uint64_t>> before;
    if (inputs.fingerprintsOfSet) before = inputs.fingerprintsOfSet(stored);
    const std::vector<std::uint64_t> now = inputs.currentFingerprints();
    for (std::size_t i = 0; i < now.size(); ++i) {
        // Zero stands for an unreadable level, so two zeros must not count as a match. With before
        // {A, B} and now {A, C, D}, stage 0 keeps its records, while stage 1 (different) and stage
        // 2 (beyond the old list) are reset.
        const bool same = before && i < before->size() && (*before)[i] == now[i] && now[i] != 0;
        if (same) continue;
        const auto stage = static_cast<std::int32_t>(i);
        store.setInt(stageKey(keys.starInStage, stage), kFirstRunStar);
        store.setInt(stageKey(keys.bestMoveInStage, stage), 0);
        // Written only where a record exists, so a stage never solved gains no key.
        if (store.hasKey(stageKey(keys.bestPushInStage, stage))) store.setInt(stageKey(keys.bestPushInStage, stage), 0);
        if (inputs.resetStageExtras) inputs.resetStageExtras(stage);
        migration.resetStages.push_back(stage);
    }
    store.setInt(keys.levelSet, inputs.currentSet);
    const Status committed = store.commit();
    if (!committed.ok()) return Error{"the saved records could not be moved to the new stages: " + committed.error()};
    return std::optional<LevelSetMigration>{std::move(migration)};
}

StageRecordKeys shippedStageRecordKeys() {
    // A fresh object holds the default key names; the live service's names may carry a pack's
    // prefix after usePackProgress.
    const GameData names;
    return {.levelSet = names.levelSet,
            .firstRunMarker = GameData::kFirstRunMarker,
            .starInStage = names.starInStage,
            .bestMoveInStage = names.bestMoveInStage,
            .bestPushInStage = names.bestPushInStage};
}

std::string levelSetFingerprintsPath(std::int32_t set) {
    return "levelsets/set" + std::to_string(set) + ".fingerprints";
}

Result<std::vector<std::uint64_t>> parseFingerprints(std::string_view text) {
    std::vector<std::uint64_t> fingerprints;
    std::size_t line = 0;
    while (!text.empty()) {
        ++line;
        const std::size_t end = text.find('\n');
        const std::string_view digits = text.substr(0, end);
        // A newline at the very end leaves nothing to read, so it adds no line, but a blank line
        // in between has no digits and fails below.
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        std::uint64_t value = 0;
        const auto [at, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value, 16);
        // from_chars alone would accept fewer digits or stop at a stray character, hence the
        // checks on length and end position.
        if (digits.size() != 16 || ec != std::errc{} || at != digits.data() + digits.size())
            return Error{"line " + std::to_string(line) + " is not a fingerprint of 16 hexadecimal digits"};
        fingerprints.push_back(value);
    }
    return fingerprints;
}

std::string fingerprintLines(const std::vector<std::uint64_t>& fingerprints) {
    std::string text;
    for (const std::uint64_t f : fingerprints) {
        char digits[17] = {};
        // to_chars writes no leading zeros: 0xab gives "ab", length 2, and 14 zeros go in front.
        // Sixteen digits hold any 64-bit value.
        const auto [at, ec] = std::to_chars(digits, digits + 16, f, 16);
        const auto length = static_cast<std::size_t>(at - digits);
        text.append(16 - length, '0').append(digits, length).push_back('\n');
    }
    return text;
}

std::vector<std::uint64_t> shippedFingerprints(const TextAssets& assets, std::int32_t count) {
    // A negative count is raised to 0 before the cast, which would otherwise turn it into a huge
    // size.
    std::vector<std::uint64_t> fingerprints(static_cast<std::size_t>(std::max(count, 0)), 0);
    for (std::int32_t i = 0; i < count; ++i) {
        const Result<std::string> text = assets.read(levelResourceName(i));
        if (!text.ok()) continue;
        const Result<MapData> data = readMapData(text.value());
        if (data.ok() && data.value().map) fingerprints[static_cast<std::size_t>(i)] = levelFingerprint(*data.value().map);
    }
    return fingerprints;
}

}  // namespace ck
