#include "sounds/mixdown.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace ck::sound {
namespace {

constexpr double kRate = 8000.0;

double rmsOf(const Samples& s, std::size_t from, std::size_t to) {
    double sum = 0.0;
    for (std::size_t i = from; i < to; ++i) sum += static_cast<double>(s[i]) * s[i];
    return std::sqrt(sum / static_cast<double>(to - from));
}

// |x[i] - 2 x[i-1] + x[i-2]| with the loop read circularly: a jump in value or slope shows up
// here as an outlier.
double curvatureAt(const Samples& s, std::size_t i) {
    const std::size_t n = s.size();
    return std::abs(static_cast<double>(s[i % n]) - 2.0 * s[(i + n - 1) % n] + s[(i + n - 2) % n]);
}

// One bar whose only note is a low bell struck on the last beat, so most of its ring lies past
// the end of the loop. No room effects: they would smear a missing tail over the seam.
Song tailSong() {
    Arranger a(120.0, 1, 0.0, 7);
    a.chords("C:16");
    a.melody({Instrument::Bell, 1.0F, 0.0F, 0.0F}, 0, "-:12 C4:4");
    Result<Song> song = a.finish();
    EXPECT_TRUE(song.ok());
    return std::move(song).value();
}

TEST(SoundMixdown, NotesRingingPastTheEndAreFoldedIntoTheHead) {
    const Samples loop = renderLoop(tailSong(), kRate);
    ASSERT_EQ(loop.size(), 16000U);  // one 4/4 bar at 120 bpm
    // The bell is struck at 1.5 s and rings for seconds; its tail must be heard in the first
    // quarter second, not cut off.
    const double head = rmsOf(loop, 0, 2000);
    const double body = rmsOf(loop, 12000, 16000);
    EXPECT_GT(head, 0.3 * body);
}

TEST(SoundMixdown, TheLoopSeamIsNoRougherThanTheRestOfTheLoop) {
    const Samples loop = renderLoop(tailSong(), kRate);
    ASSERT_FALSE(loop.empty());
    std::vector<double> curvature;
    for (std::size_t i = 2; i < loop.size(); ++i) curvature.push_back(curvatureAt(loop, i));
    const auto p99 = curvature.begin() + static_cast<std::ptrdiff_t>(curvature.size() * 99 / 100);
    std::nth_element(curvature.begin(), p99, curvature.end());
    EXPECT_LE(curvatureAt(loop, loop.size()), *p99);
    EXPECT_LE(curvatureAt(loop, loop.size() + 1), *p99);
    // The loop starts on a zero crossing, so its first play does not click either.
    EXPECT_LT(std::abs(loop[0]), 0.02F);
}

TEST(SoundMixdown, SameSongSameSamples) {
    const Song song = tailSong();
    EXPECT_EQ(renderLoop(song, kRate), renderLoop(song, kRate));
}

}  // namespace
}  // namespace ck::sound
