/*
 * Owns the input system and the canvas pass for one run, attaching them on construction and
 * detaching them on destruction. In window runs PumpEvents drains SDL's queue: close and focus
 * events go straight to the engine, the rest to input.
 */
#include "app/Platform.h"

#include <SDL.h>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/SdlCalls.h"
#include "platform/input/InputSystem.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SdlRenderer.h"
#include "platform/ui/CanvasPass.h"

namespace app {

// Defined here so that the header gets by with forward declarations of the engine types.
struct Platform::Systems {
    engine::InputSystem input;
    engine::ui::CanvasPass canvas;
};

Platform::Platform(engine::Engine& engine, engine::RenderSystem& render, engine::SdlRenderer* window)
    : systems_(new Systems), engine_(engine), render_(render) {
    engine.AddSystem(&systems_->input);
    render.AddPass(&systems_->canvas);
    // Without a window there is no fullscreen toggle. The lambda keeps the raw pointer, so the
    // window must outlive any toggle.
    if (window)
        systems_->input.SetFullscreenToggle([window] {
            const bool wanted = !window->IsFullscreen();
            if (!window->SetFullscreen(wanted)) engine::log::Info(std::string("Full screen refused: ") + engine::Sdl().GetError());
            else engine::log::Debug(wanted ? "Full screen" : "Windowed");
        });
}

// Both are detached before the delete, or the engine and render system would keep dangling
// pointers; those two must therefore outlive this object.
Platform::~Platform() {
    render_.RemovePass(&systems_->canvas);
    engine_.RemoveSystem(&systems_->input);
    delete systems_;
}

engine::InputSystem& Platform::Input() { return systems_->input; }

void Platform::PumpEvents(engine::Engine& engine, engine::SdlRenderer& window) {
    int ww = 0, wh = 0;
    engine::Sdl().GetWindowSize(window.NativeWindow(), &ww, &wh);
    // Built once per call, so all events drained below share one mapping, and a size change shows
    // up in the next call's mapping.
    engine::ViewportMapping mapping{window.ViewportInOutput(),
                                    {static_cast<float>(window.ViewportWidth()), static_cast<float>(window.ViewportHeight())},
                                    window.PixelScale(),
                                    {static_cast<float>(ww), static_cast<float>(wh)}};
    SDL_Event e;
    while (engine::Sdl().PollEvent(&e)) {
        // Closing the window quits, whatever shows: SDL_QUIT only follows the close of the
        // last window SDL knows of.
        if (e.type == SDL_QUIT || (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_CLOSE)) {
            engine.RequestQuit();
        } else if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
            engine.NotifyFocus(true);
        } else if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
            engine.NotifyFocus(false);
        } else {
            systems_->input.TranslateSdlEvent(e, mapping);
        }
    }
}

}  // namespace app
