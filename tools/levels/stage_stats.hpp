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
    std::int32_t boxesOnGoals = 0;  // at the start
    std::int32_t floor = 0;         // floor cells, goals and starting cells included
    std::int32_t width = 0;         // of the board as the file draws it
    std::int32_t height = 0;
    std::int32_t moves = 0;
    std::int32_t pushes = 0;
    std::uint64_t searchEffort = 0;  // positions the optimal search expanded
    double difficulty = 0;
    std::string roomTemplate;                 // as the file records it; empty when it does not
    std::vector<std::uint16_t> wallPatterns;  // wall_patterns.hpp
};

// The figures of one stage from its rows, its optimal solution and the search that found it.
[[nodiscard]] StageFigures figuresOf(std::size_t number, const std::vector<std::string>& rows,
                                     const std::string& solution, std::uint64_t searchEffort,
                                     const std::string& roomTemplate);

// Solves every mapdata<N> of the folder again (the search effort is part of the figure).
[[nodiscard]] std::vector<StageFigures> measureFolder(const std::filesystem::path& folder, unsigned threads,
                                                      std::uint64_t maxStates);

// A table with one row per block of `block` stages: mean boxes, floor cells, board size, moves and
// pushes, the median search effort, the mean difficulty and how many room templates the block uses.
[[nodiscard]] std::vector<std::string> summaryLines(const std::vector<StageFigures>& stages,
                                                    std::size_t block = 100);

// How far the difficulty falls from one stage to the next: the largest fall and the stage it falls
// to, and how many falls are sharp (more than kSharpDrop).
struct DifficultyDrops {
    double largest = 0;
    std::size_t largestTo = 0;  // 1-based number of the stage after the largest fall; 0: none
    std::size_t sharp = 0;
};
inline constexpr double kSharpDrop = 10;
// Where each block of 50 begins again at the bottom of its spread; more tells of an unsorted block.
inline constexpr std::size_t kMaxSharpDropsPerHundred = 2;

[[nodiscard]] DifficultyDrops difficultyDrops(const std::vector<StageFigures>& stages);

// What the set promises about its curve, each broken promise a line: the median difficulty of a
// block of 50 stages never below the block before, the last hundred at least ten times the median
// search effort of stages 501-600 (for sets of 1000), no telling 4x4 wall pattern in more than five
// stages of a hundred, at most one box already on its goal at the start past the first hundred, and
// past it at most kMaxSharpDropsPerHundred sharp falls of difficulty in any hundred.
[[nodiscard]] std::vector<std::string> curveProblems(const std::vector<StageFigures>& stages);

}  // namespace ck::levels
