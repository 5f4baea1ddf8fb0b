// Writes mono 16-bit PCM WAV files.
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include "engine/core/result.hpp"
#include "sounds/signal.hpp"

namespace ck::sound {

// Rounds to 16 bits, clamping anything outside [-1, 1] (mastering keeps clips well inside).
[[nodiscard]] std::vector<std::int16_t> toPcm16(const Samples& samples);

// Writes the whole file or reports why not (unwritable path, full disk); a failed write leaves
// no partial file behind.
[[nodiscard]] Status writeWav(const std::filesystem::path& path, const Samples& samples, int sampleRate);

}  // namespace ck::sound
