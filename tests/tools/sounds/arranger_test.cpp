/*
 * Feeds chord charts and step patterns to an Arranger and inspects the song that finish() returns.
 * A bar has 16 steps, four to a beat, and the chart has to be given before the parts that read it.
 * The part calls return nothing that is checked here; a fault in any of them shows only when
 * finish() gives an error in place of a song.
 */
#include "sounds/arranger.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

namespace ck::sound {
namespace {

double midiOf(double hz) {
    // Note 69 is A at 440 Hz and each doubling adds 12, so 880 Hz gives 81.
    return 69.0 + 12.0 * std::log2(hz / 440.0);
}

std::vector<int> midiNotes(const Song& song) {
    std::vector<int> notes;
    // Rounds to the nearest note, since the way through hertz and back leaves small floating-point
    // errors.
    for (const NoteEvent& e : song.events) notes.push_back(static_cast<int>(std::lround(midiOf(e.hz))));
    return notes;
}

const Voice kVoice{Instrument::Pluck, 1.0F, 0.0F, 0.0F};

TEST(SoundArranger, BassFollowsTheChordUnderEachStep) {
    Arranger a(120.0, 2, 0.0, 1);
    a.chords("C:16 | G7:8 Am:8");
    // The 16 steps fill one bar and start over in the next. In bar 2, steps 0 and 4 fall under G7
    // and give 43 and 50; steps 8 and 12 fall under Am, where '8' and '7' both give 57.
    a.bass(kVoice, 0, 2, 2, "1---5---8---7---");
    const Result<Song> song = a.finish();
    ASSERT_TRUE(song.ok()) << song.error();
    // C2 = 36: bar 1 over C, bar 2 over G7 then Am (the '7' of a triad is its octave).
    EXPECT_EQ(midiNotes(song.value()), (std::vector<int>{36, 43, 48, 48, 43, 50, 57, 57}));
    EXPECT_DOUBLE_EQ(song.value().events[1].beat, 1.0);
    EXPECT_NEAR(song.value().events[1].beats, 1.0, 0.1);  // '-' holds the note for the beat
}

TEST(SoundArranger, CompVoicesChordTonesAroundTheCentre) {
    Arranger a(100.0, 2, 0.0, 1);
    a.chords("C:16 | F:16");
    // The window runs six semitones down from the centre 62 and up to, but not including, six
    // above. It spans 12 notes, so each chord tone fits in exactly one place.
    a.comp(kVoice, 0, 2, 62, "c...............");
    const Result<Song> song = a.finish();
    ASSERT_TRUE(song.ok()) << song.error();
    // Every tone lands in [56, 68), listed from the bottom: C E G as 60 64 67, then F A C as
    // 57 60 65, keeping the common tone C where it was.
    EXPECT_EQ(midiNotes(song.value()), (std::vector<int>{60, 64, 67, 57, 60, 65}));
}

TEST(SoundArranger, SwingDelaysOnlyTheOffBeatSixteenths) {
    Arranger a(100.0, 1, 0.5, 1);
    a.chords("C:16");
    // Four steps repeat four times in the bar, two hits each, which makes the eight events.
    a.drums({Instrument::Hat, 1.0F, 0.0F, 0.0F}, 0, 1, "xx..");
    const Result<Song> song = a.finish();
    ASSERT_TRUE(song.ok()) << song.error();
    ASSERT_EQ(song.value().events.size(), 8U);
    EXPECT_DOUBLE_EQ(song.value().events[0].beat, 0.0);
    // Step 1 would sit at beat 0.25; a swing of 0.5 adds half a step, 0.125. Step 4 is on the beat
    // and stays at 1.0.
    EXPECT_DOUBLE_EQ(song.value().events[1].beat, 0.375);
    EXPECT_DOUBLE_EQ(song.value().events[2].beat, 1.0);
}

struct BadPart {
    const char* what;
    std::function<void(Arranger&)> apply;
};

TEST(SoundArranger, FaultyPartsFailTheSongWithAMessage) {
    // Every song here is two bars, or 32 steps, long. Cases about a part first lay down C:32, a
    // chart of the right length, so that only the part can be at fault.
    const BadPart cases[] = {
        {"chart shorter than the song", [](Arranger& a) { a.chords("C:16"); }},
        {"chart longer than the song", [](Arranger& a) { a.chords("C:16 G:16 F:16"); }},
        {"pattern of three steps",
         [](Arranger& a) {
             a.chords("C:32");
             a.drums(kVoice, 0, 2, "x.x");
         }},
        {"unknown drum symbol",
         [](Arranger& a) {
             a.chords("C:32");
             a.drums(kVoice, 0, 2, "x.q.");
         }},
        {"unknown bass symbol",
         [](Arranger& a) {
             a.chords("C:32");
             a.bass(kVoice, 0, 2, 2, "1.9.");
         }},
        {"comp tone out of range",
         [](Arranger& a) {
             a.chords("C:32");
             a.comp(kVoice, 0, 2, 60, "7...");
         }},
        {"bass before chords",
         [](Arranger& a) {
             a.bass(kVoice, 0, 2, 2, "1...");
             a.chords("C:32");
         }},
        {"bars past the end",
         [](Arranger& a) {
             a.chords("C:32");
             // The end bar is exclusive, so 1 to 3 asks for a third bar; for the same reason 1 to
             // 1 below is empty.
             a.drums(kVoice, 1, 3, "x...");
         }},
        {"empty bar range",
         [](Arranger& a) {
             a.chords("C:32");
             a.drums(kVoice, 1, 1, "x...");
         }},
        {"melody past the end",
         [](Arranger& a) {
             a.chords("C:32");
             // Starting at bar 1 leaves 16 steps, and the two notes need 20.
             a.melody(kVoice, 1, "C5:16 D5:4");
         }},
        {"bad melody note",
         [](Arranger& a) {
             a.chords("C:32");
             a.melody(kVoice, 0, "C5:4 Q5:4");
         }},
        {"echo of no time",
         [](Arranger& a) {
             a.chords("C:32");
             a.setRoom(0.5, 0.2, 0.0);
         }},
        {"no chords at all", [](Arranger&) {}},
    };
    for (const BadPart& c : cases) {
        Arranger a(100.0, 2, 0.0, 1);
        c.apply(a);
        const Result<Song> song = a.finish();
        ASSERT_FALSE(song.ok()) << c.what;
        EXPECT_FALSE(song.error().empty()) << c.what;
    }
}

TEST(SoundArranger, FirstErrorSticksAndLaterPartsAddNothing) {
    Arranger a(100.0, 1, 0.0, 1);
    a.chords("C:16");
    a.drums(kVoice, 0, 1, "x.?.");
    // This part is valid, so it must not clear or replace the error from the '?' before it.
    a.drums(kVoice, 0, 1, "x...");
    const Result<Song> song = a.finish();
    ASSERT_FALSE(song.ok());
    EXPECT_NE(song.error().find('?'), std::string::npos) << song.error();
}

}  // namespace
}  // namespace ck::sound
