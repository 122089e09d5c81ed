#pragma once
// Oscillators. Saw and square are band-limited (polyBLEP): at 22 kHz naive edges alias into
// audible whistles.
namespace sfx {

enum class Wave { Sine, Triangle, Saw, Square };

class Oscillator {
public:
    explicit Oscillator(Wave wave, double phase = 0.0) : wave_(wave), phase_(phase) {}
    // The current sample, then advances one frame at `hz`.
    float Next(double hz);

private:
    Wave wave_;
    double phase_;  // 0..1
};

}  // namespace sfx
