#pragma once
// Which UI graphic is under a screen point: the topmost (last drawn) enabled raycast-target
// graphic on an active canvas whose rect holds the point, inside every rect mask above it and
// below no canvas group that lets the pointer through. Canvases on top are asked first.
#include "platform/Math.h"

namespace engine {
class Engine;
}

namespace engine::ui {

class Canvas;
class Graphic;

struct UiHit {
    Graphic* graphic = nullptr;
    Canvas* canvas = nullptr;
    explicit operator bool() const { return graphic != nullptr; }
};

UiHit RaycastUi(const Engine& engine, Vec2 screen);

}  // namespace engine::ui
