#pragma once
// The headless backend: draws nothing. Textures only remember their size. It counts draw
// calls (Stats()) and, when recording, keeps every quad of the current frame, so tests can
// check what would have been drawn, where and in which order. Batches are counted as the SDL
// backends make them: a new one whenever the texture (or the shared page of a small one),
// grayscale step, blend mode or clip changes.
#include <memory>
#include <optional>
#include <vector>

#include "platform/render/Renderer.h"
#include "platform/render/TexturePages.h"

namespace engine {

class NullRenderer final : public Renderer {
public:
    explicit NullRenderer(int width = 1080, int height = 1920) : width_(width), height_(height) {}

    void SetViewportSize(int width, int height) { width_ = width; height_ = height; }
    int ViewportWidth() const override { return width_; }
    int ViewportHeight() const override { return height_; }
    Rect ViewportInOutput() const override { return {0, 0, static_cast<float>(width_), static_cast<float>(height_)}; }

    void BeginFrame(Color clear) override;
    void EndFrame() override;
    std::shared_ptr<Texture> CreateTexture(const Image& image) override;
    void DrawQuad(const Texture* texture, const Rect& source, const QuadCorners& corners,
                  const DrawOptions& options) override;
    void SetClip(const std::optional<Rect>& clip) override;
    Image ReadPixels() override { return {}; }
    const char* Name() const override { return "null"; }

    struct DrawRecord {
        const Texture* texture;
        Rect source;
        QuadCorners corners;
        DrawOptions options;
        std::optional<Rect> clip;
    };
    // Keep the quads of each frame (cleared at BeginFrame). Off by default.
    void SetRecording(bool on) { recording_ = on; }
    const std::vector<DrawRecord>& Draws() const { return draws_; }

    std::uint64_t DrawCalls() const { return stats_.quads; }  // this frame
    std::uint64_t TotalDrawCalls() const { return totalDraws_; }
    Color LastClearColor() const { return clear_; }
    bool InFrame() const { return inFrame_; }

private:
    int width_, height_;
    std::optional<Rect> clip_;
    struct BatchKey {
        const Texture* texture = nullptr;
        int page = 0;
        int grayLevel = 0;
        BlendMode blend = BlendMode::Alpha;
        bool operator==(const BatchKey&) const = default;
    };
    std::optional<BatchKey> batch_;  // the batch open since the last break
    std::shared_ptr<TexturePages> pages_ = std::make_shared<TexturePages>();
    bool recording_ = false;
    bool inFrame_ = false;
    std::vector<DrawRecord> draws_;
    std::uint64_t totalDraws_ = 0;
    Color clear_ = Color::Black();
};

}  // namespace engine
