#include "platform/render/NullRenderer.h"

#include <cmath>

namespace engine {
namespace {

class NullTexture final : public Texture {
public:
    NullTexture(int w, int h) : w_(w), h_(h) {}
    int Width() const override { return w_; }
    int Height() const override { return h_; }

private:
    int w_, h_;
};

}  // namespace

void NullRenderer::BeginFrame(Color clear) {
    stats_.quads = stats_.culled = stats_.batches = 0;
    clear_ = clear;
    clip_.reset();
    batch_.reset();
    draws_.clear();
    inFrame_ = true;
}

void NullRenderer::EndFrame() {
    ++stats_.frames;
    inFrame_ = false;
}

std::shared_ptr<Texture> NullRenderer::CreateTexture(const Image& image) {
    return std::make_shared<NullTexture>(image.width, image.height);
}

void NullRenderer::SetClip(const std::optional<Rect>& clip) {
    auto same = [](const std::optional<Rect>& a, const std::optional<Rect>& b) {
        if (a.has_value() != b.has_value()) return false;
        return !a || (a->x == b->x && a->y == b->y && a->width == b->width && a->height == b->height);
    };
    if (!same(clip, clip_)) batch_.reset();
    clip_ = clip;
}

void NullRenderer::DrawQuad(const Texture* texture, const Rect& source, const QuadCorners& corners,
                            const DrawOptions& options) {
    ++stats_.quads;
    const BatchKey key{texture, texture ? static_cast<int>(std::lround(Clamp01(options.grayscale) * kGrayscaleSteps)) : 0,
                       options.blend};
    if (batch_ != key) {
        ++stats_.batches;
        batch_ = key;
    }
    ++totalDraws_;
    if (recording_) draws_.push_back({texture, source, corners, options, clip_});
}

}  // namespace engine
