// The song notation parser.
#include "sounds/notation.hpp"

#include <array>
#include <charconv>
#include <string>
#include <utility>

namespace ck::sound {

namespace {

// Turns song text into notes or chord spans. One walker splits the text into tokens, checks bar
// lines and lengths and counts the position in steps; a callback from the caller interprets the
// name in front of the colon and stores the result. Pitches and chord roots share one reader for
// letter and accidental, which consumes what it read and leaves the rest for the octave or
// quality. Errors travel up as values, and the first one ends the parse, so no partial list is
// returned.
struct Quality {
    std::string_view name;
    std::array<int, 4> intervals;
    // Triads fill the fourth slot with a 0 that is not an interval; only the first `count` entries
    // are used.
    int count;
};

constexpr std::array<Quality, 9> kQualities{{
    {"", {0, 4, 7, 0}, 3},
    {"m", {0, 3, 7, 0}, 3},
    {"7", {0, 4, 7, 10}, 4},
    {"maj7", {0, 4, 7, 11}, 4},
    {"m7", {0, 3, 7, 10}, 4},
    {"sus4", {0, 5, 7, 0}, 3},
    {"7sus4", {0, 5, 7, 10}, 4},
    {"add9", {0, 4, 7, 14}, 4},
    {"m9", {0, 3, 10, 14}, 4},
}};

// Copies both views, so the message stays valid after the song text is gone.
Error errorAt(std::string_view token, std::string_view what) {
    return Error{"bad token '" + std::string(token) + "': " + std::string(what)};
}

// Semitones above C of the letter and accidental at the front of `text` (-1 for Cb, 12 for
// B#: not wrapped, so the octave number that follows stays the written one); the rest is
// left in `text`.
Result<int> takeSemitone(std::string_view& text, std::string_view token) {
    constexpr std::array<int, 7> kLetters{9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    if (text.empty() || text[0] < 'A' || text[0] > 'G') return errorAt(token, "expected a note letter A-G");
    int pc = kLetters[static_cast<std::size_t>(text[0] - 'A')];
    text.remove_prefix(1);
    if (!text.empty() && (text[0] == '#' || text[0] == 'b')) {
        pc += text[0] == '#' ? 1 : -1;
        text.remove_prefix(1);
    }
    return pc;
}

Result<int> parseSteps(std::string_view text, std::string_view token) {
    int steps = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), steps);
    // The end check refuses trailing characters, as in "4x", and a number too large for int shows
    // up in ec. The upper limit is 1024 steps, or 64 bars.
    if (ec != std::errc{} || end != text.data() + text.size() || steps <= 0 || steps > 64 * kStepsPerBar) {
        return errorAt(token, "expected a positive length in sixteenths after ':'");
    }
    return steps;
}

// Walks whitespace-separated tokens, checking bar lines; `onToken(name, steps)` gets each timed
// token and returns an empty string or an error message.
template <class OnToken>
Result<int> walkTimed(std::string_view text, OnToken onToken) {
    int position = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && (text[i] == ' ' || text[i] == '\n' || text[i] == '\t')) ++i;
        // A bar line is a token of its own even when written against a note.
        std::size_t end = i;
        if (end < text.size() && text[end] == '|') {
            ++end;
        } else {
            while (end < text.size() && text[end] != ' ' && text[end] != '\n' && text[end] != '\t' &&
                   text[end] != '|') {
                ++end;
            }
        }
        // Only whitespace at the end of the text leaves an empty token, as any other character
        // moves `end` forward.
        if (end == i) break;
        const std::string_view token = text.substr(i, end - i);
        i = end;
        if (token == "|") {
            // The position counts from the start of the text, so a bar line at step 32 passes and
            // one at step 30 fails.
            if (position % kStepsPerBar != 0) {
                return Error{"bar line at step " + std::to_string(position) + " is not at the end of a bar"};
            }
            continue;
        }
        const std::size_t colon = token.find(':');
        if (colon == std::string_view::npos) return errorAt(token, "expected NAME:LENGTH");
        Result<int> steps = parseSteps(token.substr(colon + 1), token);
        if (!steps) return Error{steps.error()};
        if (Status s = onToken(token.substr(0, colon), steps.value(), token); !s) return Error{s.error()};
        position += steps.value();
    }
    return position;
}

}  // namespace

Result<int> parsePitch(std::string_view name) {
    std::string_view rest = name;
    Result<int> semitone = takeSemitone(rest, name);
    if (!semitone) return semitone;
    if (rest.size() != 1 || rest[0] < '0' || rest[0] > '8') return errorAt(name, "expected an octave 0-8");
    // C4 gives 12 * 5 + 0 = 60, Cb4 gives 59 and B#4 gives 72, one above B4.
    return 12 * (rest[0] - '0' + 1) + semitone.value();
}

Result<Chord> parseChord(std::string_view symbol) {
    std::string_view rest = symbol;
    Result<int> root = takeSemitone(rest, symbol);
    if (!root) return Error{root.error()};
    for (const Quality& q : kQualities) {
        // The whole remainder must match, so "m" cannot catch "m7" and the table order does not
        // matter.
        if (q.name == rest) {
            // Unlike a pitch, a root is wrapped to 0..11: Cb gives (-1 + 12) % 12 = 11 and B#
            // gives 24 % 12 = 0.
            Chord chord{(root.value() + 12) % 12, {}};
            chord.intervals.assign(q.intervals.begin(), q.intervals.begin() + q.count);
            return chord;
        }
    }
    return errorAt(symbol, "unknown chord quality");
}

Result<std::vector<NoteToken>> parseNotes(std::string_view text) {
    std::vector<NoteToken> notes;
    Result<int> total =
        walkTimed(text, [&notes](std::string_view name, int steps, std::string_view) -> Status {
            // Tested before parsePitch, which would refuse "-" as a note letter.
            if (name == "-") {
                notes.push_back({0, steps, true});
                return {};
            }
            Result<int> midi = parsePitch(name);
            if (!midi) return Error{midi.error()};
            notes.push_back({midi.value(), steps, false});
            return {};
        });
    if (!total) return Error{total.error()};
    return notes;
}

Result<std::vector<ChordSpan>> parseChords(std::string_view text) {
    std::vector<ChordSpan> spans;
    // Keeps its own running start because the walker does not pass its position to the callback;
    // in "C:16 Am:8" the Am span starts at step 16.
    int position = 0;
    Result<int> total =
        walkTimed(text, [&spans, &position](std::string_view name, int steps, std::string_view) -> Status {
            Result<Chord> chord = parseChord(name);
            if (!chord) return Error{chord.error()};
            spans.push_back({std::move(chord).value(), position, steps});
            position += steps;
            return {};
        });
    if (!total) return Error{total.error()};
    return spans;
}

}  // namespace ck::sound
