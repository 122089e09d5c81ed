// The splash, boss and win themes, and the list of every track.
#include <string>

#include "sfxgen/Compose.h"
#include "sfxgen/Music.h"
#include "sfxgen/Random.h"

namespace sfx {
namespace {

// What varies between boss themes. As in the level styles, a pattern is one bar of 16 sixteenths;
// the snare, hat and tom patterns are shared by all bosses and stay in BossSong.
struct BossStyle {
    Harmony harmony;
    double bpm;
    const char* bass;
    const char* stabs;
    const char* kick;
};

// Dark modes, fast tempos and a restless sixteenth-note bass.
const BossStyle kBosses[kBossThemes] = {
    {{52, scales::kPhrygian, {0, 1, 0, 6}, 1}, 142, "xoooxoooxoooxooo", "x..x..x.....x.x.", "x...x...x...x..."},
    {{50, scales::kHarmonicMinor, {0, 5, 4, 4}, 1}, 148, "x.xxx.xxx.xxx.xx", "x.....x.....x...", "x..x..x...x..x.."},
    {{54, scales::kHarmonicMinor, {0, 1, 4, 0}, 1}, 152, "xoxoxoxoxoxoxoxo", "x..x..x..x..x.x.", "x.x.x...x.x.x..."},
};

// Onset and length in beats from the start of the fanfare, then a scale degree counted from 0.
// Degrees run past the seven notes of the scale: 7 is the key note an octave up and 8 the note
// above that.
struct Phrase {
    double beat;
    double beats;
    int degree;
};

// The win fanfare over four bars, in degrees of the key an octave up.
const Phrase kFanfare[] = {{0, 0.5, 0},  {0.5, 0.5, 2}, {1, 0.5, 4},  {1.5, 1.5, 7}, {3, 1, 6},
                           {4, 0.5, 5},  {4.5, 0.5, 7}, {5, 1, 8},    {6, 1, 7},     {7, 1, 5},
                           {8, 0.5, 4},  {8.5, 0.5, 5}, {9, 1, 6},    {10, 0.5, 4},  {10.5, 0.5, 6},
                           {11, 1, 8},   {12, 2, 7},    {14, 1, 4},   {15, 1, 2}};

}  // namespace

// Has no beat at all: slow pads, one bass note held through each bar and bells carry it. At 70 bpm
// its 8 bars last about 27 s.
Song SplashSong() {
    Song song{.bpm = 70, .bars = 8, .reverb = 0.45f, .echo = 0.35f, .echoBeats = 0.75, .peak = 0.8f};
    const Harmony h{48, scales::kMajor, {0, 5, 3, 4}, 2};
    AddChords(song, h, Instrument::Pad, 0, 4, 0.7f);
    AddBassLine(song, h, "x---------------", -1, 0.5f);
    AddArpeggio(song, h, Instrument::Bell, "02130231", 0.5, 2, 0.45f, 0.3f);
    return song;
}

Song BossSong(int number) {
    // Wraps round like the level themes, so number must be at least 1 here too.
    const BossStyle& style = kBosses[(number - 1) % kBossThemes];
    Song song{.bpm = style.bpm, .bars = 16, .reverb = 0.2f, .echo = 0.12f, .echoBeats = 0.5};
    const Harmony& h = style.harmony;
    AddChords(song, h, Instrument::Pad, -1, 3, 0.5f);
    AddBassLine(song, h, style.bass, -2, 0.8f);
    AddChordHits(song, h, Instrument::Stab, style.stabs, 0, 3, 0.6f);
    AddBeat(song, Instrument::Kick, style.kick, 1.0f);
    AddBeat(song, Instrument::Snare, "....x.......x...", 0.9f, 0.1f);
    AddBeat(song, Instrument::Hat, "xoooxoooxoooxooo", 0.7f, 0.35f);
    // Three silent bars (48 sixteenths) and one of tom hits make a four-bar pattern, so the toms
    // sound only in every fourth bar. The dots must stay a multiple of 16 or the fill drifts off
    // the bar.
    const std::string toms = std::string(48, '.') + "....x.x.x-x-x-x-";
    AddBeat(song, Instrument::Tom, toms, 0.8f, -0.3f, 43);
    // The last two arguments are bars: the lead enters at bar 8 of 16, leaving the first half to
    // the riff. The seed is fixed for each boss, so its tune doesn't change between runs.
    AddMelody(song, h, Instrument::Lead, SeedOf("boss") + static_cast<std::uint64_t>(number), -1, 0.7f, 8, 16);
    return song;
}

Song WinSong() {
    Song song{.bpm = 126, .bars = 8, .reverb = 0.3f, .echo = 0.2f, .echoBeats = 0.75};
    const Harmony h{60, scales::kMajor, {0, 3, 4, 0}, 1};
    AddChords(song, h, Instrument::Pad, -1, 3, 0.5f);
    AddBassLine(song, h, "x.x.x.x.x.x.x.x8", -2, 0.7f);
    AddArpeggio(song, h, Instrument::Pluck, "0123", 0.25, 1, 0.5f, -0.3f);
    AddBeat(song, Instrument::Kick, "x...x...x...x...", 0.9f);
    AddBeat(song, Instrument::Snare, "....x.......x...", 0.8f, 0.1f);
    AddBeat(song, Instrument::Hat, "..x...x...x...x.", 0.8f, 0.35f);
    // The fanfare fills 16 beats, its last note starting at 15 and lasting 1, so two passes cover
    // the song's 8 bars exactly. Each note sounds for 92% of its length, which leaves a small gap
    // before the next: 1.5 beats become 1.38. Adding 12 semitones lifts the tune an octave above
    // the key.
    for (double repeat : {0.0, 16.0})
        for (const Phrase& p : kFanfare)
            song.notes.push_back({repeat + p.beat, p.beats * 0.92, NoteOf(h, p.degree) + 12, 0.8f, Instrument::Lead, 0.1f});
    return song;
}

// Each recipe composes and renders its song only when called, so building this list is cheap.
std::vector<Recipe> MusicRecipes() {
    std::vector<Recipe> recipes;
    recipes.push_back({"splash", [] { return RenderSong(SplashSong()); }});
    // The lambdas must capture n by value: they run long after the loop has ended, when a
    // reference to n would dangle. The names come out as level1 to level8, then boss1 to boss3.
    for (int n = 1; n <= kLevelThemes; ++n)
        recipes.push_back({"level" + std::to_string(n), [n] { return RenderSong(LevelSong(n)); }});
    for (int n = 1; n <= kBossThemes; ++n)
        recipes.push_back({"boss" + std::to_string(n), [n] { return RenderSong(BossSong(n)); }});
    recipes.push_back({"win", [] { return RenderSong(WinSong()); }});
    return recipes;
}

}  // namespace sfx
