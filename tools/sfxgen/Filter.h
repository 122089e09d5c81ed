#pragma once
// Second-order filters (the audio cookbook's biquads) and a DC blocker.
namespace sfx {

enum class FilterKind { LowPass, HighPass, BandPass };

class Biquad {
public:
    Biquad() = default;
    Biquad(FilterKind kind, double hz, double q) { Set(kind, hz, q); }
    // Safe to call every few samples for sweeps: the state is kept.
    void Set(FilterKind kind, double hz, double q);
    float Process(float x);

private:
    double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    double z1_ = 0, z2_ = 0;
};

class DcBlocker {
public:
    float Process(float x) {
        const float y = x - x1_ + 0.995f * y1_;
        x1_ = x;
        y1_ = y;
        return y;
    }

private:
    float x1_ = 0, y1_ = 0;
};

}  // namespace sfx
