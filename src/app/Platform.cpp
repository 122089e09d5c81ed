#include "app/Platform.h"

#include <SDL.h>

#include "platform/Engine.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SdlRenderer.h"

namespace app {

struct Platform::Systems {};

Platform::Platform(engine::Engine& engine, engine::RenderSystem& render, engine::SdlRenderer*)
    : systems_(new Systems), engine_(engine), render_(render) {}

Platform::~Platform() { delete systems_; }

void Platform::PumpEvents(engine::Engine& engine, engine::SdlRenderer& window) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT: engine.RequestQuit(); break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) engine.NotifyFocus(true);
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) engine.NotifyFocus(false);
                break;
            case SDL_KEYDOWN:
                if (e.key.keysym.sym == SDLK_F11) window.ToggleFullscreen();
                break;
            default: break;
        }
    }
}

}  // namespace app
