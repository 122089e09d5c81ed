#pragma once
// The per-run engine systems the program attaches besides rendering (input, the UI canvas
// pass), and the window's event pump.
namespace engine {
class Engine;
class InputSystem;
class RenderSystem;
class SdlRenderer;
}  // namespace engine

namespace app {

class Platform {
public:
    Platform(engine::Engine& engine, engine::RenderSystem& render, engine::SdlRenderer* window);
    ~Platform();
    Platform(const Platform&) = delete;
    Platform& operator=(const Platform&) = delete;

    engine::InputSystem& Input();
    // Window runs: hands SDL's events to the engine (quit, focus, pointer, keys).
    void PumpEvents(engine::Engine& engine, engine::SdlRenderer& window);

private:
    struct Systems;
    Systems* systems_;
    engine::Engine& engine_;
    engine::RenderSystem& render_;
};

}  // namespace app
