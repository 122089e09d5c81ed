#pragma once
// Small helpers the screens share.
#include <cstddef>
#include <vector>

#include "platform/GameObject.h"
#include "platform/Math.h"
#include "platform/Object.h"
#include "values/EntityId.h"

namespace nf {
class EntityThumb;
}

namespace nf::screens {

// The node's own offset from its layout slot: the anchored position of a rect transform,
// the local position otherwise.
engine::Vec3 SlotOffset(const engine::GameObject& node);
void SetSlotOffset(engine::GameObject& node, engine::Vec3 offset);

// Whether `list` holds `thumbs` (and `others` children besides) and they show `ids` in this
// order, all alive: a list screen then repopulates its thumbnails in place instead of making
// them again at every opening and purchase.
bool ThumbsShow(const engine::GameObject& list, std::size_t others, const std::vector<engine::Ref<EntityThumb>>& thumbs,
                const std::vector<EntityId>& ids);

}  // namespace nf::screens
