// (b) 500 rotated, tinted, translucent sprites drawn offscreen at 1080x1920:
//   Sprites500/<kind>/Engine        the engine's way: SpriteRenderers, WorldPass, RenderSystem, Engine::Step
//   Sprites500/<kind>/RawSdl        the same 500 quads as one SDL_RenderGeometry call on the same SDL renderer
//   Sprites500/<kind>/RawSdlPerQuad the same, one SDL_RenderGeometry call per quad
//   Sprites500/Null/Engine          the engine's part alone (null backend: no pixels)
// <kind> is Software (SDL software renderer) or Gpu (SDL offscreen driver, OpenGL via EGL).
// Every frame clears, draws and waits for the frame to be finished.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/NullRenderer.h"
#include "platform/render/OffscreenRenderer.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SpriteRenderer.h"

namespace {

constexpr int kWidth = 1080;
constexpr int kHeight = 1920;
constexpr int kSprites = 500;

// A soft-edged disc with a highlight, 64x64, straight alpha.
std::shared_ptr<engine::Image> ShipPicture() {
    // The alpha is not premultiplied: colour runs at full strength to the rim and only the fourth
    // byte fades.
    auto image = std::make_shared<engine::Image>(64, 64);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            // 31.5 is the midpoint of pixels 0 to 63, so the disc is symmetric: x = 0 gives about
            // -0.98 and x = 63 about 0.98.
            float dx = (static_cast<float>(x) - 31.5f) / 32, dy = (static_cast<float>(y) - 31.5f) / 32;
            float d = std::sqrt(dx * dx + dy * dy);
            auto* p = image->Pixel(x, y);
            p[0] = static_cast<std::uint8_t>(120 + 135 * (x / 64.0f));
            p[1] = static_cast<std::uint8_t>(200 - 100 * (y / 64.0f));
            p[2] = 255;
            // Up to d = 0.75 the product is 1 or more, so alpha stays 255; it then falls to 0 at d
            // = 1. In the corners d is about 1.39, and Clamp01 turns the negative result into 0
            // before the cast to a byte.
            p[3] = static_cast<std::uint8_t>(255 * engine::Clamp01((1 - d) * 4));
        }
    return image;
}

// The scene: a camera (orthographic size 9.6: 100 pixels per unit at 1920) and 500 sprites
// scattered over the view, turned and tinted, of one picture.
struct Scene {
    engine::Engine eng;
    engine::RenderSystem system;
    std::shared_ptr<engine::Sprite> sprite = engine::Sprite::FromImage("Ship", ShipPicture(), 64);

    // The renderer is only borrowed and must outlive the scene, so callers declare it first.
    explicit Scene(engine::Renderer* renderer) : system(renderer) {
        eng.AddSystem(&system);
        auto* cam = eng.CreateObject("Main Camera")->AddComponent<engine::Camera>();
        cam->orthographicSize = 9.6f;
        cam->backgroundColor = engine::Color::Bytes(8, 10, 30);
        // The seed is fixed, so scenes built in one run hold the same sprites and their timings
        // can be compared.
        std::uint32_t seed = 12345;
        auto next = [&] {
            seed = seed * 1664525u + 1013904223u;
            // The top 24 bits over 2^24 give a value from 0 up to but not including 1, and a float
            // holds 24 bits exactly, so nothing rounds up to 1. The first draw is 342300 /
            // 16777216, about 0.02.
            return static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
        };
        for (int i = 0; i < kSprites; ++i) {
            auto* object = eng.CreateObject("Ship");
            // The view is 10.8 by 19.2 units with its middle at the origin; a first draw of 0.02
            // puts x near -5.18. Centres stay inside the view, though edges may stick out.
            object->transform().SetLocalPosition({next() * 10.8f - 5.4f, next() * 19.2f - 9.6f, 0});
            object->transform().SetLocalRotation(next() * 360);
            float s = 0.6f + next();
            object->transform().SetLocalScale({s, s, 1});
            auto* sr = object->AddComponent<engine::SpriteRenderer>(sprite);
            sr->color = engine::Color(0.6f + 0.4f * next(), 0.6f + 0.4f * next(), 1, 0.7f + 0.3f * next());
            sr->sortingOrder = i % 3;
        }
        // One frame runs before any timing, so first-frame work stays out of the measurements.
        // CaptureQuads also depends on it: this is the only frame it records.
        eng.Step(1.0 / 60);
    }
    // The members are destroyed after this body, system before eng, so the engine has to let go of
    // the system here while both still exist.
    ~Scene() { eng.RemoveSystem(&system); }
};

// On failure this leaves out null and marks the run as skipped; the caller must then return before
// it uses the renderer.
void Kind(benchmark::State& state, engine::OffscreenKind kind, std::unique_ptr<engine::OffscreenRenderer>& out) {
    std::string error;
    out = engine::OffscreenRenderer::Create({kWidth, kHeight, kind}, &error);
    if (!out) state.SkipWithError(("no offscreen renderer: " + error).c_str());
}

void EngineSprites(benchmark::State& state, engine::OffscreenKind kind) {
    std::unique_ptr<engine::OffscreenRenderer> renderer;
    Kind(state, kind, renderer);
    if (!renderer) return;
    Scene scene(renderer.get());
    for (auto _ : state) scene.eng.Step(1.0 / 60);
    state.counters["quads"] = static_cast<double>(renderer->Stats().quads);
    state.counters["batches"] = static_cast<double>(renderer->Stats().batches);
    // A rate counter is divided by the elapsed time: 200 iterations in 0.5 s show as 400 fps.
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.SetLabel(renderer->DriverName());
}

