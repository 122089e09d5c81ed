#pragma once
// Fades and locks a whole UI subtree: alpha multiplies every graphic below; interactable false
// turns the buttons and sliders below off; blocksRaycasts false lets the pointer through.
#include <cstdint>

#include "platform/Component.h"

namespace engine {
class GameObject;
}

namespace engine::ui {

class CanvasGroup : public Component {
public:
    float alpha = 1;
    bool blocksRaycasts = true;

    bool interactable() const { return interactable_; }
    void SetInteractable(bool interactable);

    std::string TypeName() const override { return "CanvasGroup"; }
    int RegistryTag() const override;
    unsigned WalkRoles() const override;

private:
    bool interactable_ = true;
};

// The canvas group the panel package fades its elements with, kept apart from the scene's own
// groups (animations and the game fade those).
class PanelFade : public CanvasGroup {
public:
    std::string TypeName() const override { return "PanelFade"; }
};

// Whether every enabled canvas group on `node` and above lets its controls be used.
bool GroupsAllowInteraction(const GameObject& node);

// GroupsAllowInteraction for one control, asked again only when a group's flag changed, a
// group enrolled or left, or the hierarchy moved: controls ask every frame.
class GroupPermission {
public:
    bool Allows(const GameObject& node);

private:
    std::uint64_t groups_ = 0, hierarchy_ = 0, flags_ = 0;
    bool known_ = false;
    bool allows_ = true;
};

}  // namespace engine::ui
