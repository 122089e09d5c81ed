#pragma once
// One planet of the map with the thumbs of its worlds, in a row.
#include <cstdint>

#include "framework/CommonWithModel.h"
#include "platform/Engine.h"
#include "platform/Object.h"

namespace engine::ui {
class HorizontalLayoutGroup;
}

namespace nf {

class FitImage;

class MapSegment : public CommonWithModel<std::int32_t> {
public:
    // The number of planet pictures for the map ("Planets\planet<N>_h", N from 1).
    static constexpr std::int32_t planetThumbs = 60;

    engine::Ref<FitImage> planet;
    engine::Template worldThumbTemplate;
    engine::Ref<engine::GameObject> worlds;
    engine::Ref<engine::ui::HorizontalLayoutGroup> layout;

    using Common::Populate;
    void Populate() override;
    void FixedUpdate() override;

private:
    bool layoutPending = false;
};

}  // namespace nf