void NullSprites(benchmark::State& state) {
    engine::NullRenderer renderer(kWidth, kHeight);
    Scene scene(&renderer);
    for (auto _ : state) scene.eng.Step(1.0 / 60);
    state.counters["quads"] = static_cast<double>(renderer.Stats().quads);
}

// The quads the engine draws, captured once, as SDL vertices of the raw path.
std::vector<SDL_Vertex> CaptureQuads() {
    engine::NullRenderer null(kWidth, kHeight);
    // Recording has to be on before the Scene is built, because its constructor draws the frame
    // that is read below.
    null.SetRecording(true);
    Scene scene(&null);
    std::vector<SDL_Vertex> v;
    for (const auto& d : null.Draws()) {
        // Clamping comes first, since a float outside the byte's range has no defined conversion.
        // Adding 0.5 rounds to nearest: 0.5 becomes 128.
        auto b = [](float f) { return static_cast<Uint8>(engine::Clamp01(f) * 255 + 0.5f); };
        SDL_Color c{b(d.options.tint.r), b(d.options.tint.g), b(d.options.tint.b), b(d.options.tint.a)};
        const auto& q = d.corners;
        // Each quad adds four vertices, clockwise from the top left. RawSprites relies on that
        // order for its indices and on the count of four to find where a quad starts.
        v.push_back({{q.topLeft.x, q.topLeft.y}, c, {0, 0}});
        v.push_back({{q.topRight.x, q.topRight.y}, c, {1, 0}});
        v.push_back({{q.bottomRight.x, q.bottomRight.y}, c, {1, 1}});
        v.push_back({{q.bottomLeft.x, q.bottomLeft.y}, c, {0, 1}});
    }
    return v;
}

void RawSprites(benchmark::State& state, engine::OffscreenKind kind, bool perQuad) {
    std::unique_ptr<engine::OffscreenRenderer> renderer;  // used only for its SDL renderer
    Kind(state, kind, renderer);
    if (!renderer) return;
    SDL_Renderer* sdl = renderer->NativeRenderer();
    std::vector<SDL_Vertex> vertices = CaptureQuads();
    std::vector<int> indices;
    // Quad 2 gets 8, 9, 10, 8, 10, 11: two triangles that share a diagonal. The first six indices
    // also serve the per-quad path, where the vertex pointer moves instead.
    for (int q = 0; q < static_cast<int>(vertices.size() / 4); ++q)
        for (int k : {0, 1, 2, 0, 2, 3}) indices.push_back(q * 4 + k);

    auto picture = ShipPicture();
    SDL_Texture* texture = SDL_CreateTexture(sdl, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 64, 64);
    std::vector<std::uint8_t> argb(picture->rgba.size());
    // 256 is the row length in bytes, 64 pixels of 4. RGBA32 names a byte order and ARGB8888 a
    // packed 32-bit value, so the bytes need reordering before the upload.
    SDL_ConvertPixels(64, 64, SDL_PIXELFORMAT_RGBA32, picture->rgba.data(), 256, SDL_PIXELFORMAT_ARGB8888, argb.data(), 256);
    SDL_UpdateTexture(texture, nullptr, argb.data(), 256);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    // It stays null for the software renderer, which has no OpenGL context to wait for.
    void (*glFinish)() = nullptr;
    if (kind == engine::OffscreenKind::Gpu) glFinish = reinterpret_cast<void (*)()>(SDL_GL_GetProcAddress("glFinish"));

    for (auto _ : state) {
        // The same background as the Scene's camera.
        SDL_SetRenderDrawColor(sdl, 8, 10, 30, 255);
        SDL_RenderClear(sdl);
        if (perQuad) {
            for (std::size_t q = 0; q < vertices.size() / 4; ++q)
                SDL_RenderGeometry(sdl, texture, &vertices[q * 4], 4, indices.data(), 6);
        } else {
            SDL_RenderGeometry(sdl, texture, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                               static_cast<int>(indices.size()));
        }
        // SDL queues draw calls, and the flush makes it carry them out. OpenGL may still return
        // before the pixels are done, so without glFinish the Gpu runs would time little more than
        // the handing over.
        SDL_RenderFlush(sdl);
        if (glFinish) glFinish();
    }
    // The texture belongs to the SDL renderer, so it goes before the OffscreenRenderer is
    // destroyed on return.
    SDL_DestroyTexture(texture);
    state.counters["quads"] = static_cast<double>(vertices.size() / 4);
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.SetLabel(renderer->DriverName());
}

// The constant exists for its initializer, which registers the benchmarks before main runs them.
const bool registered = [] {
    using engine::OffscreenKind;
    for (auto [name, kind] : {std::pair{"Software", OffscreenKind::Software}, std::pair{"Gpu", OffscreenKind::Gpu}}) {
        std::string base = std::string("Sprites500/") + name;
        // Arguments after the function are passed on behind the state. Real time is used because
        // CPU time of this thread would miss work done on the GPU.
        benchmark::RegisterBenchmark((base + "/Engine").c_str(), EngineSprites, kind)->Unit(benchmark::kMillisecond)->UseRealTime();
        benchmark::RegisterBenchmark((base + "/RawSdl").c_str(), RawSprites, kind, false)->Unit(benchmark::kMillisecond)->UseRealTime();
        benchmark::RegisterBenchmark((base + "/RawSdlPerQuad").c_str(), RawSprites, kind, true)->Unit(benchmark::kMillisecond)->UseRealTime();
    }
    benchmark::RegisterBenchmark("Sprites500/Null/Engine", NullSprites)->Unit(benchmark::kMicrosecond);
    return true;
}();

}  // namespace
