#pragma once
// Small helpers the screens share.
#include "platform/GameObject.h"
#include "platform/Math.h"

namespace nf::screens {

// The node's own offset from its layout slot: the anchored position of a rect transform,
// the local position otherwise.
engine::Vec3 SlotOffset(const engine::GameObject& node);
void SetSlotOffset(engine::GameObject& node, engine::Vec3 offset);

}  // namespace nf::screens
