// Builds a song from text parts.
#include "sounds/arranger.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

#include "sounds/signal.hpp"

namespace ck::sound {

namespace {

// Players lean on the beat: downbeats a little louder than off-beats.
double metricVelocity(int step) {
    // Order matters: a downbeat also divides by 4 and 2, so the strongest test comes first. Steps
    // 0, 4, 6 and 7 give 0.95, 0.85, 0.75 and 0.68.
    if (step % kStepsPerBar == 0) return 0.95;
    if (step % 4 == 0) return 0.85;
    if (step % 2 == 0) return 0.75;
    return 0.68;
}

std::string cleanPattern(std::string_view pattern) {
    std::string out;
    for (char c : pattern) {
        if (c != ' ' && c != '|' && c != '\n') out.push_back(c);
    }
    return out;
}

}  // namespace

double secondsPerBeat(const Song& song) noexcept {
    return 60.0 / song.bpm;
}
double loopSeconds(const Song& song) noexcept {
    // A bar is four beats: 8 bars at 120 bpm last 0.5 * 4 * 8 = 16 seconds.
    return secondsPerBeat(song) * 4.0 * song.bars;
}

// Swing is clamped silently, while a bad tempo or bar count is kept as an error for finish() to
// report.
Arranger::Arranger(double bpm, int bars, double swing, std::uint64_t seed)
    : swing_(std::clamp(swing, 0.0, 0.6)) {
    song_.bpm = bpm;
    song_.bars = bars;
    song_.seed = seed;
    if (bpm < 30.0 || bpm > 300.0) fail("tempo out of range");
    if (bars <= 0) fail("a song needs at least one bar");
}

void Arranger::fail(std::string message) {
    if (error_.empty()) error_ = std::move(message);
}

void Arranger::setRoom(double reverbSize, double reverbMix, double echoBeats) {
    song_.reverbSize = std::clamp(reverbSize, 0.0, 1.0);
    song_.reverbMix = std::clamp(reverbMix, 0.0, 1.0);
    // Unlike the reverb values, an echo time out of range is an error, and echoBeats keeps its
    // former value.
    if (echoBeats <= 0.0 || echoBeats > 4.0) {
        fail("echo time must be within (0, 4] beats");
        return;
    }
    song_.echoBeats = echoBeats;
}

void Arranger::chords(std::string_view chart) {
    if (!error_.empty()) return;
    Result<std::vector<ChordSpan>> spans = parseChords(chart);
    if (!spans) return fail("chords: " + spans.error());
    // The end of the last span is the length of the chart. chords_ is set once this matches the
    // song, so bass() and comp() can take a non-empty chords_ as a chart of full length.
    const int total = spans.value().empty() ? 0 : spans.value().back().startStep + spans.value().back().steps;
    if (total != song_.bars * kStepsPerBar) {
        return fail("chords: the chart lasts " + std::to_string(total) + " steps, the song " +
                    std::to_string(song_.bars * kStepsPerBar));
    }
    chords_ = std::move(spans).value();
}

bool Arranger::ready(int fromBar, int toBar) {
    if (!error_.empty()) return false;
    if (fromBar < 0 || toBar > song_.bars || fromBar >= toBar) {
        fail("bars " + std::to_string(fromBar) + ".." + std::to_string(toBar) + " are outside the song");
        return false;
    }
    return true;
}

// Finds the first span that starts after the step and takes the one before it: with spans at 0 and
// 16, step 15 gives the first and step 16 the second. Needs a non-empty chart, since std::prev on
// begin() is undefined; bass() and comp() check that beforehand.
const Chord& Arranger::chordAt(int step) const {
    const auto it = std::upper_bound(chords_.begin(), chords_.end(), step,
                                     [](int s, const ChordSpan& span) { return s < span.startStep; });
    return std::prev(it)->chord;
}

void Arranger::add(const Voice& voice, int step, int steps, int midi, double velocity) {
    // Swing delays the second sixteenth of every eighth.
    const double beat = (static_cast<double>(step) + (step % 2 == 1 ? swing_ : 0.0)) / 4.0;
    // Notes are held for 92% of their length, which leaves a gap before the next: four steps last
    // 0.92 beats. With a swing of 0.2, step 3 starts at (3 + 0.2) / 4 = 0.8 beats.
    song_.events.push_back({beat, steps / 4.0 * 0.92, midiToHz(midi), velocity, voice});
}

Result<std::vector<Arranger::Hit>> Arranger::expand(std::string_view raw, int fromBar, int toBar) const {
    const std::string pattern = cleanPattern(raw);
    const int length = static_cast<int>(pattern.size());
    // The empty test must come first, as % by zero is undefined. Lengths 4 and 32 fit a bar of 16
    // steps, 12 does not.
    if (length == 0 || (kStepsPerBar % length != 0 && length % kStepsPerBar != 0)) {
        return Error{"pattern '" + std::string(raw) + "' neither divides a bar nor fills whole bars"};
    }
    std::vector<Hit> hits;
    const int first = fromBar * kStepsPerBar;
    const int last = toBar * kStepsPerBar;
    for (int step = first; step < last; ++step) {
        const char c = pattern[static_cast<std::size_t>((step - first) % length)];
        if (c == '.') continue;
        if (c == '-') {
            // A hold counts when the last hit reaches right up to this step. In "1-.-" the hit
            // grows to two steps and the '-' after the silence does nothing; a '-' that opens the
            // pattern can extend a hit across the repeat.
            if (!hits.empty() && hits.back().step + hits.back().steps == step) ++hits.back().steps;
            continue;
        }
        hits.push_back({step, 1, c, metricVelocity(step)});
    }
    return hits;
}

void Arranger::melody(const Voice& voice, int fromBar, std::string_view notes) {
    if (!ready(fromBar, song_.bars)) return;
    Result<std::vector<NoteToken>> tokens = parseNotes(notes);
    if (!tokens) return fail("melody: " + tokens.error());
    int step = fromBar * kStepsPerBar;
    for (const NoteToken& note : tokens.value()) {
        if (!note.rest) add(voice, step, note.steps, note.midi, metricVelocity(step));
        step += note.steps;
    }
    // The notes are already added by now, but the stored error makes finish() refuse the song.
    // Ending early is allowed.
    if (step > song_.bars * kStepsPerBar) fail("melody: runs past the end of the song");
}

void Arranger::bass(const Voice& voice, int fromBar, int toBar, int octave, std::string_view pattern) {
    if (!ready(fromBar, toBar)) return;
    if (chords_.empty()) return fail("bass: set the chords first");
    Result<std::vector<Hit>> hits = expand(pattern, fromBar, toBar);
    if (!hits) return fail("bass: " + hits.error());
    for (const Hit& hit : hits.value()) {
        const Chord& chord = chordAt(hit.step);
        const int root = 12 * (octave + 1) + chord.root;
        int offset = 0;
        switch (hit.symbol) {
            case '1':
                offset = 0;
                break;
            case '3':
                offset = chord.intervals[1];
                break;
            case '5':
                // Seven semitones whatever the chord, unlike '3' and '7', which look at its
                // intervals.
                offset = 7;
                break;
            case '7':
                offset = chord.intervals.size() > 3 ? chord.intervals[3] : 12;
                break;
            case '8':
                offset = 12;
                break;
            default:
                return fail(std::string("bass: unknown step symbol '") + hit.symbol + "'");
        }
        add(voice, hit.step, hit.steps, root + offset, hit.velocity);
    }
}

void Arranger::comp(const Voice& voice, int fromBar, int toBar, int centre, std::string_view pattern) {
    if (!ready(fromBar, toBar)) return;
    if (chords_.empty()) return fail("comp: set the chords first");
    Result<std::vector<Hit>> hits = expand(pattern, fromBar, toBar);
    if (!hits) return fail("comp: " + hits.error());
    for (const Hit& hit : hits.value()) {
        const Chord& chord = chordAt(hit.step);
        std::vector<int> voicing;
        for (int interval : chord.intervals) {
            const int pc = (chord.root + interval) % 12;
            // The one octave of this pitch class that lands in [centre - 6, centre + 6).
            voicing.push_back(centre - 6 + ((pc - (centre - 6)) % 12 + 12) % 12);
        }
        // For C major around 60 the tones land on 60, 64 and 55. Sorting makes that 55, 60, 64, so
        // that '1' means the lowest.
        std::sort(voicing.begin(), voicing.end());
        if (hit.symbol == 'c') {
            // A softer touch per note keeps a stacked chord as loud as a single tone.
            for (int midi : voicing) add(voice, hit.step, hit.steps, midi, hit.velocity * 0.7);
            continue;
        }
        if (hit.symbol < '1' || hit.symbol > '6') {
            return fail(std::string("comp: unknown step symbol '") + hit.symbol + "'");
        }
        const auto index = static_cast<std::size_t>(hit.symbol - '1');
        // With the three tones 55, 60, 64, '4' has index 3, wraps to the first tone and gives 55 +
        // 12 = 67.
        const int midi = voicing[index % voicing.size()] + 12 * static_cast<int>(index / voicing.size());
        add(voice, hit.step, hit.steps, midi, hit.velocity);
    }
}

void Arranger::drums(const Voice& voice, int fromBar, int toBar, std::string_view pattern) {
    if (!ready(fromBar, toBar)) return;
    Result<std::vector<Hit>> hits = expand(pattern, fromBar, toBar);
    if (!hits) return fail("drums: " + hits.error());
    for (const Hit& hit : hits.value()) {
        double velocity = 0.0;
        switch (hit.symbol) {
            case 'X':
                velocity = 1.0;
                break;
            case 'x':
                velocity = 0.75;
                break;
            case 'o':
                velocity = 0.45;
                break;
            default:
                return fail(std::string("drums: unknown step symbol '") + hit.symbol + "'");
        }
        // The symbol's loudness replaces the metric one from expand(), and a hit lasts one step at
        // a fixed pitch, so a '-' has no effect here.
        add(voice, hit.step, 1, 60, velocity);
    }
}

Result<Song> Arranger::finish() const {
    if (!error_.empty()) return Error{error_};
    // Chords are required even of a song that has just melody and drums.
    if (chords_.empty()) return Error{"the song has no chords"};
    return song_;
}

}  // namespace ck::sound
