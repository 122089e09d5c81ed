#include "platform/render/OffscreenRenderer.h"

#include <SDL.h>

#include <cstring>

#include "platform/render/ImageIO.h"

namespace engine {
std::unique_ptr<OffscreenRenderer> OffscreenRenderer::Create(const OffscreenOptions& options, std::string* error) {
    if (options.width <= 0 || options.height <= 0) {
        if (error) *error = "offscreen: the size must be positive";
        return nullptr;
    }
    std::string gpuError;
    if (options.kind != OffscreenKind::Software) {
        std::unique_ptr<OffscreenRenderer> self(new OffscreenRenderer());
        if (self->OpenGpu(options.width, options.height, &gpuError)) return self;
        if (options.kind == OffscreenKind::Gpu) {
            if (error) *error = gpuError;
            return nullptr;
        }
    }
    std::unique_ptr<OffscreenRenderer> self(new OffscreenRenderer());
    if (self->OpenSoftware(options.width, options.height, error)) return self;
    return nullptr;
}

bool OffscreenRenderer::OpenSoftware(int width, int height, std::string* error) {
    kind_ = OffscreenKind::Software;
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface_) {
        if (error) *error = std::string("offscreen: cannot create a surface: ") + SDL_GetError();
        return false;
    }
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface_);
    if (!renderer) {
        if (error) *error = std::string("offscreen: cannot create a software renderer: ") + SDL_GetError();
        return false;
    }
    Attach(renderer);
    return true;
}

bool OffscreenRenderer::OpenGpu(int width, int height, std::string* error) {
    kind_ = OffscreenKind::Gpu;
    auto fail = [&](const char* what) {
        if (error) *error = std::string("offscreen gpu: ") + what + ": " + SDL_GetError();
        return false;
    };
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) {
        // Force the display-less driver for this initialization only (it beats SDL_VIDEODRIVER).
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
        int rc = SDL_InitSubSystem(SDL_INIT_VIDEO);
        SDL_ResetHint(SDL_HINT_VIDEODRIVER);
        if (rc != 0) return fail("cannot initialize the offscreen video driver");
    } else if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        return fail("cannot use SDL video");
    }
    videoInitialized_ = true;
    window_ = CreateGlWindowWithoutDepth("offscreen", 0, 0, width, height, SDL_WINDOW_HIDDEN);
    if (!window_) return fail("cannot create a hidden window");
    SDL_Renderer* renderer = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
    if (!renderer) return fail("cannot create an accelerated renderer");
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer, &info);
    if ((info.flags & SDL_RENDERER_ACCELERATED) == 0) {
        SDL_DestroyRenderer(renderer);
        return fail("no accelerated renderer");
    }
    Attach(renderer);
    int ow = OutputWidth(), oh = OutputHeight();
    if (ow != width || oh != height) {
        if (error) *error = "offscreen gpu: output is " + std::to_string(ow) + "x" + std::to_string(oh) + ", not " +
                            std::to_string(width) + "x" + std::to_string(height);
        return false;
    }
    // Finishing the GL work at EndFrame makes frame times honest and the frame complete.
    if (std::strncmp(info.name, "opengl", 6) == 0)
        glFinish_ = reinterpret_cast<void (*)()>(SDL_GL_GetProcAddress("glFinish"));
    return true;
}

OffscreenRenderer::~OffscreenRenderer() {
    Detach();
    if (window_) SDL_DestroyWindow(window_);
    if (surface_) SDL_FreeSurface(surface_);
    if (videoInitialized_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

Rect OffscreenRenderer::ComputeViewport(int outputWidth, int outputHeight) const {
    return {0, 0, static_cast<float>(outputWidth), static_cast<float>(outputHeight)};
}

void OffscreenRenderer::Finish() {
    SDL_RenderFlush(NativeRenderer());
    if (glFinish_) glFinish_();
}

bool OffscreenRenderer::SaveFrame(const std::string& path, std::string* error) {
    Image frame = ReadPixels();
    return SavePng(frame, path, error);
}

}  // namespace engine
