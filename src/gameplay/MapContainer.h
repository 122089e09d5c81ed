#pragma once
// Holds the map and keeps the current world's thumb at `focus`; rebuilds the map when the
// world changes.
#include "framework/Common.h"
#include "platform/Object.h"

namespace engine {
class GameObject;
}

namespace nf {

class SpaceMap;

class MapContainer : public Common {
public:
    engine::Ref<SpaceMap> spaceMap;
    engine::Ref<engine::GameObject> focus;

    void Start() override;
    // Moves the map sideways so that `thumb` sits at the focus.
    void Centre(const engine::GameObject& thumb);
};

}  // namespace nf
