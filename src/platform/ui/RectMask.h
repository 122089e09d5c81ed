#pragma once
// Clips the node's subtree to the node's rect (its axis-aligned bounds on screen): nothing is
// drawn outside it, and nothing outside it catches the pointer.
#include "platform/Component.h"

namespace engine::ui {

class RectMask : public Component {
public:
    std::string TypeName() const override { return "RectMask"; }
    unsigned WalkRoles() const override;
};

}  // namespace engine::ui
