// Recipes for the game's sound effects; each is a fixed-seed function of the sample rate.
#pragma once

#include <array>
#include <string_view>

#include "sounds/signal.hpp"

namespace ck::sound {

struct EffectRecipe {
    std::string_view name;
    Samples (*render)(double sampleRate);  // raw, before mastering
};

// Every effect the game plays, by file name.
[[nodiscard]] const std::array<EffectRecipe, 10>& effectRecipes() noexcept;

}  // namespace ck::sound
