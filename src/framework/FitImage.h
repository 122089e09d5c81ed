#pragma once
// Shows a sprite inside a box without distorting it: the node takes the largest size of the
// sprite's aspect ratio that fits `bounds`, or the picture's own pixel size with useOwnSize.
#include <memory>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Object.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Image.h"

namespace nf {

class FitImage : public engine::Component {
public:
    engine::Ref<engine::ui::Image> image;  // the image on this object when not set
    bool useOwnSize = false;
    engine::Vec2 bounds{100, 100};

    engine::ui::Image* Image() const { return image.get(); }
    // The image's sprite; null without an image.
    std::shared_ptr<engine::Sprite> sprite() const;
    // Sets the image's sprite and fits; nothing without an image.
    void SetSprite(std::shared_ptr<engine::Sprite> sprite);
    // Sizes the node to the sprite; nothing without one.
    void Fit();

    void Awake() override;
    std::string TypeName() const override { return "FitImage"; }
};

}  // namespace nf
