/*
 * Writes clips into a scratch directory and checks the resulting bytes directly, so a mistake in
 * the writer cannot be hidden by a reader that shares it. The fixture makes a fresh directory for
 * each test and removes it afterwards. Failed writes must return an error.
 */
#include "sounds/wav.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace ck::sound {
namespace {

class SoundWav : public testing::Test {
protected:
    void SetUp() override {
        // The test's name is part of the path, so tests of this fixture running in parallel
        // processes do not delete each other's files.
        dir_ = std::filesystem::temp_directory_path() /
               ("ck_wav_test_" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    [[nodiscard]] static std::vector<unsigned char> bytesOf(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // The top byte is widened before its shift, as 128 or more shifted by 24 does not fit a signed
    // int. The caller must make sure that four bytes follow `at`.
    [[nodiscard]] static std::uint32_t le32(const std::vector<unsigned char>& b, std::size_t at) {
        return b[at] | (b[at + 1] << 8U) | (b[at + 2] << 16U) |
               (static_cast<std::uint32_t>(b[at + 3]) << 24U);
    }
    [[nodiscard]] static std::int16_t le16(const std::vector<unsigned char>& b, std::size_t at) {
        return static_cast<std::int16_t>(b[at] | (b[at + 1] << 8U));
    }

    std::filesystem::path dir_;
};

TEST_F(SoundWav, WritesAMono16BitFileThatReadsBack) {
    const Samples samples{0.0F, 0.5F, -0.5F, 1.0F, -1.0F, 1.7F, -3.0F};
    const std::filesystem::path file = dir_ / "clip.wav";
    ASSERT_TRUE(writeWav(file, samples, 22050).ok());
    const std::vector<unsigned char> b = bytesOf(file);
    // Seven samples give 44 + 14 = 58 bytes, so the size field at offset 4 holds 50.
    ASSERT_EQ(b.size(), 44U + 2U * samples.size());
    EXPECT_EQ(std::string(b.begin(), b.begin() + 4), "RIFF");
    EXPECT_EQ(le32(b, 4), b.size() - 8U);
    EXPECT_EQ(std::string(b.begin() + 8, b.begin() + 16), "WAVEfmt ");
    EXPECT_EQ(le16(b, 20), 1);  // PCM
    EXPECT_EQ(le16(b, 22), 1);  // mono
    EXPECT_EQ(le32(b, 24), 22050U);
    // Bytes per second: 22050 samples of two bytes each.
    EXPECT_EQ(le32(b, 28), 44100U);
    EXPECT_EQ(le16(b, 34), 16);
    EXPECT_EQ(le32(b, 40), 2U * samples.size());
    // Out-of-range samples clamp instead of wrapping round to the opposite sign.
    const std::vector<std::int16_t> expected{0, 16384, -16384, 32767, -32767, 32767, -32767};
    // Full scale is 32767 on both sides, so -1.0 gives -32767, and 0.5 gives 16383.5, rounded away
    // from zero to 16384.
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(le16(b, 44 + 2 * i), expected[i]) << i;
}

TEST_F(SoundWav, UnwritablePathIsAnErrorAndLeavesNoFile) {
    // The parent directory is never created, so the file cannot be opened.
    const std::filesystem::path file = dir_ / "missing" / "clip.wav";
    const Status written = writeWav(file, Samples(10, 0.1F), 44100);
    EXPECT_FALSE(written.ok());
    EXPECT_NE(written.error().find("clip.wav"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(file));
    EXPECT_FALSE(writeWav(dir_ / "rate.wav", Samples(10, 0.1F), 0).ok());
}

}  // namespace
}  // namespace ck::sound
