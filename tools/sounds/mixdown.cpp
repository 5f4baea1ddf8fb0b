// Plays a song's events into one seamless loop.
#include "sounds/mixdown.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "sounds/filters.hpp"
#include "sounds/mastering.hpp"
#include "sounds/rng.hpp"

namespace ck::sound {

namespace {

// Runs a stateful effect over the loop twice and keeps the second pass: by then the effect
// carries the tail of the loop's own end, exactly what it will carry when the loop repeats.
template <class Effect>
Samples processCircular(const Samples& input, Effect& effect) {
    Samples out(input.size());
    for (int pass = 0; pass < 2; ++pass) {
        for (std::size_t i = 0; i < input.size(); ++i) out[i] = effect.process(input[i]);
    }
    return out;
}

// Rotate by a few samples so the loop starts at a rising zero crossing near the downbeat.
void startAtZeroCrossing(Samples& loop, double sampleRate) {
    const std::size_t n = loop.size();
    const std::size_t reach = std::min(n / 2, sampleCount(0.004, sampleRate));
    std::size_t best = 0;
    double bestValue = std::abs(loop[0]);
    for (std::size_t k = 0; k < 2 * reach; ++k) {
        const std::size_t i = (n - reach + k) % n;
        const std::size_t next = (i + 1) % n;
        if (loop[i] <= 0.0F && loop[next] > 0.0F && std::abs(loop[next]) < bestValue) {
            best = next;
            bestValue = std::abs(loop[next]);
        }
    }
    std::rotate(loop.begin(), loop.begin() + static_cast<std::ptrdiff_t>(best), loop.end());
}

}  // namespace

Samples renderLoop(const Song& song, double sampleRate) {
    const std::size_t n = sampleCount(loopSeconds(song), sampleRate);
    if (n == 0) return {};
    Samples dry(n, 0.0F);
    Samples roomSend(n, 0.0F);
    Samples echoSend(n, 0.0F);
    const double beat = secondsPerBeat(song);
    Rng players(song.seed);
    const auto length = static_cast<std::int64_t>(n);
    for (const NoteEvent& event : song.events) {
        // Small human variations keep repeated patterns from sounding stamped out.
        const double jitter = 0.003 * players.bipolar();
        const double velocity = std::clamp(event.velocity * (1.0 + 0.06 * players.bipolar()), 0.05, 1.0);
        const NoteParams params{event.hz, event.beats * beat, velocity, players.next()};
        const Samples note = renderNote(event.voice.instrument, params, sampleRate);
        const auto start = static_cast<std::int64_t>(std::llround((event.beat * beat + jitter) * sampleRate));
        const Voice& v = event.voice;
        for (std::size_t i = 0; i < note.size(); ++i) {
            const auto at =
                static_cast<std::size_t>(((start + static_cast<std::int64_t>(i)) % length + length) % length);
            const float s = note[i] * v.gain;
            dry[at] += s;
            roomSend[at] += s * v.reverb;
            echoSend[at] += s * v.echo;
        }
    }

    Echo echo(song.echoBeats * beat, 0.38, 2800.0, sampleRate);
    const Samples echoes = processCircular(echoSend, echo);
    for (std::size_t i = 0; i < n; ++i) roomSend[i] += 0.5F * echoes[i];
    Reverb room(sampleRate, song.reverbSize, 0.45);
    const Samples hall = processCircular(roomSend, room);

    Samples mix(n);
    const auto wet = static_cast<float>(song.reverbMix);
    for (std::size_t i = 0; i < n; ++i) mix[i] = dry[i] + 0.7F * echoes[i] + wet * hall[i];
    masterLoop(mix, sampleRate);
    startAtZeroCrossing(mix, sampleRate);
    return mix;
}

}  // namespace ck::sound
