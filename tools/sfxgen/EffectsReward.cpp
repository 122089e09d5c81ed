// Merges, chests and rewards: bright bells rising in major keys, the game's pleasures.
#include <initializer_list>

#include "sfxgen/Effects.h"
#include "sfxgen/Pitch.h"
#include "sfxgen/Random.h"
#include "sfxgen/Voice.h"

namespace sfx {
namespace {

// Bells on the given notes, one every `step` seconds from `start`.
void AddRun(Buffer& b, std::initializer_list<int> notes, double start, double step, double ring, float gain) {
    // The last of n notes starts at start + (n - 1) * step: four notes from 0.03 with a step of
    // 0.06 begin at 0.03, 0.09, 0.15 and 0.21 s.
    double at = start;
    for (int note : notes) {
        AddChime(b, MidiHz(note), at, ring, gain);
        at += step;
    }
}

// A hiss that brightens as its high-pass sweeps from 6 to 9 kHz. Attack takes 30% of the length
// and decay the other 70%, down to a sustain of zero, so it is already silent when the hold ends
// and needs no release. For a length of 0.5 s it rises for 0.15 s and fades for 0.35 s.
void AddSparkle(Buffer& b, double start, double length, float gain, std::uint64_t seed) {
    const Adsr swell{length * 0.3, length * 0.7, 0.0, 0.0};
    Add(b, Hiss{.start = start, .hold = length, .env = swell, .gain = gain, .filter = FilterKind::HighPass,
                .fromHz = 6000, .toHz = 9000, .q = 0.7, .seed = seed});
}

Buffer Merge() {
    Buffer b;
    AddThump(b, 220, 90, 0, 0.12, 0.5f);
    // Attack and decay add up to the hold (0.01 + 0.24 = 0.25) with no sustain, so the two-octave
    // slide fades out just as it reaches its top pitch.
    Add(b, Tone{.fromHz = 400, .toHz = 1600, .glide = 0.25, .hold = 0.25, .env = Adsr{0.01, 0.24, 0, 0}, .gain = 0.2f});
    AddRun(b, {72, 76, 79, 84}, 0.03, 0.06, 0.6, 0.45f);
    AddSparkle(b, 0.15, 0.5, 0.06f, SeedOf("merge"));
    return Finished(b, {.peak = 0.8f, .room = 0.25f});
}

Buffer Chest() {
    Buffer b;
    AddThump(b, 180, 80, 0, 0.15, 0.9f);
    Add(b, StruckNoise(FilterKind::LowPass, 1500, 400, 0, 0.1, 0.4f, SeedOf("chest lid")));
    // A G major chord with its octave on top, a fifth above the one Merge plays. It waits until
    // 0.12 s to let the thump and the lid noise be heard first.
    AddRun(b, {79, 83, 86, 91}, 0.12, 0.07, 0.55, 0.4f);
    AddSparkle(b, 0.15, 0.7, 0.1f, SeedOf("chest"));
    return Finished(b, {.peak = 0.8f, .room = 0.3f});
}

Buffer ChestItem() {
    Buffer b;
    Add(b, Struck(Wave::Sine, 600, 1200, 0, 0.1, 0.8f, 0.003));
    // Note 91 is the top note of Chest's run, so the items sound in key with the chest they come
    // from.
    AddChime(b, MidiHz(91), 0.03, 0.22, 0.5f);
    return Finished(b, {.peak = 0.6f, .room = 0.15f});
}

Buffer Reward() {
    Buffer b;
    // Steps of 0.015 s are too short to hear as a tune: the three bells blend into one strummed C
    // major chord, and the octave at 0.1 s answers it.
    AddRun(b, {72, 76, 79}, 0, 0.015, 0.9, 0.35f);
    AddChime(b, MidiHz(84), 0.1, 0.8, 0.35f);
    Add(b, Tone{.wave = Wave::Triangle, .fromHz = MidiHz(60), .toHz = MidiHz(60), .hold = 0.5,
                .env = Adsr{0.02, 0.2, 0.5, 0.3}, .gain = 0.3f});
    AddSparkle(b, 0.05, 0.8, 0.08f, SeedOf("reward"));
    return Finished(b, {.peak = 0.8f, .room = 0.3f});
}

// A panel floating in: a soft rising bubble.
Buffer RewardPopover() {
    Buffer b;
    Add(b, Tone{.fromHz = 300, .toHz = 900, .glide = 0.12, .hold = 0.26, .env = Adsr{0.01, 0.25, 0, 0}, .gain = 0.8f});
    // This layer keeps an octave above the first through the same glide but ends sooner, at 0.2 s
    // instead of 0.26, so the bubble loses its edge as it fades.
    Add(b, Tone{.wave = Wave::Triangle, .fromHz = 600, .toHz = 1800, .glide = 0.12, .hold = 0.2,
                .env = Adsr{0.01, 0.19, 0, 0}, .gain = 0.15f});
    AddChime(b, MidiHz(81), 0.1, 0.3, 0.3f);
    return Finished(b, {.peak = 0.55f, .room = 0.2f});
}

Buffer NewLevel() {
    Buffer b;
    // `at` carries the time through the whole effect: the four climbing notes advance it by 0.09
    // each, so the held top note, the chord under it and the chime all start together at 0.36 s.
    // Adding or removing a climbing note moves them along with it.
    double at = 0;
    for (int note : {67, 72, 76, 79}) {
        Tone step = Struck(Wave::Square, MidiHz(note), MidiHz(note), at, 0.12, 0.3f);
        step.lowPassHz = 3500;
        Add(b, step);
        at += 0.09;
    }
    Add(b, Tone{.wave = Wave::Square, .fromHz = MidiHz(84), .toHz = MidiHz(84), .start = at, .hold = 0.45,
                .env = Adsr{0.01, 0.15, 0.6, 0.3}, .gain = 0.3f, .vibratoHz = 6, .vibratoCents = 15, .lowPassHz = 3500});
    for (int note : {60, 64, 67})
        Add(b, Tone{.wave = Wave::Triangle, .fromHz = MidiHz(note), .toHz = MidiHz(note), .start = at, .hold = 0.45,
                    .env = Adsr{0.08, 0.2, 0.7, 0.35}, .gain = 0.25f});
    AddChime(b, MidiHz(96), at, 0.6, 0.15f);
    return Finished(b, {.peak = 0.85f, .room = 0.25f});
}

Buffer NewShip() {
    Buffer b;
    // The slide swells for 0.2 s and fades for 0.15, reaching its top pitch and silence at 0.35 s,
    // the moment the D major bells strike. Change these times together.
    Add(b, Tone{.wave = Wave::Triangle, .fromHz = 200, .toHz = 800, .glide = 0.35, .hold = 0.35,
                .env = Adsr{0.2, 0.15, 0, 0}, .gain = 0.4f});
    AddWhoosh(b, 500, 4000, 0, 0.4, 0.5f, SeedOf("newship"));
    AddRun(b, {74, 78, 81, 86}, 0.35, 0.01, 0.8, 0.3f);
    return Finished(b, {.peak = 0.8f, .room = 0.3f});
}

Buffer NewWorld() {
    Buffer b;
    for (int note : {48, 55, 64, 67})
        Add(b, Tone{.wave = Wave::Saw, .fromHz = MidiHz(note), .toHz = MidiHz(note), .hold = 0.7,
                    .env = Adsr{0.3, 0.3, 0.7, 0.45}, .gain = 0.2f, .vibratoHz = 0.7, .vibratoCents = 8,
                    .lowPassHz = 1400});
    AddWhoosh(b, 300, 2500, 0, 0.5, 0.4f, SeedOf("newworld"));
    // The bells enter at 0.3 s, when the pad's attack reaches full level, and use only the root
    // and fifth of its C major chord.
    AddRun(b, {84, 91, 96}, 0.3, 0.08, 0.8, 0.3f);
    return Finished(b, {.peak = 0.85f, .room = 0.35f});
}

}  // namespace

// Spelling and case matter: the names go unchanged into the file names, and "ChestItem" is the
// only one here with capitals.
void AddRewardEffects(std::vector<Recipe>& recipes) {
    recipes.push_back({"merge", Merge});
    recipes.push_back({"chest", Chest});
    recipes.push_back({"ChestItem", ChestItem});
    recipes.push_back({"reward", Reward});
    recipes.push_back({"rewardpopover", RewardPopover});
    recipes.push_back({"newlevel", NewLevel});
    recipes.push_back({"newship", NewShip});
    recipes.push_back({"newworld", NewWorld});
}

}  // namespace sfx
