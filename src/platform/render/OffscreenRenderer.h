#pragma once
// The offscreen backend: draws with no display at all, for screenshots, tests and benchmarks.
//   Gpu:      SDL's "offscreen" video driver (EGL, no X) with a hidden window and the OpenGL
//             renderer: much faster. If SDL video is already running (a window is open), a
//             hidden window on that driver is used instead.
//   Software: SDL_CreateSoftwareRenderer on an ARGB8888 surface; needs no SDL_Init and gives
//             the same bytes on every run (tests use it).
//   Auto:     Gpu when it works, Software otherwise.
// The viewport is the whole output (pick a 9:16 size for game screenshots).
#include <memory>
#include <string>

#include "platform/render/SdlBackend.h"

struct SDL_Surface;
struct SDL_Window;

namespace engine {

enum class OffscreenKind { Auto, Software, Gpu };

struct OffscreenOptions {
    int width = 1080;
    int height = 1920;
    OffscreenKind kind = OffscreenKind::Auto;
};

class OffscreenRenderer final : public SdlBackend {
public:
    // Null, with the reason in `error`, when the requested kind cannot be had.
    static std::unique_ptr<OffscreenRenderer> Create(const OffscreenOptions& options = {}, std::string* error = nullptr);
    ~OffscreenRenderer() override;

    // The kind in use: Software or Gpu, never Auto.
    OffscreenKind Kind() const { return kind_; }
    const char* Name() const override { return kind_ == OffscreenKind::Gpu ? "offscreen-gpu" : "offscreen-software"; }

    // ReadPixels and SavePng in one; false with the reason in `error`.
    bool SaveFrame(const std::string& path, std::string* error = nullptr);

private:
    OffscreenRenderer() = default;
    bool OpenSoftware(int width, int height, std::string* error);
    bool OpenGpu(int width, int height, std::string* error);
    Rect ComputeViewport(int outputWidth, int outputHeight) const override;
    void Finish() override;

    OffscreenKind kind_ = OffscreenKind::Software;
    SDL_Surface* surface_ = nullptr;
    SDL_Window* window_ = nullptr;
    bool videoInitialized_ = false;
    void (*glFinish_)() = nullptr;
};

}  // namespace engine
