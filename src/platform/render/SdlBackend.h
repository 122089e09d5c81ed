#pragma once
// Drawing on an SDL_Renderer, shared by the window backend (SdlRenderer) and the offscreen
// backend (OffscreenRenderer). Every quad goes through SDL_RenderGeometry; consecutive quads
// with the same texture, blend mode and clip are sent as one call (a batch). The viewport is
// cleared when the frame's first quad is drawn, and not at all when that quad replaces all of
// it (an opaque backdrop). SDL's software
// renderer scales pictures on the CPU into a fresh surface at every draw, so there a quad
// that scales its picture to a size it had in an earlier frame is drawn from a copy made
// once at that size (the same pixels SDL would make), and sent on its own. The viewport is
// set with SDL_RenderSetViewport, so quads and clip rectangles are viewport pixels.
// SDL headers stay out of this header.
#include <memory>
#include <optional>

#include "platform/render/Renderer.h"

struct SDL_Color;
struct SDL_Renderer;
struct SDL_Window;

namespace engine {

// An OpenGL window with no depth buffer: nothing 2D uses one, and Mesa's software rasterizer
// draws faster without it. Windows made later get SDL's default again.
SDL_Window* CreateGlWindowWithoutDepth(const char* title, int x, int y, int width, int height, unsigned flags);

class SdlBackend : public Renderer {
public:
    // Texture coordinates (0..1) of a quad's top-left and bottom-right corners.
    struct UvBox {
        float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
    };
    ~SdlBackend() override;
    SdlBackend(const SdlBackend&) = delete;
    SdlBackend& operator=(const SdlBackend&) = delete;

    int ViewportWidth() const override;
    int ViewportHeight() const override;
    Rect ViewportInOutput() const override { return viewport_; }

    // Clears the whole output to `letterboxColor`, then the viewport to `clear`.
    void BeginFrame(Color clear) override;
    // Sends the last batch, then presents (window) or waits for the frame (offscreen).
    void EndFrame() override;

    std::shared_ptr<Texture> CreateTexture(const Image& image) override;
    std::shared_ptr<Texture> CreateTextureShared(std::shared_ptr<const Image> image) override;
    void DrawQuad(const Texture* texture, const Rect& source, const QuadCorners& corners,
                  const DrawOptions& options) override;
    void SetClip(const std::optional<Rect>& clip) override;

    // The viewport as straight-alpha RGBA. Where the frame is translucent (a transparent clear
    // colour), the premultiplied result of blending is turned back into straight alpha.
    Image ReadPixels() override;
    // The whole output, letterbox bars included.
    Image ReadOutputPixels();

    // Sends the pending batch to SDL now (call before drawing with SDL directly).
    void Flush();
    SDL_Renderer* NativeRenderer() const { return sdl_; }
    // Size of the whole output (window drawable or surface) in pixels.
    int OutputWidth() const;
    int OutputHeight() const;
    // The name of SDL's render driver ("software", "opengl", ...).
    const char* DriverName() const;

    Color letterboxColor = Color::Bytes(10, 10, 16);

protected:
    SdlBackend();
    // Takes ownership of the renderer; the derived class keeps its window or surface alive.
    void Attach(SDL_Renderer* renderer);
    // Destroys every texture made here, then the renderer. Derived destructors call it before
    // they free the window or surface.
    void Detach();
    // The viewport inside an output of this size (called at Attach and at every BeginFrame).
    virtual Rect ComputeViewport(int outputWidth, int outputHeight) const = 0;
    // The end of EndFrame, after the last batch went out: present, or wait for the GPU.
    virtual void Finish() = 0;
    // ReadPixels forces alpha to 255 (a window's framebuffer alpha means nothing).
    bool opaqueOutput_ = false;

private:
    void FinishReadBack(Image& image) const;
    // Sends the quads not sent yet; the batch stays open.
    void SendPending();
    // Clears the viewport to the frame's colour if that still waits.
    void ClearIfPending();
    // The same, unless `q` replaces every pixel of the viewport (the frame's first quad).
    void ClearUnlessCovered(const QuadCorners& q, BlendMode blend);
    // Adds a quad to the pending ones.
    void PushQuad(const QuadCorners& q, const SDL_Color& colour, const UvBox& uv);
    struct Impl;
    void ApplyViewport();

    std::unique_ptr<Impl> impl_;
    SDL_Renderer* sdl_ = nullptr;
    Rect viewport_{};
};

}  // namespace engine
