// Buttons and dragging: short and soft, they play all the time.
#include <utility>

#include "sfxgen/Effects.h"
#include "sfxgen/Random.h"
#include "sfxgen/Voice.h"

namespace sfx {
namespace {

Buffer Click() {
    Buffer b;
    Add(b, Struck(Wave::Sine, 2000, 1300, 0, 0.05, 1.0f));
    // The noise seed comes from a fixed string, so the burst doesn't depend on when, or on which
    // thread, it is rendered.
    Add(b, StruckNoise(FilterKind::BandPass, 3500, 2500, 0, 0.012, 0.3f, SeedOf("click")));
    return Finished(b, {.peak = 0.45f});
}

// The settings' click: a rounder wooden tock, heard at the volume just chosen.
Buffer SettingsClick() {
    Buffer b;
    Add(b, Struck(Wave::Triangle, 1100, 800, 0, 0.07, 1.0f));
    Add(b, Struck(Wave::Sine, 560, 520, 0, 0.06, 0.5f));
    return Finished(b, {.peak = 0.5f});
}

Buffer Error() {
    Buffer b;
    // A 0.1 s hold plus a 0.04 s release ends the first buzz at 0.14 s, just where the second
    // starts, so the two notes follow on without overlapping.
    const Adsr buzz{0.005, 0.05, 0.6, 0.04};
    for (auto [start, hz] : {std::pair{0.0, 233.0}, std::pair{0.14, 196.0}}) {
        Add(b, Tone{.wave = Wave::Square, .fromHz = hz, .toHz = hz, .start = start, .hold = 0.1, .env = buzz,
                    .gain = 0.35f, .vibratoHz = 30, .vibratoCents = 20, .lowPassHz = 1800});
        // A plain triangle at the same pitch and timing, mixed louder than the square, gives the
        // buzz a firm body.
        Add(b, Tone{.wave = Wave::Triangle, .fromHz = hz, .toHz = hz, .start = start, .hold = 0.1, .env = buzz,
                    .gain = 0.6f});
    }
    return Finished(b, {.peak = 0.55f});
}

// Coins: two quick bright notes up a fourth.
Buffer Buy() {
    Buffer b;
    Tone first = Struck(Wave::Square, 988, 988, 0, 0.08, 0.35f);
    first.lowPassHz = 5000;
    Tone second = Struck(Wave::Square, 1319, 1319, 0.07, 0.35, 0.35f);
    second.lowPassHz = 5000;
    Add(b, first);
    Add(b, second);
    // The chime sits an octave above the second note (2637 against 1319 Hz) and starts with it at
    // 0.07 s, so the two are heard as one sound.
    AddChime(b, 2637, 0.07, 0.3, 0.25f);
    return Finished(b, {.peak = 0.6f, .room = 0.15f});
}

Buffer Drag() {
    Buffer b;
    Add(b, Struck(Wave::Sine, 380, 760, 0, 0.08, 1.0f, 0.005));
    // Both layers climb one octave, and this quieter one starts and ends an octave above the
    // first.
    Add(b, Struck(Wave::Triangle, 760, 1520, 0, 0.06, 0.15f, 0.005));
    return Finished(b, {.peak = 0.45f});
}

Buffer Drop() {
    Buffer b;
    Add(b, Struck(Wave::Sine, 700, 320, 0, 0.09, 0.7f));
    AddThump(b, 160, 70, 0.01, 0.12, 0.8f);
    return Finished(b, {.peak = 0.5f});
}

}  // namespace

// Only function pointers are stored here; no sound is rendered until a recipe's render is called.
// Generate uses the name as the wav's file name, so names must stay unique and changing one
// renames the asset.
void AddInterfaceEffects(std::vector<Recipe>& recipes) {
    recipes.push_back({"click", Click});
    recipes.push_back({"_click", SettingsClick});
    recipes.push_back({"error", Error});
    recipes.push_back({"buy", Buy});
    recipes.push_back({"drag", Drag});
    recipes.push_back({"drop", Drop});
}

}  // namespace sfx
