#pragma once
// Space: a comb-and-allpass reverb and a damped feedback echo, mono in, mono out. A stereo
// image comes from running two with different delay lengths.
#include <cstddef>
#include <vector>

namespace sfx {

class DelayLine {
public:
    explicit DelayLine(std::size_t frames) : line_(frames > 0 ? frames : 1, 0.0f) {}
    float Read() const { return line_[pos_]; }
    void Write(float x) {
        line_[pos_] = x;
        pos_ = (pos_ + 1) % line_.size();
    }

private:
    std::vector<float> line_;
    std::size_t pos_ = 0;
};

struct ReverbSettings {
    float size = 0.8f;     // comb feedback: longer tails as it nears 1
    float damping = 0.3f;  // high frequencies die first
    int spread = 0;        // extra delay frames, different per channel
};

class Reverb {
public:
    explicit Reverb(ReverbSettings settings);
    float Process(float x);  // the wet signal only

private:
    struct Comb {
        DelayLine line;
        float filtered = 0;
    };
    ReverbSettings settings_;
    std::vector<Comb> combs_;
    std::vector<DelayLine> allpasses_;
};

class Echo {
public:
    Echo(double seconds, float feedback, float damping);
    float Process(float x);  // the repeats only

private:
    DelayLine line_;
    float feedback_;
    float damping_;
    float filtered_ = 0;
};

// Runs `process` over `signal` twice as if it repeated forever and keeps the second pass, so
// the state at the end leads straight into the start: tails of the end ring on at the start.
template <class Process>
void ProcessAsLoop(std::vector<float>& signal, Process&& process) {
    for (float x : signal) process(x);
    for (float& x : signal) x = process(x);
}

}  // namespace sfx
