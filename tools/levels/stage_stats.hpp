// Difficulty figures of a folder of stages and their summary per hundred stages.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace ck::levels {

struct StageFigures {
    std::size_t number = 0;  // 1-based stage number
    bool ok = false;
    std::string error;
    std::int32_t boxes = 0;
    std::int32_t moves = 0;
    double difficulty = 0;
};

// Solves every mapdata<N> of the folder again (the search effort is part of the figure).
[[nodiscard]] std::vector<StageFigures> measureFolder(const std::filesystem::path& folder, unsigned threads,
                                                      std::uint64_t maxStates);

// One line per block of `block` stages: mean boxes, mean moves, mean difficulty.
[[nodiscard]] std::vector<std::string> summaryLines(const std::vector<StageFigures>& stages,
                                                    std::size_t block = 100);

}  // namespace ck::levels
