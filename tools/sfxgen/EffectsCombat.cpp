// Weapons and abilities. "shot", "blow" and "DronesImpact" repeat many times a second, so
// they stay short and quieter than the rare ability sounds.
#include <utility>

#include "sfxgen/Effects.h"
#include "sfxgen/Pitch.h"
#include "sfxgen/Random.h"
#include "sfxgen/Voice.h"

namespace sfx {
namespace {

// A rising whoosh over a soft tone that climbs to three times its pitch, 220 to 660 Hz.
Buffer Launch() {
    Buffer b;
    AddWhoosh(b, 300, 2500, 0, 0.35, 1.0f, SeedOf("launch"));
    Add(b, Struck(Wave::Triangle, 220, 660, 0.02, 0.3, 0.4f, 0.03));
    return Finished(b, {.peak = 0.6f});
}

Buffer Shot() {
    Buffer b;
    Tone zap = Struck(Wave::Square, 1600, 380, 0, 0.1, 0.4f, 0.001);
    // Changes the struck tone before it is added: the pitch arrives at 0.08 s, inside the 0.1 s
    // length, and the low-pass dulls the square wave's edge.
    zap.glide = 0.08;
    zap.lowPassHz = 4000;
    Add(b, zap);
    Add(b, Struck(Wave::Sine, 800, 200, 0, 0.09, 0.6f, 0.001));
    return Finished(b, {.peak = 0.35f});
}

// Three layers: a deep thump, a blast of noise that darkens from 4000 to 150 Hz, and debris that
// follows 0.05 s later. The noises use different seeds so they don't repeat each other.
Buffer Bomb() {
    Buffer b;
    AddThump(b, 110, 32, 0, 0.9, 1.0f);
    Add(b, StruckNoise(FilterKind::LowPass, 4000, 150, 0, 1.0, 1.2f, SeedOf("bomb"), 0.003));
    Add(b, StruckNoise(FilterKind::BandPass, 1200, 300, 0.05, 0.4, 0.5f, SeedOf("bomb debris")));
    return Finished(b, {.peak = 0.9f, .room = 0.2f});
}

// Built like Bomb without the debris, and less than half as long.
Buffer Blow() {
    Buffer b;
    AddThump(b, 140, 45, 0, 0.3, 0.8f);
    Add(b, StruckNoise(FilterKind::LowPass, 5000, 300, 0, 0.4, 1.0f, SeedOf("blow")));
    return Finished(b, {.peak = 0.6f});
}

// The fleet's guns boosted: a power chord that swells up an octave.
Buffer Enforce() {
    Buffer b;
    const Adsr swell{0.05, 0.65, 0, 0};
    // Root, octave and the fifth above it. All three double their pitch, so the chord keeps its
    // shape as it rises. The 200 Hz test makes only the 110 Hz root a sine and the others saws.
    for (auto [hz, gain] : {std::pair{110.0, 0.5f}, std::pair{220.0, 0.22f}, std::pair{330.0, 0.18f}})
        Add(b, Tone{.wave = hz < 200 ? Wave::Sine : Wave::Saw, .fromHz = hz, .toHz = hz * 2, .glide = 0.5,
                    .hold = 0.7, .env = swell, .gain = gain, .vibratoHz = 12, .vibratoCents = 10, .lowPassHz = 2500});
    // MIDI note 81 is 880 Hz, two octaves above the 220 Hz that the root climbs to. It enters at
    // 0.45 s, as the glide nears its end at 0.5.
    AddChime(b, MidiHz(81), 0.45, 0.4, 0.3f);
    return Finished(b, {.peak = 0.7f, .room = 0.2f});
}

// Glass and ice: inharmonic high bells scattered over a cold hiss.
Buffer Freeze() {
    Buffer b;
    // A fixed seed scatters the bells the same way on every run.
    Random random(SeedOf("freeze"));
    for (int i = 0; i < 7; ++i) {
        const double hz = random.Between(1800, 4200);
        const double start = random.Between(0, 0.4);
        // The modulator at 2.76 times the pitch is no whole multiple, which gives the clang of
        // glass. The latest bells start near 0.4 s and ring on after the hiss stops at 0.7.
        Add(b, Tone{.fromHz = hz, .toHz = hz, .start = start, .hold = 0.5, .env = Adsr{0.001, 0.5, 0, 0},
                    .gain = 0.3f, .fmRatio = 2.76, .fmIndex = 0.9});
    }
    Add(b, Tone{.fromHz = 3000, .toHz = 1500, .hold = 0.7, .env = Adsr{0.01, 0.69, 0, 0}, .gain = 0.15f});
    const Adsr swell{0.15, 0.55, 0, 0};
    Add(b, Hiss{.hold = 0.7, .env = swell, .gain = 0.25f, .filter = FilterKind::HighPass, .fromHz = 7000,
                .toHz = 5000, .seed = SeedOf("freeze hiss")});
    return Finished(b, {.peak = 0.7f, .room = 0.4f, .roomSize = 0.85f});
}

// A swarm taking off: detuned buzzing voices climbing together.
Buffer Drones() {
    Buffer b;
    // No decay and full sustain: the hum holds level, then takes 0.2 s to die away.
    const Adsr hum{0.05, 0.0, 1.0, 0.2};
    // The first two voices lie 0.8 Hz apart and beat slowly against each other; the third is a
    // fifth higher. Unequal vibrato rates keep them from moving as one.
    for (auto [hz, rate] : {std::pair{110.0, 9.0}, std::pair{110.8, 11.0}, std::pair{165.0, 7.0}})
        Add(b, Tone{.wave = Wave::Saw, .fromHz = hz, .toHz = hz * 1.6, .glide = 0.6, .hold = 0.6, .env = hum,
                    .gain = 0.25f, .vibratoHz = rate, .vibratoCents = 30, .lowPassHz = 2200});
    AddWhoosh(b, 400, 1800, 0, 0.7, 0.3f, SeedOf("drones"));
    return Finished(b, {.peak = 0.6f});
}

// Like Shot, but lower and shorter, with a 0.05 s tick of high noise in place of the sine.
Buffer DronesImpact() {
    Buffer b;
    Tone zap = Struck(Wave::Square, 900, 180, 0, 0.08, 0.4f, 0.001);
    zap.glide = 0.05;
    zap.lowPassHz = 3500;
    Add(b, zap);
    Add(b, StruckNoise(FilterKind::HighPass, 3000, 3000, 0, 0.05, 0.5f, SeedOf("DronesImpact")));
    return Finished(b, {.peak = 0.45f});
}

}  // namespace

// Pairs each name with its function without calling it, so nothing is synthesised here.
void AddCombatEffects(std::vector<Recipe>& recipes) {
    recipes.push_back({"launch", Launch});
    recipes.push_back({"shot", Shot});
    recipes.push_back({"bomb", Bomb});
    recipes.push_back({"blow", Blow});
    recipes.push_back({"enforce", Enforce});
    recipes.push_back({"freeze", Freeze});
    recipes.push_back({"drones", Drones});
    recipes.push_back({"DronesImpact", DronesImpact});
}

}  // namespace sfx
