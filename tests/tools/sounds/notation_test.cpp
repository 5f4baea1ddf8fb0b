/*
 * Feeds short texts to the pitch, note and chord parsers and compares the results with hand-worked
 * numbers. Valid texts must give exact pitches, lengths and start steps, while faulty ones must
 * fail as a whole. For notes and chords the lengths count steps, with sixteen to a bar.
 */
#include "sounds/notation.hpp"

#include <gtest/gtest.h>

#include <string>

namespace ck::sound {
namespace {

struct PitchCase {
    const char* name;
    int midi;
};

TEST(SoundNotation, PitchNamesGiveMidiNumbersWithTheWrittenOctave) {
    // The octave belongs to the written letter and the accidental shifts afterwards: Cb4 is 60 - 1
    // = 59, and B#3 is 59 + 1 = 60.
    const PitchCase cases[] = {
        {"A4", 69}, {"C4", 60}, {"C#5", 73}, {"Bb3", 58}, {"Cb4", 59}, {"B#3", 60}, {"G0", 19}, {"C8", 108},
    };
    for (const PitchCase& c : cases) {
        const Result<int> midi = parsePitch(c.name);
        ASSERT_TRUE(midi.ok()) << c.name << ": " << midi.error();
        EXPECT_EQ(midi.value(), c.midi) << c.name;
    }
}

TEST(SoundNotation, NotesKeepTheirLengthsAndRests) {
    const Result<std::vector<NoteToken>> notes = parseNotes("E5:2 -:14 | G4:16|C5:4");
    ASSERT_TRUE(notes.ok()) << notes.error();
    // Bar lines give no token, and the last bar may stay short. The assert also guards the
    // indexing below.
    ASSERT_EQ(notes.value().size(), 4U);
    EXPECT_EQ(notes.value()[0].midi, 76);
    EXPECT_EQ(notes.value()[0].steps, 2);
    EXPECT_TRUE(notes.value()[1].rest);
    EXPECT_EQ(notes.value()[1].steps, 14);
    EXPECT_EQ(notes.value()[2].midi, 67);
    EXPECT_EQ(notes.value()[3].steps, 4);
}

TEST(SoundNotation, ChordsSpanConsecutiveStepsWithTheirTones) {
    const Result<std::vector<ChordSpan>> chart = parseChords("Am7:8 Bb:8 | Gsus4:16");
    ASSERT_TRUE(chart.ok()) << chart.error();
    ASSERT_EQ(chart.value().size(), 3U);
    EXPECT_EQ(chart.value()[0].chord.root, 9);
    // Intervals are semitones above the root, itself counted from C = 0, so A is 9.
    EXPECT_EQ(chart.value()[0].chord.intervals, (std::vector<int>{0, 3, 7, 10}));
    EXPECT_EQ(chart.value()[1].chord.root, 10);
    EXPECT_EQ(chart.value()[1].startStep, 8);
    EXPECT_EQ(chart.value()[2].chord.intervals, (std::vector<int>{0, 5, 7}));
    // Both chords of the first bar add up: 8 + 8 = 16.
    EXPECT_EQ(chart.value()[2].startStep, 16);
    EXPECT_EQ(chart.value()[2].steps, 16);
}

struct BadCase {
    const char* text;
    const char* mentions;  // part of the error message that points at the fault
};

TEST(SoundNotation, MalformedNotesAreReportedNotGuessed) {
    const BadCase cases[] = {
        {"C5", "C5"},             // no length
        {"H5:4", "H5"},           // no such letter
        {"C9:4", "C9"},           // octave out of range
        {"C5:0", "C5:0"},         // empty note
        {"C5:4x", "C5:4x"},       // trailing junk in the length
        {"C5:-4", "C5:-4"},       // negative length
        {"C5:4 | D5:12", "bar"},  // bar line inside a bar
        {"C5:8 D5:4 |", "step 12"},
    };
    for (const BadCase& c : cases) {
        const Result<std::vector<NoteToken>> notes = parseNotes(c.text);
        ASSERT_FALSE(notes.ok()) << c.text;
        EXPECT_NE(notes.error().find(c.mentions), std::string::npos) << c.text << " -> " << notes.error();
    }
}

TEST(SoundNotation, UnknownChordQualitiesAreReported) {
    // Besides an unknown quality, these cover a lower-case root, a bad chord after a good one and
    // a missing length.
    for (const char* chart : {"Cmaj9:16", "c:16", "C#:16 Xm:16", "Am7"}) {
        EXPECT_FALSE(parseChords(chart).ok()) << chart;
    }
}

}  // namespace
}  // namespace ck::sound
