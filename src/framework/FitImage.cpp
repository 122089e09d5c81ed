/*
 * Sizes a node so that its sprite keeps its proportions inside a given box. Awake finds the image
 * if none was set, SetSprite swaps the picture and refits, and Fit works out the size.
 */
#include "framework/FitImage.h"

#include "platform/GameObject.h"

namespace nf {

void FitImage::Awake() {
    if (!image) image = GetComponent<engine::ui::Image>();
}

std::shared_ptr<engine::Sprite> FitImage::sprite() const {
    const engine::ui::Image* view = image.get();
    return view ? view->sprite : nullptr;
}

void FitImage::SetSprite(std::shared_ptr<engine::Sprite> sprite) {
    engine::ui::Image* view = image.get();
    if (!view) return;
    view->sprite = std::move(sprite);
    Fit();
}

void FitImage::Fit() {
    const std::shared_ptr<engine::Sprite> shown = sprite();
    if (!shown) return;
    const auto pixelsWide = static_cast<float>(shown->PictureWidth());
    const auto pixelsHigh = static_cast<float>(shown->PictureHeight());
    if (useOwnSize) {
        transform().SetSize({pixelsWide, pixelsHigh});
        return;
    }
    const float aspect = pixelsWide / pixelsHigh;
    const float boxAspect = bounds.x / bounds.y;
    // The tighter side decides: a 200x100 picture in a 100x100 box has aspect 2 against 1, so it
    // becomes 100x50.
    const float width = aspect < boxAspect ? bounds.y * aspect : bounds.x;
    const float height = aspect > boxAspect ? bounds.x / aspect : bounds.y;
    transform().SetSize({width, height});
}

}  // namespace nf
