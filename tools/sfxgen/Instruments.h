#pragma once
// The band that plays the music: synth voices and a drum kit, one note at a time.
#include "sfxgen/Buffer.h"

namespace sfx {

enum class Instrument { Pad, Bass, Pluck, Lead, Bell, Stab, Kick, Snare, Hat, Tom };

// One note, mono, from its onset to the end of its release. Drums ignore `hz` except the tom.
Buffer RenderNote(Instrument instrument, double hz, double holdSeconds);

// How loud an instrument sits in the mix and how much of it goes to the reverb and the echo.
struct InstrumentMix {
    float gain;
    float reverb;
    float echo;
};
InstrumentMix MixOf(Instrument instrument);

}  // namespace sfx
