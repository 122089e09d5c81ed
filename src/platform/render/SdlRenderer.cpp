#include "platform/render/SdlRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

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

std::unique_ptr<SdlRenderer> SdlRenderer::Create(const WindowOptions& options, std::string* error) {
    auto fail = [&](const std::string& what) -> std::unique_ptr<SdlRenderer> {
        if (error) *error = what + ": " + SDL_GetError();
        return nullptr;
    };
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return fail("cannot initialize SDL video");
    std::unique_ptr<SdlRenderer> self(new SdlRenderer(options.aspect));

    Uint32 flags = SDL_WINDOW_SHOWN;
    if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (options.highDpi) flags |= SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    self->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                     std::max(1, options.width), std::max(1, options.height), flags);
    if (!self->window_) return fail("cannot open a window");  // the destructor releases video
    SDL_SetWindowMinimumSize(self->window_, 180, 320);

    SDL_Renderer* renderer = nullptr;
    if (!options.software) {
        Uint32 rflags = SDL_RENDERER_ACCELERATED;
        if (options.vsync) rflags |= SDL_RENDERER_PRESENTVSYNC;
        renderer = SDL_CreateRenderer(self->window_, -1, rflags);
    }
    if (!renderer) renderer = SDL_CreateRenderer(self->window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer) return fail("cannot create a renderer");
    self->Attach(renderer);
    return self;
}

SdlRenderer::~SdlRenderer() {
    Detach();
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

std::uint32_t SdlRenderer::WindowId() const { return window_ ? SDL_GetWindowID(window_) : 0; }

bool SdlRenderer::IsFullscreen() const {
    return window_ && (SDL_GetWindowFlags(window_) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP)) != 0;
}

bool SdlRenderer::SetFullscreen(bool fullscreen) {
    if (!window_) return false;
    return SDL_SetWindowFullscreen(window_, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0;
}

float SdlRenderer::PixelScale() const {
    int ww = 0, wh = 0;
    if (window_) SDL_GetWindowSize(window_, &ww, &wh);
    int ow = OutputWidth();
    return ww > 0 && ow > 0 ? static_cast<float>(ow) / static_cast<float>(ww) : 1.0f;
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

void SdlRenderer::Finish() { SDL_RenderPresent(NativeRenderer()); }

}  // namespace engine
