#pragma once
// Holds the map and keeps the current world's thumb at `focus`; rebuilds the map when the
// world changes.
#include <cstdint>
#include <optional>
#include <vector>

#include "framework/Common.h"
#include "platform/Object.h"

namespace engine {
class GameObject;
namespace ui {
class Graphic;
}
}  // namespace engine

namespace nf {

class FitImage;
class SpaceMap;
class WorldThumb;

class MapContainer : public Common {
public:
    engine::Ref<SpaceMap> spaceMap;
    engine::Ref<engine::GameObject> focus;

    void Start() override;
    // Moves the map sideways so that `thumb` sits at the focus.
    void Centre(const engine::GameObject& thumb);

private:
    // The segments lay themselves out over the next steps after a rebuild.
    static constexpr int kChecksAfterRebuild = 10;

    // Around `world`, or the profile's when none is given.
    void Rebuild(std::optional<std::int32_t> world);
    void ShowWholeItemsOnly();
    int checksLeft_ = 0;
    // Kept with their capacity: the strip is checked every frame while it moves.
    std::vector<WorldThumb*> thumbs_;
    std::vector<FitImage*> planets_;
    std::vector<engine::ui::Graphic*> graphics_;
};

}  // namespace nf
