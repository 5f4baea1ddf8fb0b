// The instruments of the band: each turns one note into samples that start and end at silence.
#pragma once

#include <cstdint>

#include "sounds/signal.hpp"

namespace ck::sound {

enum class Instrument : std::uint8_t {
    Marimba,     // wooden bar: warm fundamental, a quick woody overtone, a soft mallet tick
    Pluck,       // plucked string (Karplus-Strong)
    EPiano,      // electric piano: two-operator FM with a short metallic tine
    Bell,        // small glockenspiel bar with its inharmonic overtones
    Pad,         // three detuned saws behind a gentle low-pass, slow swell
    RoundBass,   // sine bass with a few harmonics and a soft pluck
    BouncyBass,  // saw bass whose filter snaps open at each note
    Lead,        // soft pulse lead with delayed vibrato
    Kick,
    Snare,
    Hat,
    OpenHat,
    Shaker,
    Rim,  // rim/wood-block tick
};

struct NoteParams {
    double hz = 440.0;       // pitch; the drums ignore it
    double gate = 0.25;      // seconds the note is held; decaying instruments may ring past it
    double velocity = 1.0;   // 0..1: loudness and, for most instruments, brightness
    std::uint64_t seed = 1;  // noise of the attack, so repeated notes are alike but not identical
};

// The whole note including its release; the first and last samples are zero.
[[nodiscard]] Samples renderNote(Instrument instrument, const NoteParams& note, double sampleRate);

}  // namespace ck::sound
