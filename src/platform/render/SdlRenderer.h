#pragma once
// The window backend: a portrait window (9:16 by default, 540x960, resizable, high-DPI aware).
// The viewport is the largest 9:16 rectangle centred in the window's drawable, the rest is
// letterbox bars. Drawing happens at real output pixels (no SDL logical size), so text
// rasterized at the viewport's size stays sharp on high-DPI screens.
// The window does not poll events: the input system does, and maps pointer positions with
// WindowToViewport. A resize is picked up at the next BeginFrame.
#include <memory>
#include <string>

#include "platform/render/SdlBackend.h"

struct SDL_Window;

namespace engine {

// The largest rectangle of `aspect` (width / height) centred in an output of this size,
// in whole pixels.
Rect FitAspect(int outputWidth, int outputHeight, float aspect);

struct WindowOptions {
    std::string title = "Nebula Fleet";
    int width = 540;   // window size in screen coordinates
    int height = 960;
    bool resizable = true;
    bool fullscreen = false;  // desktop full screen
    bool vsync = true;
    bool highDpi = true;      // SDL_WINDOW_ALLOW_HIGHDPI
    bool software = false;    // force SDL's software renderer
    float aspect = 9.0f / 16.0f;
};

class SdlRenderer final : public SdlBackend {
public:
    // Initializes SDL video (reference counted) and opens the window. Null, with the reason in
    // `error`, when there is no display or no renderer.
    static std::unique_ptr<SdlRenderer> Create(const WindowOptions& options = {}, std::string* error = nullptr);
    ~SdlRenderer() override;

    const char* Name() const override { return "sdl-window"; }
    SDL_Window* NativeWindow() const { return window_; }
    std::uint32_t WindowId() const;

    bool IsFullscreen() const;
    // Desktop full screen on or off; false (and unchanged) when SDL refuses.
    bool SetFullscreen(bool fullscreen);
    bool ToggleFullscreen() { return SetFullscreen(!IsFullscreen()); }

    // Output pixels per window coordinate (2 on a typical high-DPI screen).
    float PixelScale() const;
    // A window position (mouse events, screen coordinates) as viewport pixels (y down). Points
    // in the letterbox bars come out below 0 or beyond the viewport size.
    Vec2 WindowToViewport(Vec2 windowPoint) const;
    // A touch position (0..1 across the window, SDL finger events) as viewport pixels.
    Vec2 NormalizedToViewport(Vec2 normalized) const;

private:
    explicit SdlRenderer(float aspect) : aspect_(aspect) { opaqueOutput_ = true; }
    Rect ComputeViewport(int outputWidth, int outputHeight) const override;
    void Finish() override;

    SDL_Window* window_ = nullptr;
    float aspect_;
};

}  // namespace engine
