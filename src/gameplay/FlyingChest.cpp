#include "gameplay/FlyingChest.h"

#include "gameplay/Gameplay.h"
#include "platform/GameObject.h"

namespace nf {

// Stays upright whatever its flight does to its parent.
void FlyingChest::Update() { transform().SetRotation(0); }

void FlyingChest::OnPointerClick(engine::PointerEventData& /*event*/) {
    if (Gameplay* gameplay = Field()) gameplay->OpenFreeChestPopup();
}

}  // namespace nf
