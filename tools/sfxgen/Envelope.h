#pragma once
// Attack-decay-sustain-release. Decay and release follow a curve that bends like a natural
// fade yet lands exactly on its target, so nothing steps at a stage's end.
namespace sfx {

struct Adsr {
    double attack = 0.005;
    double decay = 0.1;
    double sustain = 0.0;
    double release = 0.05;
};

// Level (0..1) at `t` seconds of a note held for `hold` seconds; the release starts at `hold`.
float EnvelopeAt(const Adsr& env, double t, double hold);
// Seconds until the note is silent.
double EnvelopeEnd(const Adsr& env, double hold);

}  // namespace sfx
