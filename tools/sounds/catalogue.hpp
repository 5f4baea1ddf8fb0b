// Every clip the game ships, by name: the effects and the music loops.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/result.hpp"
#include "sounds/signal.hpp"

namespace ck::sound {

enum class ClipKind : std::uint8_t { Effect, Music };

struct ClipInfo {
    std::string_view name;  // file name without extension
    ClipKind kind;
};

inline constexpr double kSampleRate = 44100.0;

// Effects first, then music, in a fixed order.
[[nodiscard]] std::vector<ClipInfo> clipCatalogue();

// The mastered clip. The same name and rate always give the same samples. Effects start and
// end at zero; music is one loop whose end flows into its start. An unknown name or a song
// that does not parse is an error.
[[nodiscard]] Result<Samples> renderClip(std::string_view name, double sampleRate = kSampleRate);

}  // namespace ck::sound
