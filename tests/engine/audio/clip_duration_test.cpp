/*
 * Checks readClipDuration against WAV and Ogg files built byte by byte, so that the header fields
 * under test have known values. Helpers assemble pages, codec headers and altered WAVs; the
 * fixture writes the bytes to a file in its sound folder and reads the length back. One table
 * pairs readable input with its length in seconds, the other pairs broken input with a piece of
 * the error text it must give. For Ogg the expected length comes from the last usable granule of
 * the first page's stream, divided by the rate.
 */
#include "engine/audio/clip_duration.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "engine/audio/audio_test_support.hpp"

namespace ck {
namespace {

using test::Bytes;
using test::putLe;
using test::putTag;

// An Ogg page; the checksum is left 0, which the reader does not look at.
Bytes oggPage(std::uint32_t serial, std::uint64_t granule, const Bytes& body) {
    Bytes page;
    putTag(page, "OggS");
    page.push_back(0);  // version
    page.push_back(0);  // flags
    putLe(page, granule, 8);
    putLe(page, serial, 4);
    putLe(page, 0, 4);  // sequence
    putLe(page, 0, 4);  // checksum
    Bytes lacing;
    std::size_t left = body.size();
    // The body is cut into lacing values of at most 255, and a value below 255 ends the packet. A
    // body of 4000 bytes gives fifteen 255s and a 175; one of exactly 255 needs a closing 0, hence
    // the second loop condition. The count must fit one byte, so a body may hold at most 65024
    // bytes.
    do {
        const std::size_t piece = left < 255 ? left : 255;
        lacing.push_back(static_cast<unsigned char>(piece));
        left -= piece;
    } while (left > 0 || lacing.back() == 255);
    page.push_back(static_cast<unsigned char>(lacing.size()));
    page.insert(page.end(), lacing.begin(), lacing.end());
    page.insert(page.end(), body.begin(), body.end());
    return page;
}

Bytes vorbisIdentification(std::uint32_t rate) {
    Bytes packet{0x01};
    putTag(packet, "vorbis");
    putLe(packet, 0, 4);  // version
    packet.push_back(1);  // channels
    putLe(packet, rate, 4);
    for (int i = 0; i < 3; ++i) putLe(packet, 0, 4);  // bit rates
    packet.push_back(0xB8);
    packet.push_back(0x01);
    return packet;
}

// The pre-skip is taken off the final granule: 48312 - 312 leaves 48000 samples, 1 second at 48
// kHz.
Bytes opusHead(std::uint16_t preSkip) {
    Bytes packet;
    putTag(packet, "OpusHead");
    packet.push_back(1);  // version
    packet.push_back(1);  // channels
    putLe(packet, preSkip, 2);
    putLe(packet, 48000, 4);
    putLe(packet, 0, 3);  // gain, mapping family
    return packet;
}

Bytes concat(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const Bytes& part : parts) out.insert(out.end(), part.begin(), part.end());
    return out;
}

// All bits set marks a page on which no packet ends, so it carries no position and the reader must
// fall back to an earlier page.
constexpr std::uint64_t kNoGranule = ~std::uint64_t{0};
const Bytes kAudioBody(4000, 0x55);

struct Case {
    const char* name;
    Bytes bytes;
    double seconds;
};

class ClipDurationTest : public ::testing::Test {
protected:
    test::SoundDir dir;
    Result<double> read(const Bytes& bytes) {
        const auto file = dir / "clip.bin";
        test::writeBytes(file, bytes);
        return readClipDuration(file);
    }
};

Bytes wavWithOddListChunk() {
    // An odd-sized chunk before the samples is padded to even length; missing the pad byte
    // makes the reader lose the data chunk.
    Bytes wav = test::wavBytes(4000);
    Bytes list;
    putTag(list, "LIST");
    // The chunk size counts the 3 content bytes but not the pad.
    putLe(list, 3, 4);
    putTag(list, "abc");
    list.push_back(0);  // pad
    // Offset 36 is just past the 12-byte RIFF header and the 24-byte fmt chunk, so the new chunk
    // lands in front of the data chunk.
    wav.insert(wav.begin() + 36, list.begin(), list.end());
    return wav;
}

Bytes wavWithUnfinishedSize() {
    Bytes wav = test::wavBytes(8000);
    // The size now claims far more than the 8000 samples present; the expected 1.0 s can only come
    // from the bytes really in the file.
    for (int i = 0; i < 4; ++i) wav[40 + i] = 0xFF;  // data size as a streaming writer leaves it
    return wav;
}

TEST_F(ClipDurationTest, ReadsLengthFromHeaders) {
    // Ogg rows work out as granule / rate, such as 88200 / 44100 = 2.0. In the row with another
    // stream, taking the page of serial 9 would give about 125 s instead of 1.0.
    const Case cases[] = {
        {"wav 8 kHz mono", test::wavBytes(2000, 8000, 1), 0.25},
        {"wav 44.1 kHz stereo", test::wavBytes(66150, 44100, 2), 1.5},
        {"wav without samples", test::wavBytes(0), 0.0},
        {"wav with odd chunk", wavWithOddListChunk(), 0.5},
        {"wav size past the end", wavWithUnfinishedSize(), 1.0},
        {"vorbis", concat({oggPage(7, 0, vorbisIdentification(44100)), oggPage(7, 88200, kAudioBody)}), 2.0},
        {"opus minus pre-skip", concat({oggPage(3, 0, opusHead(312)), oggPage(3, 48312, kAudioBody)}), 1.0},
        {"last page ends no packet",
         concat({oggPage(7, 0, vorbisIdentification(22050)), oggPage(7, 11025, kAudioBody),
                 oggPage(7, kNoGranule, kAudioBody)}),
         0.5},
        {"other stream after ours",
         concat({oggPage(7, 0, vorbisIdentification(8000)), oggPage(7, 8000, kAudioBody),
                 oggPage(9, 999999, kAudioBody)}),
         1.0},
        {"long file",
         concat({oggPage(7, 0, vorbisIdentification(8000)), oggPage(7, 100, Bytes(60000, 1)),
                 oggPage(7, 200, Bytes(60000, 2)), oggPage(7, 24000, Bytes(60000, 3))}),
         3.0},
    };
    for (const Case& c : cases) {
        const Result<double> length = read(c.bytes);
        ASSERT_TRUE(length.ok()) << c.name << ": " << length.error();
        EXPECT_NEAR(length.value(), c.seconds, 1e-9) << c.name;
    }
}

TEST_F(ClipDurationTest, BadFilesAreErrorsNamingTheFileAndTheFault) {
    Bytes riffOnly;
    putTag(riffOnly, "RIFF");
    putLe(riffOnly, 4, 4);
    putTag(riffOnly, "WAVE");
    Bytes fmtOnly = test::wavBytes(0);
    // 36 bytes keep the RIFF header and the whole fmt chunk and drop the data chunk.
    fmtOnly.resize(36);
    Bytes fmtCut = test::wavBytes(0);
    // 28 bytes end 8 bytes into the 16-byte fmt content.
    fmtCut.resize(28);
    Bytes zeroRate = test::wavBytes(100);
    // Bytes 24 to 27 hold the sample rate, the divisor of the length.
    for (int i = 0; i < 4; ++i) zeroRate[24 + i] = 0;
    const struct {
        const char* name;
        Bytes bytes;
        const char* fault;
    } cases[] = {
        {"empty", {}, "neither WAV nor Ogg"},
        {"text", Bytes{'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', '!'}, "neither WAV nor Ogg"},
        {"no chunks", riffOnly, "no fmt chunk"},
        {"no samples chunk", fmtOnly, "no data chunk"},
        {"fmt cut short", fmtCut, "cut short"},
        {"rate 0", zeroRate, "sample rate 0"},
        {"ogg flac",
         concat({oggPage(1, 0, Bytes{0x7F, 'F', 'L', 'A', 'C', 1, 0, 0, 0}), oggPage(1, 10, kAudioBody)}),
         "not Vorbis or Opus"},
        {"ogg headers only", Bytes{'O', 'g', 'g', 'S', 0, 0}, "bad first Ogg page"},
    };
    for (const auto& c : cases) {
        const Result<double> length = read(c.bytes);
        ASSERT_FALSE(length.ok()) << c.name;
        EXPECT_NE(length.error().find("clip.bin"), std::string::npos) << c.name << ": " << length.error();
        EXPECT_NE(length.error().find(c.fault), std::string::npos) << c.name << ": " << length.error();
    }
    const Result<double> missing = readClipDuration(dir / "absent.wav");
    ASSERT_FALSE(missing.ok());
    EXPECT_NE(missing.error().find("absent.wav"), std::string::npos) << missing.error();
}

}  // namespace
}  // namespace ck
