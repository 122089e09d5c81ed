#pragma once
// Small helpers the screens share.
#include "framework/Common.h"
#include "platform/GameObject.h"
#include "platform/Math.h"

namespace nf::screens {

// Closes the current popup when it is `screen`'s: an answer that arrives late (an
// advertisement) must not close a screen opened meanwhile.
void CloseScreen(const Common& screen);

// The node's own offset from its layout slot: the anchored position of a rect transform,
// the local position otherwise.
engine::Vec3 SlotOffset(const engine::GameObject& node);
void SetSlotOffset(engine::GameObject& node, engine::Vec3 offset);

}  // namespace nf::screens
