#include "platform/render/SdlRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>

#include "platform/Log.h"
#include "platform/SdlCalls.h"

namespace engine {

Rect FitAspect(int outputWidth, int outputHeight, float aspect) {
    if (outputWidth <= 0 || outputHeight <= 0 || aspect <= 0) return {};
    int w = outputWidth, h = outputHeight;
    if (static_cast<float>(outputWidth) > static_cast<float>(outputHeight) * aspect) {
        w = std::max(1, static_cast<int>(std::lround(static_cast<float>(outputHeight) * aspect)));
    } else {
        h = std::max(1, static_cast<int>(std::lround(static_cast<float>(outputWidth) / aspect)));
    }
    w = std::min(w, outputWidth);
    h = std::min(h, outputHeight);
    return {static_cast<float>((outputWidth - w) / 2), static_cast<float>((outputHeight - h) / 2), static_cast<float>(w),
            static_cast<float>(h)};
}

namespace {

// Milliseconds between laps, for the start-up figures.
class StartupStopwatch {
public:
    double Lap() {
        const auto now = std::chrono::steady_clock::now();
        const double ms = std::chrono::duration<double, std::milli>(now - last_).count();
        last_ = now;
        return ms;
    }

private:
    std::chrono::steady_clock::time_point last_ = std::chrono::steady_clock::now();
};

// The usable bounds of every display (without panels and docks), or the whole bounds where SDL
// cannot tell; the default window's size when it knows no display at all.
std::vector<Rect> UsableDisplayAreas() {
    std::vector<Rect> areas;
    for (int i = 0, n = Sdl().GetNumVideoDisplays(); i < n; ++i) {
        SDL_Rect r{};
        if (Sdl().GetDisplayUsableBounds(i, &r) != 0 || r.w <= 0 || r.h <= 0)
            if (Sdl().GetDisplayBounds(i, &r) != 0 || r.w <= 0 || r.h <= 0) continue;
        areas.push_back({static_cast<float>(r.x), static_cast<float>(r.y), static_cast<float>(r.w), static_cast<float>(r.h)});
    }
    if (const WindowOptions defaults; areas.empty())
        areas.push_back({0, 0, static_cast<float>(defaults.width), static_cast<float>(defaults.height)});
    return areas;
}

}  // namespace

std::unique_ptr<SdlRenderer> SdlRenderer::Create(const WindowOptions& options, std::string* error) {
    auto fail = [&](const std::string& what) -> std::unique_ptr<SdlRenderer> {
        if (error) *error = what + ": " + Sdl().GetError();
        return nullptr;
    };
    StartupStopwatch stopwatch;
#ifndef __EMSCRIPTEN__
    // Started here, not earlier: a thread made while the worker is in the loader waits for it.
    GlPreload glDriver(options.software ? GlSystem{} : GlSystem::FromEnvironment());
#endif
    if (Sdl().InitSubSystem(SDL_INIT_VIDEO) != 0) return fail("cannot initialize SDL video");
    std::unique_ptr<SdlRenderer> self(new SdlRenderer(options.aspect));
    self->startup_.videoMs = stopwatch.Lap();

    WindowOptions o = options;
    if (o.place) {
        const WindowPlace p = o.place(UsableDisplayAreas());
        o.x = p.x;
        o.y = p.y;
        o.width = p.width;
        o.height = p.height;
        o.fullscreen = p.fullscreen;
    }
    Uint32 flags = SDL_WINDOW_SHOWN;
    if (o.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (o.highDpi) flags |= SDL_WINDOW_ALLOW_HIGHDPI;
    // Opened windowed, then made full screen, so leaving full screen comes back to this place.
    // A window meant for OpenGL says so from the start: SDL would otherwise destroy and remake
    // it, and set up the GL library a second time, when the renderer comes.
    const int x = o.x.value_or(SDL_WINDOWPOS_CENTERED), y = o.y.value_or(SDL_WINDOWPOS_CENTERED);
    const int width = std::max(1, o.width), height = std::max(1, o.height);
    if (!o.software) self->window_ = CreateGlWindowWithoutDepth(o.title.c_str(), x, y, width, height, flags);
    const bool glWindow = self->window_ != nullptr;
    // No OpenGL here: SDL's software renderer.
    if (!self->window_) self->window_ = Sdl().CreateWindow(o.title.c_str(), x, y, width, height, flags);
    if (!self->window_) return fail("cannot open a window");  // the destructor releases video
    Sdl().SetWindowMinimumSize(self->window_, kMinWindowWidth, kMinWindowHeight);
    self->NoteWindowedPlace();
    if (o.fullscreen) self->SetFullscreen(true);
    self->startup_.windowMs = stopwatch.Lap();
#ifndef __EMSCRIPTEN__
    self->startup_.glDriver = glDriver.Wait();
#endif

    // Without vsync until the first game frame is out: the first presents would only wait for
    // the display.
    SDL_Renderer* renderer = glWindow ? Sdl().CreateRenderer(self->window_, -1, SDL_RENDERER_ACCELERATED) : nullptr;
    if (renderer && o.vsync) self->vsyncPresents_ = kPresentsBeforeVsync;
    if (!renderer) renderer = Sdl().CreateRenderer(self->window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer) return fail("cannot create a renderer");
    self->Attach(renderer);
    self->startup_.rendererMs = stopwatch.Lap();
    // Shown at once in the game's dark colour rather than whatever the screen held.
    self->BeginFrame(self->letterboxColor);
    self->Flush();  // the clear waits for a first quad that never comes here
    self->Finish();
    self->startup_.firstPresentMs = stopwatch.Lap();
    return self;
}

SdlRenderer::~SdlRenderer() {
    Detach();
    if (window_) Sdl().DestroyWindow(window_);
    Sdl().QuitSubSystem(SDL_INIT_VIDEO);
}

std::uint32_t SdlRenderer::WindowId() const { return window_ ? Sdl().GetWindowID(window_) : 0; }

bool SdlRenderer::IsFullscreen() const {
    return window_ && (Sdl().GetWindowFlags(window_) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP)) != 0;
}

void SdlRenderer::Hide() {
    if (window_) Sdl().HideWindow(window_);
}

bool SdlRenderer::SetFullscreen(bool fullscreen) {
    if (!window_) return false;
    return Sdl().SetWindowFullscreen(window_, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0;
}

float SdlRenderer::PixelScale() const {
    int ww = 0, wh = 0;
    if (window_) Sdl().GetWindowSize(window_, &ww, &wh);
    int ow = OutputWidth();
    return ww > 0 && ow > 0 ? static_cast<float>(ow) / static_cast<float>(ww) : 1.0f;
}

WindowPlace SdlRenderer::Place() const {
    WindowPlace place = windowed_;
    place.fullscreen = IsFullscreen();
    return place;
}

void SdlRenderer::NoteWindowedPlace() {
    if (!window_) return;
    const Uint32 flags = Sdl().GetWindowFlags(window_);
    if (flags & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP | SDL_WINDOW_MINIMIZED | SDL_WINDOW_MAXIMIZED)) return;
    Sdl().GetWindowPosition(window_, &windowed_.x, &windowed_.y);
    Sdl().GetWindowSize(window_, &windowed_.width, &windowed_.height);
    WindowBorders borders;  // unknown (no window manager, or one that does not say): none
    if (Sdl().GetWindowBordersSize(window_, &borders.top, &borders.left, &borders.bottom, &borders.right) != 0) borders = {};
    windowed_ = RememberedPlace(windowed_, borders);
}

bool SdlRenderer::IsHidden() const {
    return window_ && (Sdl().GetWindowFlags(window_) & (SDL_WINDOW_HIDDEN | SDL_WINDOW_MINIMIZED)) != 0;
}

int SdlRenderer::RefreshRate() const {
    SDL_DisplayMode mode{};
    if (!window_) return 0;
    const int display = Sdl().GetWindowDisplayIndex(window_);
    if (display < 0 || Sdl().GetCurrentDisplayMode(display, &mode) != 0) return 0;
    return std::max(0, mode.refresh_rate);
}

bool SdlRenderer::HasVsync() const {
    SDL_RendererInfo info{};
    return NativeRenderer() && Sdl().GetRendererInfo(NativeRenderer(), &info) == 0 && (info.flags & SDL_RENDERER_PRESENTVSYNC);
}

Vec2 SdlRenderer::WindowToViewport(Vec2 windowPoint) const {
    float scale = PixelScale();
    Rect vp = ViewportInOutput();
    return {windowPoint.x * scale - vp.x, windowPoint.y * scale - vp.y};
}

Vec2 SdlRenderer::NormalizedToViewport(Vec2 normalized) const {
    Rect vp = ViewportInOutput();
    return {normalized.x * static_cast<float>(OutputWidth()) - vp.x, normalized.y * static_cast<float>(OutputHeight()) - vp.y};
}

Rect SdlRenderer::ComputeViewport(int outputWidth, int outputHeight) const {
    return FitAspect(outputWidth, outputHeight, aspect_);
}

void SdlRenderer::Finish() {
    Sdl().RenderPresent(NativeRenderer());
    if (vsyncPresents_ > 0 && --vsyncPresents_ == 0 && Sdl().RenderSetVSync(NativeRenderer(), 1) != 0)
        log::Debug(std::string("No vsync: ") + Sdl().GetError());
}

}  // namespace engine
