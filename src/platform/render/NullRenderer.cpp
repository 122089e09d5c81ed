/*
 * Stands in for a real backend by counting frames, uploads, quads and batches. BeginFrame clears
 * the per-frame state, SetClip sets what later quads are cut to, and DrawQuad compares each quad's
 * key with the open batch to see whether a new one starts.
 */
#include "platform/render/NullRenderer.h"

#include <cmath>

namespace engine {
namespace {

// Takes a place on the shared pages as the SDL backends would, so batches count the same.
class NullTexture final : public Texture {
public:
    NullTexture(int w, int h, std::shared_ptr<TexturePages> pages)
        : w_(w), h_(h), pages_(std::move(pages)), place_(pages_->Allocate(w, h)) {}
    // Holding the pages by shared pointer lets a texture give its place back even after the
    // renderer is gone.
    ~NullTexture() override {
        if (place_) pages_->Release(*place_);
    }
    int Width() const override { return w_; }
    int Height() const override { return h_; }
    int Page() const { return place_ ? place_->page : -1; }

private:
    int w_, h_;
    std::shared_ptr<TexturePages> pages_;
    std::optional<TexturePages::Place> place_;
};

constexpr int kOwnTexture = -1;
constexpr int kPlainQuads = -2;  // the SDL backends draw plain quads with one white texture

}  // namespace

void NullRenderer::BeginFrame(Color clear) {
    stats_.StartFrame();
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
    ++stats_.uploads;
    return std::make_shared<NullTexture>(image.width, image.height, pages_);
}

void NullRenderer::SetClip(const std::optional<Rect>& clip) {
    // Setting the same clip again keeps the batch open.
    if (clip != clip_) batch_.reset();
    clip_ = clip;
}

void NullRenderer::DrawQuad(const Texture* texture, const Rect& source, const QuadCorners& corners,
                            const DrawOptions& options) {
    ++stats_.quads;
    const Rect viewport{0, 0, static_cast<float>(width_), static_cast<float>(height_)};
    stats_.CountCover(corners, clip_ ? Rect::Intersect(*clip_, viewport) : viewport, options.blend);
    // Quads without a texture differ only by blend mode; their grayscale is ignored.
    BatchKey key{texture, kPlainQuads, 0, options.blend};
    if (texture) {
        key.grayLevel = GrayscaleStep(options.grayscale);
        const auto* own = dynamic_cast<const NullTexture*>(texture);
        // A grayscale quad cannot batch by page, so its key keeps the texture itself.
        key.page = own && key.grayLevel == 0 ? own->Page() : kOwnTexture;
        // Two pictures on page 3 now have equal keys and share a batch.
        if (key.page >= 0) key.texture = nullptr;  // any picture of that page
    }
    // An empty `batch_` equals no key, so the first quad after a reset opens a batch.
    if (batch_ != key) {
        ++stats_.batches;
        batch_ = key;
    }
    // Runs on across frames; BeginFrame does not reset it.
    ++totalDraws_;
    if (recording_) draws_.push_back({texture, source, corners, options, clip_});
}

}  // namespace engine
