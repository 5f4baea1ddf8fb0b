// Moving a damaged database out of the way without losing it.
//
// The file and its "-wal" and "-shm" companions (the write-ahead log may hold the newest
// progress) are renamed to "<file>.corrupt-YYYYMMDD-HHMMSS" (local time), with "-2", "-3", ...
// appended when a backup of that name, or one of its companions, already exists. Nothing is
// ever deleted or overwritten.
#pragma once

#include <chrono>
#include <filesystem>

#include "engine/core/result.hpp"

namespace ck {

// attempt 1 is the plain timestamped name; attempt n > 1 appends "-n".
[[nodiscard]] std::filesystem::path corruptBackupPath(const std::filesystem::path& file,
                                                      std::chrono::system_clock::time_point when,
                                                      int attempt);

// Returns the path the main file now has. On failure nothing has been moved: a companion that
// cannot follow the main file puts the main file back, because a fresh database must never
// start next to an old write-ahead log (SQLite would replay it into the new file).
[[nodiscard]] Result<std::filesystem::path> moveCorruptAside(const std::filesystem::path& file,
                                                             std::chrono::system_clock::time_point when);

}  // namespace ck
