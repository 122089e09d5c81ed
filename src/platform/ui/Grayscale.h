#pragma once
// Turns the graphics of the node's subtree grey: effectFactor 0 leaves them as they are, 1 is
// fully desaturated (through DrawOptions::grayscale). blurFactor softens them the same way; the
// blur is approximated by faint offset copies of each quad (see UiDrawContext::Submit).
// Nested effects do not add up: the strongest factor above a graphic wins.
#include "platform/Component.h"

namespace engine::ui {

class Grayscale : public Component {
public:
    float effectFactor = 1;
    float blurFactor = 0;

    std::string TypeName() const override { return "Grayscale"; }
    unsigned WalkRoles() const override;
};

}  // namespace engine::ui
