// The game's background tracks. Each ends on a dominant or a fill that leads back into bar 1,
// since every track plays on a loop.
#include "sounds/songs.hpp"

namespace ck::sound {

// Builds three looping tracks as data for an Arranger, which each function creates, fills and asks
// for its finish() result. One chord string covering the whole song comes first, then the melody
// with its notes spelled out, then comp, bass and drum patterns over bar ranges. Bars count from 0
// and a range's end is the next one's start, so lengthening a section shifts every later number.
// No call before finish() has its outcome looked at, so that Result is all a caller can judge by.
Result<Song> marimbaGroove() {
    // intro 0-4, A 4-12, B 12-20, A 20-28, turnaround 28-32
    Arranger a(100.0, 32, 0.12, 0x4D41524D);
    a.setRoom(0.45, 0.22, 0.75);
    // Lengths count sixteenths, so C:16 fills a bar and Am:8 F:8 share one. The five pieces joined
    // below give 4 + 8 + 8 + 8 + 4 = 32 bars, the total passed to the Arranger.
    const char* introChords = "C:16 Am:16 F:16 G:16 |";
    const char* aChords = "C:16 Em:16 F:16 G:16 | C:16 Am:16 Dm7:16 G7:16 |";
    const char* bChords = "F:16 G:16 Em:16 Am:16 | Dm7:16 G:16 C:16 G7:16 |";
    const char* outroChords = "F:16 G:16 Am:8 F:8 G7:16 |";
    // The first piece is wrapped in std::string because two char pointers can't be added. Each
    // piece ends with its own bar line, since the join adds no separator.
    a.chords(std::string(introChords) + aChords + bChords + aChords + outroChords);

    const Voice lead{Instrument::Marimba, 0.55F, 0.35F, 0.12F};
    // Seven bars, not eight: 7 x 16 = 112 sixteenths, so each use appends one more 16-sixteenth
    // bar to fill its section.
    const char* themeA =
        "E5:2 G5:2 -:2 G5:2 A5:2 G5:2 E5:4 | D5:2 E5:2 -:2 E5:2 G5:2 E5:2 D5:4 |"
        "C5:2 D5:2 -:2 F5:2 A5:4 G5:2 F5:2 | G5:6 -:2 D5:2 E5:2 F5:2 D5:2 |"
        "E5:2 G5:2 -:2 G5:2 A5:2 G5:2 C6:4 | B5:2 A5:2 -:2 E5:2 A5:4 G5:2 E5:2 |"
        "F5:2 E5:2 D5:2 F5:2 A5:4 G5:2 F5:2 |";
    const char* themeB =
        "A5:4 C6:4 A5:2 G5:2 F5:4 | G5:2 A5:2 B5:4 D6:6 -:2 | E6:4 D6:2 B5:2 G5:4 E5:4 |"
        "A5:6 G5:2 E5:4 -:4 | F5:2 A5:2 C6:4 D6:2 C6:2 A5:4 | B5:4 A5:2 G5:2 D5:4 G5:4 |"
        "E5:2 G5:2 C6:4 B5:2 C6:2 E6:4 | D6:6 -:2 B5:2 A5:2 G5:2 F5:2 |";
    a.melody(lead, 4, std::string(themeA) + "G5:4 F5:2 D5:2 B4:4 -:4 |");
    a.melody(lead, 12, themeB);
    a.melody(lead, 20, std::string(themeA) + "G5:4 F5:2 D5:2 B4:2 C5:2 D5:4 |");
    a.melody(lead, 28, "A5:4 G5:4 F5:4 E5:4 | D5:4 E5:4 G5:8 | E5:4 C5:4 A4:4 C5:4 | D5:8 -:8 |");

    const Voice arp{Instrument::Marimba, 0.32F, 0.3F, 0.0F};
    // The arpeggio takes 0-4 and 28-32 and the strum below takes 4-28, so exactly one of them is
    // scheduled in any bar.
    a.comp(arp, 0, 4, 67, "1.3.2.3.1.3.2.4.");
    a.comp(arp, 28, 32, 67, "1.3.2.3.1.3.2.4.");
    const Voice strum{Instrument::Pluck, 0.3F, 0.3F, 0.0F};
    a.comp(strum, 4, 28, 62, "..c-..c-..c-.cc-");
    const Voice bass{Instrument::RoundBass, 0.6F, 0.05F, 0.0F};
    a.bass(bass, 0, 32, 2, "1-..1.5-..1.5-3.");

    const Voice kick{Instrument::Kick, 0.55F, 0.0F, 0.0F};
    // Sixteen characters make one bar: hits at 0, 8 and 11 fall on beats 1 and 3 and a sixteenth
    // before beat 4. The range stops at 31 so the next call's fill replaces the groove in the last
    // bar instead of doubling it.
    a.drums(kick, 4, 31, "x.......x..x....");
    a.drums(kick, 31, 32, "x.......x.x.x...");
    const Voice rim{Instrument::Rim, 0.2F, 0.25F, 0.0F};
    a.drums(rim, 4, 31, "....x.......x..o");
    a.drums(rim, 31, 32, "....x...x.x.xxxx");
    const Voice shaker{Instrument::Shaker, 0.22F, 0.15F, 0.0F};
    a.drums(shaker, 0, 32, "o.x.o.X.o.x.o.X.");
    return a.finish();
}

Result<Song> bellLounge() {
    // intro 0-4, A 4-12, B 12-20, A 20-28
    Arranger a(84.0, 28, 0.2, 0x42454C4C);
    a.setRoom(0.7, 0.3, 0.75);
    const char* introChords = "Fmaj7:16 Am7:16 Bbmaj7:16 C7sus4:16 |";
    const char* aChords = "Fmaj7:16 Am7:16 Bbmaj7:16 C7:16 | Dm7:16 Am7:16 Bbmaj7:16 C7sus4:8 C7:8 |";
    const char* bChords = "Bbmaj7:16 C7:16 Am7:16 Dm7:16 | Gm7:16 C7:16 Fmaj7:8 Dm7:8 Gm7:8 C7:8 |";
    a.chords(std::string(introChords) + aChords + bChords + aChords);

    const Voice bell{Instrument::Bell, 0.5F, 0.35F, 0.3F};
    const char* themeA =
        "-:4 A5:2 C6:2 E6:6 -:2 | D6:2 C6:2 A5:4 G5:4 -:4 | -:4 F5:2 A5:2 D6:6 -:2 |"
        "C6:2 Bb5:2 G5:4 E5:4 -:4 | -:2 F5:2 A5:2 C6:2 E6:4 D6:4 | C6:4 A5:4 G5:2 E5:2 -:4 |"
        "D5:2 F5:2 A5:2 C6:2 D6:4 C6:2 A5:2 |";
    const char* themeB =
        "F6:6 D6:2 -:2 A5:2 C6:4 | Bb5:4 G5:2 E5:2 G5:8 | -:2 E6:2 D6:2 C6:2 A5:4 C6:4 |"
        "D6:6 -:2 A5:2 F5:2 A5:4 | Bb5:4 A5:2 G5:2 F5:4 D5:4 | E5:2 G5:2 Bb5:2 C6:2 E6:4 -:4 |"
        "F6:4 E6:4 D6:4 A5:4 | Bb5:4 A5:4 G5:4 -:4 |";
    a.melody(bell, 4, std::string(themeA) + "G5:8 -:8 |");
    a.melody(bell, 12, themeB);
    // This ending follows the split last bar of the chords: F5 sounds over C7sus4, and E5 arrives
    // at sixteenth 8, just where the harmony becomes C7. Move one and the other must move too.
    a.melody(bell, 20, std::string(themeA) + "F5:4 G5:4 E5:8 |");

    const Voice keys{Instrument::EPiano, 0.36F, 0.3F, 0.0F};
    a.comp(keys, 0, 28, 64, "c-------..c-----");
    const Voice pad{Instrument::Pad, 0.16F, 0.5F, 0.0F};
    a.comp(pad, 4, 28, 60, "c---------------");
    const Voice bass{Instrument::RoundBass, 0.62F, 0.05F, 0.0F};
    a.bass(bass, 0, 28, 2, "1------.5---.1-.");

    const Voice kick{Instrument::Kick, 0.5F, 0.0F, 0.0F};
    // Two bars long at 32 characters, unlike the other drum patterns. Bars 4-27 number 23, so it
    // ends halfway through, and the one-bar fill takes over.
    a.drums(kick, 4, 27, "x.........x.....x.......x.x.....");
    a.drums(kick, 27, 28, "x.........x...x.");
    const Voice snare{Instrument::Snare, 0.18F, 0.35F, 0.0F};
    a.drums(snare, 4, 27, "....x.......x...");
    a.drums(snare, 27, 28, "....x.......x.oo");
    const Voice hat{Instrument::Hat, 0.16F, 0.1F, 0.0F};
    a.drums(hat, 0, 28, "x.o.x.o.x.o.x.oo");
    return a.finish();
}

Result<Song> bouncyRomp() {
    // intro 0-4, A 4-12, B 12-20, A 20-28, breakdown 28-32, A 32-40
    Arranger a(120.0, 40, 0.0, 0x524F4D50);
    a.setRoom(0.35, 0.18, 0.75);
    const char* introChords = "G:16 Em:16 C:16 D:16 |";
    const char* aChords = "G:16 D:16 Em:16 C:16 | G:16 D:16 C:16 D:16 |";
    const char* bChords = "C:16 D:16 Bm:16 Em:16 | C:16 D:16 Em:8 C:8 D:16 |";
    const char* breakChords = "Am:16 Bm:16 C:16 D:16 |";
    a.chords(std::string(introChords) + aChords + bChords + aChords + breakChords + aChords);

    const Voice lead{Instrument::Lead, 0.32F, 0.25F, 0.22F};
    // A full eight bars, so it is reused unchanged. Its closing run F#5 G5 A5 B5 climbs to the C6
    // that opens themeB.
    const char* themeA =
        "G5:2 -:2 B5:2 D6:2 -:2 B5:2 D6:2 E6:2 | D6:4 A5:4 F#5:2 A5:2 -:4 |"
        "E5:2 -:2 G5:2 B5:2 -:2 G5:2 B5:2 C6:2 | C6:4 B5:2 A5:2 G5:4 E5:4 |"
        "G5:2 -:2 B5:2 D6:2 -:2 B5:2 D6:2 G6:2 | F#6:4 E6:2 D6:2 A5:4 D6:4 |"
        "E6:2 D6:2 C6:2 B5:2 A5:2 G5:2 E5:2 G5:2 | A5:6 -:2 F#5:2 G5:2 A5:2 B5:2 |";
    const char* themeB =
        "C6:6 B5:2 C6:2 E6:6 | D6:6 C6:2 D6:2 F#6:6 | F#6:4 D6:4 B5:4 D6:4 | E6:8 -:4 B5:2 D6:2 |"
        "E6:4 D6:2 C6:2 G5:4 C6:4 | A5:2 B5:2 C6:2 D6:2 F#6:4 E6:4 | G6:4 E6:4 C6:4 E6:4 | D6:8 -:4 A5:4 |";
    a.melody(lead, 4, themeA);
    a.melody(lead, 12, themeB);
    a.melody(lead, 20, themeA);
    a.melody(lead, 28, "A5:8 C6:8 | B5:8 D6:8 | C6:8 E6:8 | D6:8 F#6:4 -:4 |");
    a.melody(lead, 32, themeA);

    const Voice bass{Instrument::BouncyBass, 0.5F, 0.0F, 0.0F};
    a.bass(bass, 0, 28, 2, "1.8.1.8.1.8.5.8.");
    // The breakdown thins out here: the bass drops from eight notes a bar to two, and the kick has
    // no call for 28-32.
    a.bass(bass, 28, 32, 2, "1-------5-------");
    a.bass(bass, 32, 40, 2, "1.8.1.8.1.8.5.8.");
    const Voice arp{Instrument::Pluck, 0.22F, 0.3F, 0.25F};
    // Arpeggio and stabs never share a bar: this voice takes B and the breakdown, the stabs take
    // the A sections, and the intro has neither.
    a.comp(arp, 12, 20, 67, "1.2.3.4.1.2.3.4.");
    a.comp(arp, 28, 32, 67, "1.2.3.4.5.4.3.2.");
    const Voice stab{Instrument::Pluck, 0.2F, 0.2F, 0.0F};
    a.comp(stab, 4, 12, 64, "..c...c...c...c.");
    a.comp(stab, 20, 28, 64, "..c...c...c...c.");
    a.comp(stab, 32, 40, 64, "..c...c...c...c.");

    const Voice kick{Instrument::Kick, 0.6F, 0.0F, 0.0F};
    a.drums(kick, 0, 28, "x.....x.x...x...");
    a.drums(kick, 32, 39, "x.....x.x...x...");
    a.drums(kick, 39, 40, "x.....x.x.x.x.x.");
    const Voice snare{Instrument::Snare, 0.24F, 0.25F, 0.0F};
    a.drums(snare, 4, 28, "....x.......x...");
    // The snare rests from bar 28 until this half-bar fill, which leads into the kick's return at
    // 32.
    a.drums(snare, 31, 32, "........x.x.xxxx");
    a.drums(snare, 32, 39, "....x.......x...");
    a.drums(snare, 39, 40, "....x.......x.oo");
    const Voice hat{Instrument::Hat, 0.18F, 0.05F, 0.0F};
    a.drums(hat, 0, 40, "o.x.o.x.o.x.o.x.");
    const Voice openHat{Instrument::OpenHat, 0.1F, 0.1F, 0.0F};
    a.drums(openHat, 12, 20, "..............x.");
    return a.finish();
}

}  // namespace ck::sound
