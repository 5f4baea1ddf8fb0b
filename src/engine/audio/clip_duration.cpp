/*
 * Works out a sound's playing time by walking its container structure. readClipDuration() picks
 * the parser from the first 12 bytes, not from the extension, and a Reader then fetches pieces
 * through readAt(), which may return fewer bytes than asked. A WAV length is frames or bytes over
 * a rate; an Ogg length is the last granule position of the first page's stream over its sample
 * rate. The little-endian helpers check no bounds, so their callers establish the length first.
 */
#include "engine/audio/clip_duration.hpp"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace ck {

namespace {

using Bytes = std::vector<unsigned char>;

// Enough for the first Ogg page with its identification packet; the end is searched over 64 KiB
// because an Ogg page is at most 65,307 bytes, so the last page header always lies within it.
constexpr std::size_t kOggHeadBytes = 4096;
constexpr std::size_t kOggTailBytes = 65536 + 512;
// The fixed part of a page header; the segment table follows it, one byte per segment.
constexpr std::size_t kOggPageHeader = 27;
// All bits set marks a page on which no packet ends, so it carries no usable position.
constexpr std::uint64_t kNoGranule = ~std::uint64_t{0};

std::uint16_t le16(const Bytes& b, std::size_t at) {
    return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8));
}
std::uint32_t le32(const Bytes& b, std::size_t at) {
    // Each byte is widened to unsigned before its shift, since a byte of 0x80 or more shifted by
    // 24 as an int would reach the sign bit. Bytes 44 AC 00 00 give 0xAC44 = 44100.
    return static_cast<std::uint32_t>(b[at]) | (static_cast<std::uint32_t>(b[at + 1]) << 8) |
           (static_cast<std::uint32_t>(b[at + 2]) << 16) | (static_cast<std::uint32_t>(b[at + 3]) << 24);
}
std::uint64_t le64(const Bytes& b, std::size_t at) {
    return static_cast<std::uint64_t>(le32(b, at)) | (static_cast<std::uint64_t>(le32(b, at + 4)) << 32);
}
bool matches(const Bytes& b, std::size_t at, std::string_view tag) {
    // The length test comes first, so a short read simply fails to match instead of being read
    // past its end.
    return at + tag.size() <= b.size() && std::memcmp(b.data() + at, tag.data(), tag.size()) == 0;
}

Bytes readAt(std::ifstream& in, std::uintmax_t offset, std::size_t count) {
    Bytes bytes(count);
    // An earlier read that hit the file end leaves the stream failed, and seeking would then do
    // nothing.
    in.clear();
    in.seekg(static_cast<std::streamoff>(offset));
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(count));
    // Shrinks to what really arrived; callers detect truncation by this size.
    bytes.resize(static_cast<std::size_t>(std::max<std::streamsize>(in.gcount(), 0)));
    return bytes;
}

class Reader {
public:
    // Path and stream are kept by reference, so both must outlive the Reader.
    Reader(const std::filesystem::path& file, std::ifstream& in, std::uintmax_t size)
        : file_(file), in_(in), size_(size) {}

    [[nodiscard]] Error fail(std::string_view why) const {
        return Error{"sound file " + file_.string() + ": " + std::string(why)};
    }

    Result<double> wav() {
        bool haveFormat = false;
        bool haveData = false;
        bool haveFact = false;
        std::uint16_t formatTag = 0;
        std::uint16_t blockAlign = 0;
        std::uint32_t rate = 0;
        std::uint32_t byteRate = 0;
        std::uint32_t factFrames = 0;
        std::uint64_t dataBytes = 0;
        // Chunks start after the 12 bytes of "RIFF", the size and "WAVE".
        std::uintmax_t at = 12;
        // Stops once format and data are both known, so a fact chunk is seen only if it comes
        // before the later of the two. The bound also keeps `size_ - body` below from wrapping.
        while (at + 8 <= size_ && !(haveFormat && haveData)) {
            const Bytes header = readAt(in_, at, 8);
            if (header.size() < 8) break;
            const std::uint32_t chunkSize = le32(header, 4);
            const std::uintmax_t body = at + 8;
            if (matches(header, 0, "fmt ")) {
                // The first 16 bytes hold every field used here; longer format chunks are not read
                // further.
                const Bytes fmt = readAt(in_, body, std::min<std::uint32_t>(chunkSize, 16));
                if (fmt.size() < 16) return fail("fmt chunk is cut short");
                formatTag = le16(fmt, 0);
                rate = le32(fmt, 4);
                byteRate = le32(fmt, 8);
                blockAlign = le16(fmt, 12);
                haveFormat = true;
            } else if (matches(header, 0, "fact") && chunkSize >= 4) {
                const Bytes fact = readAt(in_, body, 4);
                if (fact.size() == 4) {
                    factFrames = le32(fact, 0);
                    haveFact = true;
                }
            } else if (matches(header, 0, "data")) {
                // Writers that stream often leave the size unfinished; the file end bounds it.
                dataBytes = std::min<std::uintmax_t>(chunkSize, size_ - body);
                haveData = true;
            }
            // Chunks are padded to an even length: a 5-byte chunk with its body at 44 puts the
            // next header at 50. The sum is done in uintmax_t, so a huge 32-bit size cannot wrap
            // it back and loop.
            at = body + chunkSize + (chunkSize & 1U);
        }
        if (!haveFormat) return fail("no fmt chunk");
        if (!haveData) return fail("no data chunk");
        if (rate == 0) return fail("sample rate 0");
        constexpr std::uint16_t kPcm = 1, kFloat = 3, kExtensible = 0xFFFE;
        const bool plain = formatTag == kPcm || formatTag == kFloat || formatTag == kExtensible;
        if (plain && blockAlign > 0) {
            // 176,402 bytes in 4-byte frames make 44,100 whole frames, which is 1 second at 44,100
            // Hz.
            const auto wholeFrames = dataBytes / blockAlign;  // a torn last frame does not play
            return static_cast<double>(wholeFrames) / rate;
        }
        // In compressed data a block is not one frame, so the stated frame count is preferred, and
        // the byte rate is the fallback.
        if (haveFact) return static_cast<double>(factFrames) / rate;
        if (byteRate > 0) return static_cast<double>(dataBytes) / byteRate;
        return fail("compressed WAV without a length");
    }

