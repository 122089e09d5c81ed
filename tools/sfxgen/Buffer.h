#pragma once
// Interleaved float audio at the one rate every packaged sound uses.
#include <cstddef>
#include <vector>

namespace sfx {

inline constexpr int kRate = 22050;

struct Buffer {
    int channels = 1;
    std::vector<float> samples;  // nominally -1..1, frame after frame

    static Buffer Frames(int channels, std::size_t frames);
    static Buffer Seconds(int channels, double seconds);

    std::size_t FrameCount() const { return samples.size() / static_cast<std::size_t>(channels); }
    float& At(std::size_t frame, int channel) { return samples[frame * static_cast<std::size_t>(channels) + static_cast<std::size_t>(channel)]; }
    float At(std::size_t frame, int channel) const { return samples[frame * static_cast<std::size_t>(channels) + static_cast<std::size_t>(channel)]; }
};

std::size_t FramesOf(double seconds);

// Adds the mono `source` into `target` from `atFrame`, scaled and panned (-1 left, +1 right,
// equal power; ignored for a mono target). Frames past the end are dropped, or folded back to
// the start when `wrap` is set, which is how a loop keeps the tails of its last notes.
void MixInto(Buffer& target, const Buffer& source, std::size_t atFrame, float gain, float pan, bool wrap);

float Peak(const Buffer& buffer);
void ApplyGain(Buffer& buffer, float factor);
void NormalizePeak(Buffer& buffer, float peak);
// Short linear ramps so a one-shot neither starts nor stops on a step.
void FadeEdges(Buffer& buffer, double inSeconds, double outSeconds);
// Trims trailing frames that stay below `floor` (keeps at least `minSeconds`).
void TrimSilence(Buffer& buffer, float floor, double minSeconds);

}  // namespace sfx
