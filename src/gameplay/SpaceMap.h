#pragma once
// The map of worlds: the planet segments around the current world, side by side.
#include "framework/Common.h"
#include "platform/Engine.h"
#include "platform/Object.h"

namespace engine::ui {
class HorizontalLayoutGroup;
}

namespace nf {

class SpaceMap : public Common {
public:
    engine::Template segmentTemplate;
    engine::Ref<engine::ui::HorizontalLayoutGroup> layout;

    using Common::Populate;
    // Rebuilds the segments from the one before the current world's to the one after it.
    void Populate() override;
    // The same around `world`.
    void ShowWorld(std::int32_t world);
    void FixedUpdate() override;

private:
    bool layoutPending = false;
};

}  // namespace nf
