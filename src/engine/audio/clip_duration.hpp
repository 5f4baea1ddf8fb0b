// The length of a sound file read from its headers alone, without decoding it: PCM or float WAV
// (from the data size, or the fact chunk of compressed WAV), and Ogg Vorbis or Ogg Opus (from the
// last page's granule position). Reads a few hundred bytes at the start and at most 64 KiB at the
// end, so it is cheap enough to run for every clip a scene names.
#pragma once

#include <filesystem>

#include "engine/core/result.hpp"

namespace ck {

// Seconds; the error names the file and what is wrong with it.
[[nodiscard]] Result<double> readClipDuration(const std::filesystem::path& file);

}  // namespace ck
