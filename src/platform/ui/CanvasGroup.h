#pragma once
// Fades and locks a whole UI subtree: alpha multiplies every graphic below; interactable false
// turns the buttons and sliders below off; blocksRaycasts false lets the pointer through.
#include "platform/Component.h"

namespace engine {
class GameObject;
}

namespace engine::ui {

class CanvasGroup : public Component {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;

    std::string TypeName() const override { return "CanvasGroup"; }
    int RegistryTag() const override;
};

// The canvas group the panel package fades its elements with, kept apart from the scene's own
// groups (animations and the game fade those).
class PanelFade : public CanvasGroup {
public:
    std::string TypeName() const override { return "PanelFade"; }
};

// Whether every enabled canvas group on `node` and above lets its controls be used.
bool GroupsAllowInteraction(const GameObject& node);

}  // namespace engine::ui
