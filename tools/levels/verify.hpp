// Checks a folder of level files the way the game will use them: each parses with the game's parser, its
// solution replays through the board rules and ends the stage exactly at its last letter, and no shorter
// solution exists.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace ck::levels {

struct VerifyOptions {
    unsigned threads = 0;                  // 0: one per hardware thread
    std::uint64_t maxStates = 20'000'000;  // for the proof that no shorter solution exists
    bool quality = false;  // also the generator's promises: layout form, no repeats, no trivial lines
    // Only this many stages, drawn from sampleSeed (0: every stage); one of them missing fails.
    std::size_t sample = 0;
    std::uint64_t sampleSeed = 0;
};

struct FileVerdict {
    std::string name;
    bool ok = false;
    std::string message;  // the first problem found, or a summary when ok
    std::int32_t moves = 0;
    std::int32_t boxes = 0;
    std::uint64_t states = 0;
    std::string key;  // canonical layout, for the repeat check
};

struct FolderVerdict {
    std::vector<FileVerdict> files;  // in stage order; only the sampled ones when sampling
    std::size_t failures = 0;
    double seconds = 0;
};

// One level file's text; `stageNumber` is the 1-based number its name carries (the straight-line rule
// depends on it).
[[nodiscard]] FileVerdict verifyLevelText(const std::string& name, const std::string& text,
                                          std::size_t stageNumber, const VerifyOptions& options);

// Every file named mapdata<N> in the folder, in stage order. Missing numbers between 1 and the highest are
// failures too, as the game would find no stage there.
[[nodiscard]] FolderVerdict verifyFolder(const std::filesystem::path& folder, const VerifyOptions& options);

// The stage numbers of the mapdata<N> files in a folder, ascending.
[[nodiscard]] std::vector<std::size_t> levelFileNumbers(const std::filesystem::path& folder);

}  // namespace ck::levels
