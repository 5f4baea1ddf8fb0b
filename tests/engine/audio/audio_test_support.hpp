// Helpers for the audio tests: a scratch sound folder and tiny sound files written byte by byte,
// so the tests know exactly how long each clip is.
#pragma once

#include <unistd.h>

#include <atomic>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <random>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace ck::test {

using Bytes = std::vector<unsigned char>;

// A fresh folder under the system temp folder, removed with everything in it.
class SoundDir {
public:
    SoundDir() {
        static std::atomic<int> counter{0};
        std::random_device random;
        path_ = std::filesystem::temp_directory_path() /
                ("ck-audio-" + std::to_string(::getpid()) + "-" + std::to_string(counter++) + "-" +
                 std::to_string(random()));
        std::filesystem::create_directories(path_);
    }
    ~SoundDir() {
        std::error_code error;
        std::filesystem::remove_all(path_, error);
    }
    SoundDir(const SoundDir&) = delete;
    SoundDir& operator=(const SoundDir&) = delete;

    [[nodiscard]] const std::filesystem::path& path() const noexcept { return path_; }
    [[nodiscard]] std::filesystem::path operator/(std::string_view file) const { return path_ / file; }

private:
    std::filesystem::path path_;
};

// Little-endian, `bytes` of 1 to 8.
inline void putLe(Bytes& out, std::uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<unsigned char>(value >> (8 * i)));
}
inline void putTag(Bytes& out, std::string_view tag) {
    out.insert(out.end(), tag.begin(), tag.end());
}

inline void writeBytes(const std::filesystem::path& file, const Bytes& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// 16-bit PCM: `frames` sample frames of a quiet 440 Hz tone.
inline Bytes wavBytes(std::uint32_t frames, std::uint32_t rate = 8000, std::uint16_t channels = 1) {
    const std::uint16_t blockAlign = static_cast<std::uint16_t>(channels * 2);
    const std::uint32_t dataSize = frames * blockAlign;
    Bytes out;
    putTag(out, "RIFF");
    putLe(out, 36 + dataSize, 4);
    putTag(out, "WAVE");
    putTag(out, "fmt ");
    putLe(out, 16, 4);
    putLe(out, 1, 2);  // PCM
    putLe(out, channels, 2);
    putLe(out, rate, 4);
    putLe(out, rate * blockAlign, 4);
    putLe(out, blockAlign, 2);
    putLe(out, 16, 2);
    putTag(out, "data");
    putLe(out, dataSize, 4);
    for (std::uint32_t frame = 0; frame < frames; ++frame) {
        const double phase = 2 * std::numbers::pi * 440.0 * frame / rate;
        const auto sample = static_cast<std::int16_t>(std::lround(3000 * std::sin(phase)));
        for (std::uint16_t c = 0; c < channels; ++c) putLe(out, static_cast<std::uint16_t>(sample), 2);
    }
    return out;
}

// A WAV of `seconds` (rounded down to whole frames) at 8 kHz mono, as <dir>/<name>.wav.
inline void writeWav(const std::filesystem::path& dir, std::string_view name, double seconds,
                     std::uint32_t rate = 8000) {
    writeBytes(dir / (std::string(name) + ".wav"),
               wavBytes(static_cast<std::uint32_t>(seconds * rate), rate));
}

}  // namespace ck::test
