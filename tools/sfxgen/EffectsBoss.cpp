// The boss's arrival and the warp between planets: low, wide and menacing.
#include <string>

#include "sfxgen/Effects.h"
#include "sfxgen/Random.h"
#include "sfxgen/Voice.h"

namespace sfx {
namespace {

// The boss call popup: a low brass tritone.
Buffer Boss() {
    // The saws at 55 and 77.8 Hz stand at a ratio of about 1.414, half an octave. Their vibrato
    // rates differ, 5 and 4.3 Hz, so the two don't waver in step. A deeper voice at 41.2 Hz
    // carries the bottom.
    Buffer b;
    const Adsr brass{0.08, 0.3, 0.7, 0.4};
    Add(b, Tone{.wave = Wave::Saw, .fromHz = 55, .toHz = 55, .hold = 0.7, .env = brass, .gain = 0.4f,
                .vibratoHz = 5, .vibratoCents = 15, .lowPassHz = 900});
    Add(b, Tone{.wave = Wave::Saw, .fromHz = 77.8, .toHz = 77.8, .hold = 0.7, .env = brass, .gain = 0.28f,
                .vibratoHz = 4.3, .vibratoCents = 15, .lowPassHz = 900});
    Add(b, Tone{.fromHz = 41.2, .toHz = 41.2, .hold = 0.7, .env = brass, .gain = 0.6f});
    Add(b, Hiss{.hold = 0.6, .env = Adsr{0.3, 0.3, 0, 0}, .gain = 0.3f, .fromHz = 300, .toHz = 600,
                .seed = SeedOf("boss")});
    return Finished(b, {.peak = 0.8f, .room = 0.2f});
}

// The second tone starts and ends at twice the first one's pitch with the same glide, which keeps
// them an octave apart. Attack and decay of 0.6 s fill the 1.2 s hold, so the sound has faded out
// when the hold ends.
Buffer StartPortal() {
    Buffer b;
    AddWhoosh(b, 200, 4500, 0, 1.2, 1.0f, SeedOf("startPortal"));
    const Adsr rise{0.6, 0.6, 0, 0};
    Add(b, Tone{.fromHz = 90, .toHz = 700, .glide = 1.1, .hold = 1.2, .env = rise, .gain = 0.35f,
                .vibratoHz = 6, .vibratoCents = 40});
    Add(b, Tone{.wave = Wave::Triangle, .fromHz = 180, .toHz = 1400, .glide = 1.1, .hold = 1.2, .env = rise,
                .gain = 0.15f});
    return Finished(b, {.peak = 0.8f, .room = 0.3f});
}

Buffer EndPortal() {
    Buffer b;
    AddWhoosh(b, 4500, 200, 0, 1.0, 1.0f, SeedOf("endPortal"));
    Add(b, Tone{.fromHz = 800, .toHz = 80, .glide = 0.9, .hold = 0.95, .env = Adsr{0.05, 0.9, 0, 0}, .gain = 0.35f,
                .vibratoHz = 6, .vibratoCents = 40});
    AddThump(b, 120, 40, 0.85, 0.4, 0.8f);
    return Finished(b, {.peak = 0.8f, .room = 0.3f});
}

// A heavy landing and an alien voice; each variant draws its own pitch and warble.
Buffer AlienImpact(int variant) {
    // Adding the variant gives each one its own random sequence, the same on every run.
    Random random(SeedOf("Impact Aliens") + static_cast<std::uint64_t>(variant));
    // Variants 1 to 6 have bases from 89 to 134 Hz, and the voice below scales with them.
    const double base = 80 + 9.0 * variant;
    Buffer b;
    AddThump(b, base, 30, 0, 1.0, 1.0f);
    Add(b, StruckNoise(FilterKind::LowPass, 3000, 200, 0, 0.8, 1.0f, random.NextBits(), 0.003));
    const double voiceHz = base * random.Between(2.0, 3.5);
    // The end pitch is 0.5 to 1.6 times the start, so a voice may sink or climb. Values in braces
    // are evaluated left to right, which fixes the order of the draws; adding or moving one alters
    // those after it.
    Add(b, Tone{.fromHz = voiceHz, .toHz = voiceHz * random.Between(0.5, 1.6), .start = 0.08, .hold = 0.55,
                .env = Adsr{0.03, 0.25, 0.6, 0.45}, .gain = 0.9f, .vibratoHz = random.Between(6, 14),
                .vibratoCents = random.Between(60, 200), .fmRatio = random.Between(1.3, 2.7),
                .fmIndex = random.Between(1.5, 3.5)});
    return Finished(b, {.peak = 0.9f, .room = 0.25f});
}

}  // namespace

// The boss start draws a variant from 1 to 6.
inline constexpr int kAlienImpactVariants = 6;

void AddBossEffects(std::vector<Recipe>& recipes) {
    recipes.push_back({"boss", Boss});
    recipes.push_back({"startPortal", StartPortal});
    recipes.push_back({"endPortal", EndPortal});
    // Captures `n` by value, because the recipe can run after the loop has ended. The literal 0
    // makes two-digit names, "Impact Aliens_01" to "Impact Aliens_06".
    for (int n = 1; n <= kAlienImpactVariants; ++n)
        recipes.push_back({"Impact Aliens_0" + std::to_string(n), [n] { return AlienImpact(n); }});
}

}  // namespace sfx
