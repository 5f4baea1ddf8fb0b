#include "sounds/catalogue.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <ostream>
#include <string>

namespace ck::sound {
namespace {

double meanOf(const Samples& s) {
    return std::accumulate(s.begin(), s.end(), 0.0) / static_cast<double>(s.size());
}

double peakOf(const Samples& s) {
    double peak = 0.0;
    for (float x : s) peak = std::max(peak, static_cast<double>(std::abs(x)));
    return peak;
}

struct EffectCase {
    const char* name;
    double minSeconds;
    double maxSeconds;
};

// How long each effect may last where the game plays it: a push plays on every step, so it
// must be over before the next one; a click must not lag behind the finger.
constexpr EffectCase kEffects[] = {
    {"push", 0.25, 0.35}, {"exhale", 0.3, 0.5},       {"boom", 0.6, 1.0},    {"tele", 0.45, 0.75},
    {"hint", 0.4, 0.6},   {"win", 1.5, 2.0},          {"click", 0.04, 0.08}, {"gift_appear", 0.45, 0.75},
    {"spin", 2.2, 2.8},   {"item_collect", 0.4, 0.6},
};

// Names the case in failure messages instead of dumping its bytes.
void PrintTo(const EffectCase& c, std::ostream* os) {
    *os << c.name;
}

class SoundEffectClip : public testing::TestWithParam<EffectCase> {};

TEST_P(SoundEffectClip, IsCleanAndAsLongAsTheGameNeeds) {
    const EffectCase& c = GetParam();
    const Result<Samples> clip = renderClip(c.name);
    ASSERT_TRUE(clip.ok()) << clip.error();
    const Samples& s = clip.value();
    const double seconds = static_cast<double>(s.size()) / kSampleRate;
    EXPECT_GE(seconds, c.minSeconds);
    EXPECT_LE(seconds, c.maxSeconds);
    // Starts and ends at silence: no click when the clip starts or is cut off at its end.
    EXPECT_EQ(s.front(), 0.0F);
    EXPECT_EQ(s.back(), 0.0F);
    const double peak = peakOf(s);
    EXPECT_GT(peak, 0.1) << "nearly silent";
    EXPECT_LT(peak, 0.9) << "no headroom for the encoder";
    EXPECT_LT(std::abs(meanOf(s)), 0.002) << "DC offset";
    EXPECT_TRUE(std::all_of(s.begin(), s.end(), [](float x) { return std::isfinite(x); }));
}

INSTANTIATE_TEST_SUITE_P(Effects, SoundEffectClip, testing::ValuesIn(kEffects),
                         [](const testing::TestParamInfo<EffectCase>& param) {
                             return std::string(param.param.name);
                         });

TEST(SoundCatalogue, ListsEveryEffectAndThreeMusicTracks) {
    std::size_t effects = 0;
    std::size_t music = 0;
    for (const ClipInfo& clip : clipCatalogue()) {
        (clip.kind == ClipKind::Music ? music : effects) += 1;
        if (clip.kind != ClipKind::Effect) continue;
        EXPECT_TRUE(std::any_of(std::begin(kEffects), std::end(kEffects),
                                [&clip](const EffectCase& c) { return clip.name == c.name; }))
            << clip.name << " has no length rule here";
    }
    EXPECT_EQ(effects, std::size(kEffects));
    EXPECT_EQ(music, 3U);
}

TEST(SoundCatalogue, UnknownNamesAndRatesAreErrors) {
    EXPECT_FALSE(renderClip("no_such_clip").ok());
    EXPECT_FALSE(renderClip("push", 0.0).ok());
    EXPECT_FALSE(renderClip("push", -44100.0).ok());
    EXPECT_FALSE(renderClip("music1", std::nan("")).ok());
}

// The music is rendered at a low rate here: the arrangement and the loop are the same at any
// rate, and it keeps the sanitizer build quick.
constexpr double kMusicTestRate = 8000.0;

class SoundMusicClip : public testing::TestWithParam<const char*> {};

TEST_P(SoundMusicClip, LoopsForOneToTwoMinutesWithoutAJump) {
    const Result<Samples> clip = renderClip(GetParam(), kMusicTestRate);
    ASSERT_TRUE(clip.ok()) << clip.error();
    const Samples& s = clip.value();
    const double seconds = static_cast<double>(s.size()) / kMusicTestRate;
    EXPECT_GE(seconds, 60.0);
    EXPECT_LE(seconds, 120.0);
    EXPECT_LT(peakOf(s), 0.9);
    EXPECT_LT(std::abs(meanOf(s)), 1e-4) << "DC offset";

    // The step from the last sample back to the first must look like any other step.
    std::vector<double> steps(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) steps[i] = std::abs(s[(i + 1) % s.size()] - s[i]);
    const double seam = steps.back();
    std::nth_element(steps.begin(), steps.begin() + static_cast<std::ptrdiff_t>(steps.size() * 99 / 100),
                     steps.end());
    EXPECT_LE(seam, steps[steps.size() * 99 / 100]);
    EXPECT_LT(std::abs(s.front()), 0.02F);
}

INSTANTIATE_TEST_SUITE_P(Music, SoundMusicClip, testing::Values("music1", "music2", "music3"));

}  // namespace
}  // namespace ck::sound
