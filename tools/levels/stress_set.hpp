// The solver's stress set: rooms with pillars and many boxes, made by random reverse pulls from the
// solved position and, unlike the generator's stages, never filtered by the solver, so it holds the
// hard and the easy alike.
#pragma once

#include <cstdint>
#include <string>

namespace ck::levels {

// `count` levels of `boxes` boxes in the common box-pushing notation, one "Title: NAME" line before
// each and a blank line after it. The same arguments give the same text on every machine.
[[nodiscard]] std::string stressSetText(std::int32_t boxes, std::int32_t count, std::uint64_t seed);

}  // namespace ck::levels
