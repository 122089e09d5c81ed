/*
 * Opens an SDL renderer on a memory surface or a hidden window and hands it to SdlBackend, which
 * does the drawing. Create tries the GPU path unless Software is asked for, and only Auto goes on
 * to software when that fails. Each open step stores what it acquired in a member, so a
 * half-opened object is cleaned up by its destructor. The base class calls Finish at the end of a
 * frame.
 */
#include "platform/render/OffscreenRenderer.h"

#include <SDL.h>

#include <cstring>

#include "platform/SdlCalls.h"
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
        // On failure this object dies at the end of the block, giving up its window and its hold
        // on SDL video before software is tried. Under Auto the GPU reason is then dropped.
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
    surface_ = Sdl().CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface_) {
        if (error) *error = std::string("offscreen: cannot create a surface: ") + Sdl().GetError();
        return false;
    }
    SDL_Renderer* renderer = Sdl().CreateSoftwareRenderer(surface_);
    if (!renderer) {
        if (error) *error = std::string("offscreen: cannot create a software renderer: ") + Sdl().GetError();
        // The surface stays in surface_ for the destructor to free.
        return false;
    }
    Attach(renderer);
    return true;
}

bool OffscreenRenderer::OpenGpu(int width, int height, std::string* error) {
    kind_ = OffscreenKind::Gpu;
    auto fail = [&](const char* what) {
        if (error) *error = std::string("offscreen gpu: ") + what + ": " + Sdl().GetError();
        return false;
    };
    if (Sdl().WasInit(SDL_INIT_VIDEO) == 0) {
        // Force the display-less driver for this initialization only (it beats SDL_VIDEODRIVER).
        Sdl().SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
        int rc = Sdl().InitSubSystem(SDL_INIT_VIDEO);
        // Cleared at once, so a later video start is not forced onto this driver.
        Sdl().ResetHint(SDL_HINT_VIDEODRIVER);
        if (rc != 0) return fail("cannot initialize the offscreen video driver");
    } else if (Sdl().InitSubSystem(SDL_INIT_VIDEO) != 0) {
        return fail("cannot use SDL video");
    }
    // SDL counts InitSubSystem calls: either branch above took one reference, and this flag makes
    // the destructor return it. A failed init leaves it false.
    videoInitialized_ = true;
    window_ = CreateGlWindowWithoutDepth("offscreen", 0, 0, width, height, SDL_WINDOW_HIDDEN);
    if (!window_) return fail("cannot create a hidden window");
    SDL_Renderer* renderer = Sdl().CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
    if (!renderer) return fail("cannot create an accelerated renderer");
    SDL_RendererInfo info{};
    Sdl().GetRendererInfo(renderer, &info);
    if ((info.flags & SDL_RENDERER_ACCELERATED) == 0) {
        // Detach frees only an attached renderer, so this one must be destroyed here.
        Sdl().DestroyRenderer(renderer);
        return fail("no accelerated renderer");
    }
    Attach(renderer);
    // Both sizes are read from the attached renderer and are 0 without one, so the check has to
    // follow Attach.
    int ow = OutputWidth(), oh = OutputHeight();
    if (ow != width || oh != height) {
        if (error) *error = "offscreen gpu: output is " + std::to_string(ow) + "x" + std::to_string(oh) + ", not " +
                            std::to_string(width) + "x" + std::to_string(height);
        return false;
    }
    // Finishing the GL work at EndFrame makes frame times honest and the frame complete.
    if (std::strncmp(info.name, "opengl", 6) == 0)
        glFinish_ = reinterpret_cast<void (*)()>(Sdl().GL_GetProcAddress("glFinish"));
    return true;
}

OffscreenRenderer::~OffscreenRenderer() {
    // The renderer and its textures go first, then the window or surface it draws to, and the
    // video subsystem last.
    Detach();
    if (window_) Sdl().DestroyWindow(window_);
    if (surface_) Sdl().FreeSurface(surface_);
    if (videoInitialized_) Sdl().QuitSubSystem(SDL_INIT_VIDEO);
}

Rect OffscreenRenderer::ComputeViewport(int outputWidth, int outputHeight) const {
    return {0, 0, static_cast<float>(outputWidth), static_cast<float>(outputHeight)};
}

void OffscreenRenderer::Finish() {
    // SDL queues its commands, and glFinish waits only for those already handed to GL, so the
    // flush comes first.
    Sdl().RenderFlush(NativeRenderer());
    if (glFinish_) glFinish_();
}

bool OffscreenRenderer::SaveFrame(const std::string& path, std::string* error) {
    Image frame = ReadPixels();
    return SavePng(frame, path, error);
}

}  // namespace engine