    Result<double> ogg() {
        const Bytes head =
            readAt(in_, 0, static_cast<std::size_t>(std::min<std::uintmax_t>(size_, kOggHeadBytes)));
        if (head.size() < kOggPageHeader || head[4] != 0) return fail("bad first Ogg page");
        const std::size_t segments = head[26];
        // With one segment in the table, the first packet starts at 27 + 1 = 28.
        const std::size_t packet = kOggPageHeader + segments;
        if (packet > head.size()) return fail("first Ogg page is cut short");
        const std::uint32_t serial = le32(head, 14);

        double rate = 0;
        std::uint64_t preSkip = 0;
        if (matches(head, packet, "\x01vorbis") && packet + 16 <= head.size()) {
            // The rate follows 7 bytes of packet type and tag, 4 of version and 1 of channel
            // count.
            rate = le32(head, packet + 12);
        } else if (matches(head, packet, "OpusHead") && packet + 12 <= head.size()) {
            rate = 48000;  // Opus granule positions always count 48 kHz samples
            // Samples the decoder discards at the start; granule positions count them, so they are
            // subtracted at the end.
            preSkip = le16(head, packet + 10);
        } else {
            return fail("not Vorbis or Opus");
        }
        if (rate <= 0) return fail("sample rate 0");

        const std::uintmax_t tailStart = size_ > kOggTailBytes ? size_ - kOggTailBytes : 0;
        const Bytes tail = readAt(in_, tailStart, static_cast<std::size_t>(size_ - tailStart));
        // The last page of our stream that ends a packet carries the total sample count.
        for (std::size_t at = tail.size() >= kOggPageHeader ? tail.size() - kOggPageHeader + 1 : 0;
             at-- > 0;) {
            // Scanning runs backwards from the last offset with room for a full 27-byte header,
            // which keeps these fixed offsets in bounds. The version and serial tests pass over
            // other streams' pages and stray "OggS" bytes in the audio data.
            if (!matches(tail, at, "OggS") || tail[at + 4] != 0 || le32(tail, at + 14) != serial) continue;
            const std::uint64_t granule = le64(tail, at + 6);
            if (granule == kNoGranule) continue;
            // The comparison keeps the unsigned subtraction from wrapping. For Opus, granule
            // 48,312 with a pre-skip of 312 gives 48,000 / 48,000 = 1 second.
            return granule > preSkip ? static_cast<double>(granule - preSkip) / rate : 0.0;
        }
        return fail("no final Ogg page");
    }

private:
    const std::filesystem::path& file_;
    std::ifstream& in_;
    std::uintmax_t size_;
};

}  // namespace

Result<double> readClipDuration(const std::filesystem::path& file) {
    std::error_code error;
    // The error_code form turns a missing file into an Error result instead of an exception.
    const std::uintmax_t size = std::filesystem::file_size(file, error);
    if (error) return Error{"sound file " + file.string() + ": " + error.message()};
    std::ifstream in(file, std::ios::binary);
    if (!in) return Error{"sound file " + file.string() + ": cannot be opened"};
    Reader reader(file, in, size);
    // A file under 12 bytes yields a shorter buffer, which the tag checks handle.
    const Bytes magic = readAt(in, 0, 12);
    if (matches(magic, 0, "RIFF") && matches(magic, 8, "WAVE")) return reader.wav();
    if (matches(magic, 0, "OggS")) return reader.ogg();
    return reader.fail("neither WAV nor Ogg");
}

}  // namespace ck
