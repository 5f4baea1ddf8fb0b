// A short name for a stage's layout, to tell whether a stage changed between two shipped sets.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace ck {

// FNV-1a (64 bits) over the rows as the level file spells them, each followed by a line break. Any
// difference in the grid, down to a trailing "-", gives another fingerprint: a stage counts as
// changed unless it is exactly the same, which never keeps a record that does not belong to it.
[[nodiscard]] inline std::uint64_t levelFingerprint(const std::vector<std::string>& rows) noexcept {
    std::uint64_t hash = 0xcbf29ce484222325ULL;
    const auto mix = [&hash](char c) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 0x100000001b3ULL;
    };
    for (const std::string& row : rows) {
        for (const char c : row) mix(c);
        mix('\n');
    }
    return hash;
}

}  // namespace ck
