// Writes mono 16-bit PCM WAV files.
#include "sounds/wav.hpp"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <string>
#include <system_error>

namespace ck::sound {

namespace {

// WAV is little-endian whatever the host is, so bytes are laid out by hand.
void put16(std::string& out, std::uint32_t v) {
    // Low byte first: 0x1234 goes out as 34 12.
    out.push_back(static_cast<char>(v & 0xFFU));
    out.push_back(static_cast<char>((v >> 8) & 0xFFU));
}
void put32(std::string& out, std::uint32_t v) {
    put16(out, v & 0xFFFFU);
    put16(out, v >> 16);
}

}  // namespace

std::vector<std::int16_t> toPcm16(const Samples& samples) {
    std::vector<std::int16_t> pcm(samples.size());
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const double x = std::clamp(static_cast<double>(samples[i]), -1.0, 1.0);
        // The clamp keeps this product within 16 bits. Scaling by 32767 is symmetric, so -32768
        // never appears; 0.5 gives 16383.5, which rounds away from zero to 16384.
        pcm[i] = static_cast<std::int16_t>(std::lround(x * 32767.0));
    }
    return pcm;
}

Status writeWav(const std::filesystem::path& path, const Samples& samples, int sampleRate) {
    if (sampleRate <= 0) return Error{"invalid sample rate"};
    const std::uint64_t dataBytes = static_cast<std::uint64_t>(samples.size()) * 2U;
    // The 32-bit RIFF size also counts 36 header bytes, so 1000 samples store 2036. Checking
    // before the open leaves an existing file untouched.
    if (dataBytes > 0xFFFFFFFFULL - 36U) return Error{"clip too long for a WAV file"};
    const auto rate = static_cast<std::uint32_t>(sampleRate);
    std::string bytes = "RIFF";
    put32(bytes, static_cast<std::uint32_t>(36U + dataBytes));
    bytes += "WAVEfmt ";
    put32(bytes, 16);
    put16(bytes, 1);  // PCM
    put16(bytes, 1);  // mono
    put32(bytes, rate);
    // Bytes per second, two per mono sample; a doubled positive int still fits in 32 bits.
    put32(bytes, rate * 2U);
    put16(bytes, 2);
    put16(bytes, 16);
    bytes += "data";
    put32(bytes, static_cast<std::uint32_t>(dataBytes));
    for (std::int16_t s : toPcm16(samples)) put16(bytes, static_cast<std::uint16_t>(s));

    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file) return Error{"cannot open " + path.string() + " for writing"};
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Buffered data may only be flushed at close, so the stream is tested after it.
    file.close();
    if (!file) {
        // With an error_code, a failed removal doesn't throw and the write error is still what
        // gets returned.
        std::error_code ignored;
        std::filesystem::remove(path, ignored);
        return Error{"could not write " + path.string()};
    }
    return {};
}

}  // namespace ck::sound
