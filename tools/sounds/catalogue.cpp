// Every clip the game ships, by name.
#include "sounds/catalogue.hpp"

#include <array>
#include <string>

#include "sounds/effects.hpp"
#include "sounds/mastering.hpp"
#include "sounds/mixdown.hpp"
#include "sounds/songs.hpp"

namespace ck::sound {

namespace {

// Holds a pointer to the composing function, so a song is built when its clip is rendered and not
// for a listing.
struct MusicRecipe {
    std::string_view name;
    Result<Song> (*compose)();
};

constexpr std::array<MusicRecipe, 3> kMusic{{
    {"music1", marimbaGroove},
    {"music2", bellLounge},
    {"music3", bouncyRomp},
}};

}  // namespace

std::vector<ClipInfo> clipCatalogue() {
    std::vector<ClipInfo> clips;
    for (const EffectRecipe& e : effectRecipes()) clips.push_back({e.name, ClipKind::Effect});
    for (const MusicRecipe& m : kMusic) clips.push_back({m.name, ClipKind::Music});
    return clips;
}

Result<Samples> renderClip(std::string_view name, double sampleRate) {
    // Written as a negated range so that NaN, for which both comparisons are false, is refused
    // too.
    if (!(sampleRate >= 8000.0 && sampleRate <= 192000.0))
        return Error{"sample rate must be 8000..192000 Hz"};
    // Effects are searched before songs, so a song sharing an effect's name would not be reached.
    // They are mastered here, while a song goes straight to renderLoop().
    for (const EffectRecipe& e : effectRecipes()) {
        if (e.name != name) continue;
        Samples samples = e.render(sampleRate);
        masterEffect(samples, sampleRate);
        return samples;
    }
    for (const MusicRecipe& m : kMusic) {
        if (m.name != name) continue;
        Result<Song> song = m.compose();
        if (!song) return Error{std::string(name) + ": " + song.error()};
        return renderLoop(song.value(), sampleRate);
    }
    return Error{"no clip named '" + std::string(name) + "'"};
}

}  // namespace ck::sound
