#pragma once
// What a drawn frame sets up, without the drawing: the screen's size on the main camera and on
// every active canvas, and the canvases' layout. Runs that draw only their last frame need it
// on the others, since the field's bounds and every tap position depend on it.
#include "platform/Engine.h"

namespace app {

class ScreenLayout : public engine::EngineSystem {
public:
    ScreenLayout(int width, int height) : width_(static_cast<float>(width)), height_(static_cast<float>(height)) {}
    void Render(engine::Engine& engine) override;

private:
    float width_, height_;
};

}  // namespace app
