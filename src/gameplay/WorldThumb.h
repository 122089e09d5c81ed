#pragma once
// One world on the map: its number on a badge coloured passed, current or locked. The current
// one announces itself every physics step, so the map keeps it centred.
#include <cstdint>

#include "framework/CommonWithModel.h"
#include "platform/Math.h"
#include "platform/Object.h"

namespace engine::ui {
class Image;
class RichText;
}  // namespace engine::ui

namespace nf {

class WorldThumb : public CommonWithModel<std::int32_t> {
public:
    static constexpr float kOtherScale = 0.7f;

    engine::Ref<engine::ui::Image> bg;
    engine::Ref<engine::ui::RichText> text;
    engine::Color passed{0.3f, 0.7f, 0.4f, 1};
    engine::Color locked{0.3f, 0.34f, 0.48f, 1};
    engine::Color current{1, 0.62f, 0.15f, 1};
    bool isCurrent = false;

    using Common::Populate;
    void Populate() override;
    void FixedUpdate() override;
};

}  // namespace nf
