// The text notation the songs are written in, and its parser.
//
// Time is counted in sixteenth-note steps, kStepsPerBar to a 4/4 bar.
//  - Notes:   "E5:2 G5:2 -:4 | C6:8"  pitch (letter, optional # or b, octave; C4 = MIDI 60) or "-"
//             for a rest, then ":" and the length in steps.
//  - Chords:  "C:16 Am:8 G7:8"  root letter, optional # or b, then a quality from
//             "", m, 7, maj7, m7, sus4, 7sus4, add9, m9.
//  - In both, a "|" asserts that a bar ends exactly there, so a miscounted bar is reported
//    instead of shifting the rest of the song.
// Every parser returns an error naming the offending token; none of them throws.
#pragma once

#include <string_view>
#include <vector>

#include "engine/core/result.hpp"

namespace ck::sound {

inline constexpr int kStepsPerBar = 16;

struct NoteToken {
    int midi = 0;  // meaningless for a rest
    int steps = 0;
    bool rest = false;
};

struct Chord {
    int root = 0;                // pitch class, 0 = C
    std::vector<int> intervals;  // semitones above the root, ascending, starting with 0
};

struct ChordSpan {
    Chord chord;
    int startStep = 0;
    int steps = 0;
};

// "C#5" -> 73. Octaves 0..8.
[[nodiscard]] Result<int> parsePitch(std::string_view name);
[[nodiscard]] Result<Chord> parseChord(std::string_view symbol);
[[nodiscard]] Result<std::vector<NoteToken>> parseNotes(std::string_view text);
[[nodiscard]] Result<std::vector<ChordSpan>> parseChords(std::string_view text);

}  // namespace ck::sound
