/*
 * Passes a fixed screen size to the main camera, if there is one, and to the active canvases.
 */
#include "app/ScreenLayout.h"

#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/LayoutGroup.h"

namespace app {

void ScreenLayout::Render(engine::Engine& engine) {
    if (engine::Camera* camera = engine::Camera::Main()) camera->SetViewportSize(width_, height_);
    for (engine::ui::Canvas* canvas : engine::ui::Canvas::ActiveInDrawOrder(engine)) canvas->SetViewportSize(width_, height_);
    // Layout runs last because it works from the sizes just set.
    engine::ui::LayoutMarked(engine);
}

}  // namespace app
