// Builds a song from text parts: a chord chart, melodies, and step patterns that follow the
// chords (bass, comping, arpeggios) or just keep time (drums).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/result.hpp"
#include "sounds/instruments.hpp"
#include "sounds/notation.hpp"

namespace ck::sound {

// Where a part sits in the mix: its level and how much of it goes to the room and the echo.
struct Voice {
    Instrument instrument = Instrument::Marimba;
    float gain = 1.0F;
    float reverb = 0.0F;
    float echo = 0.0F;
};

struct NoteEvent {
    double beat = 0.0;   // start, in beats from the top of the loop (swing included)
    double beats = 0.0;  // how long the note is held
    double hz = 0.0;
    double velocity = 1.0;
    Voice voice;
};

struct Song {
    double bpm = 100.0;
    int bars = 0;
    double reverbSize = 0.5;  // 0..1
    double reverbMix = 0.3;
    double echoBeats = 0.75;
    std::uint64_t seed = 1;  // the small timing and velocity variations of the players
    std::vector<NoteEvent> events;
};

[[nodiscard]] double secondsPerBeat(const Song& song) noexcept;
[[nodiscard]] double loopSeconds(const Song& song) noexcept;

// Parts are added bar-relative and may be given in any order once the chords are set.
// The first error sticks: later calls do nothing and finish() reports it, so a song's recipe
// reads as a plain list of parts.
//
// Step patterns are strings of one character per sixteenth, repeated to fill [fromBar, toBar);
// spaces and '|' are ignored, and the length must divide a bar or be whole bars.
//  - drums(): 'X' accent, 'x' normal, 'o' ghost, '.' nothing.
//  - bass():  '1' root, '3' the chord's second tone, '5' fifth, '7' its fourth tone (or the
//             octave), '8' octave; '-' holds the previous note, '.' is silence.
//  - comp():  'c' the whole chord, '1'..'6' one tone of the voicing counted from the bottom
//             (past the top it goes on an octave higher); '-' holds, '.' is silence.
class Arranger {
public:
    // `swing`: share of a sixteenth by which every off-beat sixteenth comes late (0 = straight).
    Arranger(double bpm, int bars, double swing, std::uint64_t seed);

    void setRoom(double reverbSize, double reverbMix, double echoBeats);
    // The chord chart; must cover the whole song exactly and come before bass() and comp().
    void chords(std::string_view chart);
    void melody(const Voice& voice, int fromBar, std::string_view notes);
    // `octave` of the root: 2 puts a C root at MIDI 36.
    void bass(const Voice& voice, int fromBar, int toBar, int octave, std::string_view pattern);
    // Chord tones are voiced within half an octave of MIDI note `centre`, which keeps the
    // voice leading smooth without writing inversions by hand.
    void comp(const Voice& voice, int fromBar, int toBar, int centre, std::string_view pattern);
    void drums(const Voice& voice, int fromBar, int toBar, std::string_view pattern);

    [[nodiscard]] Result<Song> finish() const;

private:
    struct Hit {
        int step;
        int steps;
        char symbol;
        double velocity;
    };
    [[nodiscard]] bool ready(int fromBar, int toBar);
    [[nodiscard]] Result<std::vector<Hit>> expand(std::string_view pattern, int fromBar, int toBar) const;
    [[nodiscard]] const Chord& chordAt(int step) const;
    void add(const Voice& voice, int step, int steps, int midi, double velocity);
    void fail(std::string message);

    Song song_;
    double swing_;
    std::vector<ChordSpan> chords_;
    std::string error_;
};

}  // namespace ck::sound
