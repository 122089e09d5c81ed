#pragma once
// The window backend: a portrait window (9:16 by default, resizable, high-DPI aware), sized
// and placed on the display when the options say how (see WindowPlace.h).
// The viewport is the largest 9:16 rectangle centred in the window's drawable, the rest is
// letterbox bars. Drawing happens at real output pixels (no SDL logical size), so text
// rasterized at the viewport's size stays sharp on high-DPI screens.
// The window does not poll events: the input system does, and maps pointer positions with
// WindowToViewport. A resize is picked up at the next BeginFrame.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/render/GlPreload.h"
#include "platform/render/SdlBackend.h"
#include "platform/render/WindowPlace.h"

struct SDL_Window;

namespace engine {

// The largest rectangle of `aspect` (width / height) centred in an output of this size,
// in whole pixels.
Rect FitAspect(int outputWidth, int outputHeight, float aspect);

struct WindowOptions {
    std::string title = "Nebula Fleet";
    int width = 540;   // window size in screen coordinates
    int height = 960;
    std::optional<int> x, y;  // centred on the first display when unset
    bool resizable = true;
    bool fullscreen = false;  // desktop full screen
    bool vsync = true;        // from the second game frame on
    bool highDpi = true;      // SDL_WINDOW_ALLOW_HIGHDPI
    bool software = false;    // force SDL's software renderer
    float aspect = 9.0f / 16.0f;
    // Called once video is up with the usable area of every display (never empty), to choose
    // the window's place: its size, position and full-screen state.
    std::function<WindowPlace(const std::vector<Rect>& usableAreas)> place;
};

// Where the window's creation spent its time, in milliseconds.
struct WindowStartup {
    double videoMs = 0;         // SDL video (the display connection)
    double windowMs = 0;        // the window, with the OpenGL library for a GL window
    double rendererMs = 0;      // the renderer and its context
    double firstPresentMs = 0;  // the first, dark picture on screen
    GlPreload::Result glDriver;  // the GL libraries loaded ahead while video started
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
    void Hide();
    // Desktop full screen on or off; false (and unchanged) when SDL refuses.
    bool SetFullscreen(bool fullscreen);

    // Output pixels per window coordinate (2 on a typical high-DPI screen).
    float PixelScale() const;
    // The place to remember: the windowed size and position (the last ones seen before full
    // screen while it is on; see NoteWindowedPlace) and the full-screen state.
    WindowPlace Place() const;
    // Records the windowed place while the window is not full screen and not minimised.
    void NoteWindowedPlace();
    // Hidden or minimised: nothing it draws can be seen.
    bool IsHidden() const;
    // The refresh rate of the window's display in Hz, 0 when SDL does not know it.
    int RefreshRate() const;
    // Whether SDL_RenderPresent waits for the display (the renderer has vsync on). With
    // WindowOptions::vsync it comes on after the first game frame's present.
    bool HasVsync() const;
    const WindowStartup& Startup() const { return startup_; }
    // A window position (mouse events, screen coordinates) as viewport pixels (y down). Points
    // in the letterbox bars come out below 0 or beyond the viewport size.
    Vec2 WindowToViewport(Vec2 windowPoint) const;
    // A touch position (0..1 across the window, SDL finger events) as viewport pixels.
    Vec2 NormalizedToViewport(Vec2 normalized) const;

private:
    explicit SdlRenderer(float aspect) : aspect_(aspect) { opaqueOutput_ = true; }
    Rect ComputeViewport(int outputWidth, int outputHeight) const override;
    void Finish() override;

    // The dark picture at creation and the first game frame.
    static constexpr int kPresentsBeforeVsync = 2;

    SDL_Window* window_ = nullptr;
    float aspect_;
    int vsyncPresents_ = -1;  // presents left before vsync comes on; -1: never
    WindowStartup startup_;
    WindowPlace windowed_;
};

}  // namespace engine
