// Keeps the candidates drawn for a part of the stage plan on disk, so the placing of the stages can be
// tried again in seconds instead of drawing every pool anew. A pool is read back only under the very
// key it was written with (seed, generator version, the plan up to its part, the caps), so a change to
// any of them draws afresh.
#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/result.hpp"
#include "levels/stage_pick.hpp"

namespace ck::levels {

struct DrawnPool {
    std::vector<Candidate> pool;
    std::size_t batches = 0;         // batches of candidates drawn so far; the next one goes on from there
    std::vector<std::size_t> drops;  // candidates dropped per reason, for the progress lines
};

// The key of part `part` (0-based): everything its pool depends on.
[[nodiscard]] std::string poolKey(std::uint64_t seed, std::uint64_t maxStates, std::size_t onlyPart,
                                  const std::vector<std::size_t>& stageCounts, std::size_t part);

[[nodiscard]] std::filesystem::path poolFile(const std::filesystem::path& folder, std::size_t part);

// Nothing when the file is missing, unreadable, written under another key, or damaged.
[[nodiscard]] std::optional<DrawnPool> readPool(const std::filesystem::path& file, const std::string& key);

[[nodiscard]] Status writePool(const std::filesystem::path& file, const std::string& key,
                               const DrawnPool& drawn);

}  // namespace ck::levels
