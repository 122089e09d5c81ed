// The level themes, one per segment of worlds: driving and bright, each in its own key,
// tempo and groove. The tune joins halfway, so the loop breathes.
#include <string>

#include "sfxgen/Compose.h"
#include "sfxgen/Music.h"
#include "sfxgen/Random.h"

namespace sfx {
namespace {

// Everything that sets one level theme apart from another, besides the melody's seed; LevelSong
// supplies the rest. The bass, kick, snare and hat strings hold 16 characters, one per sixteenth
// of a four-beat bar, so each must keep that length to stay in step with the others.
struct LevelStyle {
    Harmony harmony;
    double bpm;
    const char* bass;
    const char* arpOrder;
    double arpStep;
    Instrument arp;
    const char* kick;
    const char* snare;
    const char* hat;
    Instrument lead;
};

using scales::kDorian, scales::kLydian, scales::kMajor, scales::kMinor, scales::kMixolydian;
constexpr Instrument kPluck = Instrument::Pluck, kBell = Instrument::Bell, kLead = Instrument::Lead;

// Row n - 1 belongs to level n, so reordering rows swaps the themes of existing levels. If
// kLevelThemes grows without a new row, the missing one is filled with zeros and null patterns,
// which LevelSong can't use.
const LevelStyle kStyles[kLevelThemes] = {
    {{57, kMinor, {0, 5, 2, 6}, 2}, 116, "x--.x--.x--.x-8.", "0121", 0.5, kPluck,
     "x.......x.......", "....x.......x...", "..x...x...x...x.", kLead},
    {{50, kDorian, {0, 3, 0, 6}, 1}, 124, "x.x8x.x8x.x8x.x8", "0123", 0.25, kPluck,
     "x...x...x...x...", "....x.......x...", "xoxoxoxoxoxoxoxo", kBell},
    {{53, kLydian, {0, 1, 0, 4}, 2}, 112, "x---..x-x---..x-", "02130213", 0.25, kPluck,
     "x.....x.x.......", "....x.......x..o", "x.x.x.x.x.x.x.x.", kLead},
    {{52, kMinor, {0, 5, 3, 4}, 1}, 132, "x.x.x.x.x.x.x.x.", "3210", 0.25, kPluck,
     "x...x...x...x...", "....x.......x...", "..x-..x-..x-..x-", kLead},
    {{48, kMixolydian, {0, 6, 3, 0}, 2}, 122, "x--8--x--8--x-5-", "0121", 0.25, kBell,
     "x..x..x...x.....", "....x.......x...", "x.xxx.xxx.xxx.xx", kLead},
    {{55, kMinor, {0, 3, 5, 4}, 1}, 128, "x.8.x.8.x.8.x.8.", "0123", 0.25, kPluck,
     "x...x...x...x...", "....x.......x...", "xoxoxoxoxoxoxoxo", kBell},
    {{58, kMajor, {0, 4, 5, 3}, 2}, 120, "x...x.8.x...x.8.", "0213", 0.5, kPluck,
     "x...x...x...x...", "....x..o....x...", "..x...x...x...x.", kLead},
    {{49, kMinor, {0, 6, 5, 6}, 1}, 136, "x.x.x.x8x.x.x.x8", "0123", 0.25, kPluck,
     "x...x...x...x.x.", "....x.......x...", "xoxoxoxoxoxoxoxo", kLead},
};

// Three bars of the groove and a fill to close every fourth bar.
std::string WithFill(const std::string& bar, const std::string& fill) { return bar + bar + bar + fill; }

}  // namespace

Song LevelSong(int number) {
    // Maps 1..8 to rows 0..7, and 9 would come round to row 0 again. The number must be at least
    // 1, since the remainder of a negative number is negative in C++: 0 would give index -1.
    const LevelStyle& style = kStyles[(number - 1) % kLevelThemes];
    // Sixteen bars of four beats make 64 beats, about 32 s at 120 bpm. The bar count is a multiple
    // of four, so the snare's four-bar pattern ends with its fill right before the loop restarts.
    Song song{.bpm = style.bpm, .bars = 16, .reverb = 0.25f, .echo = 0.2f, .echoBeats = 0.75};
    const Harmony& h = style.harmony;
    AddChords(song, h, Instrument::Pad, 0, 3, 0.6f);
    AddBassLine(song, h, style.bass, -2, 0.8f);
    AddArpeggio(song, h, style.arp, style.arpOrder, style.arpStep, 1, 0.6f, -0.3f);
    AddBeat(song, Instrument::Kick, style.kick, 1.0f);
    AddBeat(song, Instrument::Snare, WithFill(style.snare, "....x.......xoxx"), 0.9f, 0.1f);
    AddBeat(song, Instrument::Hat, style.hat, 0.8f, 0.35f);
    // Adding the number gives each level its own seed, and so its own tune, while a given level
    // gets the same seed on every run. The seed doesn't depend on the style row, so editing a row
    // leaves it unchanged.
    AddMelody(song, h, style.lead, SeedOf("level") + static_cast<std::uint64_t>(number), 0, 0.75f, 8, 16);
    return song;
}

}  // namespace sfx
