#pragma once
// The free chest that flies over the field now and then; a tap opens its popup through the
// field that sent it.
#include "framework/Common.h"
#include "gameplay/FieldLink.h"
#include "platform/input/PointerEvents.h"

namespace nf {

class FlyingChest : public Common, public FieldLink, public engine::IPointerClickHandler {
public:
    void Update() override;
    void OnPointerClick(engine::PointerEventData& event) override;
};

}  // namespace nf
