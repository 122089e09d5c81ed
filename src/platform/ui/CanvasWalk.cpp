#include "platform/ui/CanvasWalk.h"

#include <algorithm>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Grayscale.h"
#include "platform/ui/RectMask.h"

namespace engine::ui {
namespace {

std::optional<Rect> Clip(const std::optional<Rect>& outer, const Rect& inner) {
    return outer ? Rect::Intersect(*outer, inner) : inner;
}

// What this node adds to the state inherited from its parent (its matrix is set by the caller).
void ApplyNode(const GameObject& node, const CanvasMapping& mapping, UiNodeState& state) {
    for (const auto& component : node.components()) {
        const unsigned roles = component->WalkRoles();
        if (!(roles & ~kGraphicRole) || !component->enabled()) continue;
        Component* c = component.get();
        if (roles & kCanvasGroupRole) {
            auto* group = static_cast<CanvasGroup*>(c);
            state.alpha *= Clamp01(group->alpha);
            state.interactable = state.interactable && group->interactable();
            state.blocksRaycasts = state.blocksRaycasts && group->blocksRaycasts;
        } else if (roles & kGrayscaleRole) {
            auto* gray = static_cast<Grayscale*>(c);
            state.grayscale = std::max(state.grayscale, Clamp01(gray->effectFactor));
            state.blur = std::max(state.blur, Clamp01(gray->blurFactor));
        } else if (roles & kRectMaskRole) {
            state.clip = Clip(state.clip, mapping.Bounds(state.toCanvas, node.transform().rect()));
        }
    }
}

// A node's walk roles (the bits of its components') say whether it has anything for the walk,
// so a plain node costs no look at its components.
// `state` is the node's own copy (the caller's child state), changed in place: passed by value,
// the copy of a state whose matrix was just written stalls on the store.
void Walk(const GameObject& node, const CanvasMapping& mapping, UiNodeState& state, CanvasVisitor& visitor) {
    if (!node.activeInHierarchy()) return;
    const unsigned roles = node.WalkRolesHere();
    if (roles & ~kGraphicRole) ApplyNode(node, mapping, state);
    if (roles & kGraphicRole)
        for (const auto& component : node.components())
            if ((component->WalkRoles() & kGraphicRole) && component->enabled())
                visitor.Visit(*static_cast<Graphic*>(component.get()), state);
    for (const auto& child : node.children()) {
        if (!child->activeInHierarchy()) continue;  // before its matrix: hidden screens cost nothing
        UiNodeState childState = state;
        childState.toCanvas = state.toCanvas * child->transform().LocalMatrix();
        Walk(*child, mapping, childState, visitor);
    }
}

// The same order reversed: the children last to first, then the node's own graphics.
bool WalkBack(const GameObject& node, const CanvasMapping& mapping, UiNodeState& state, TopDownVisitor& visitor) {
    if (!node.activeInHierarchy()) return false;
    const unsigned roles = node.WalkRolesHere();
    if (roles & ~kGraphicRole) ApplyNode(node, mapping, state);
    if (visitor.RulesOut(state)) return false;
    const auto& children = node.children();
    for (std::size_t i = children.size(); i-- > 0;) {
        if (!children[i]->activeInHierarchy()) continue;
        UiNodeState childState = state;
        childState.toCanvas = state.toCanvas * children[i]->transform().LocalMatrix();
        if (WalkBack(*children[i], mapping, childState, visitor)) return true;
    }
    if (!(roles & kGraphicRole)) return false;
    const auto& components = node.components();
    for (std::size_t i = components.size(); i-- > 0;) {
        Component* c = components[i].get();
        if ((c->WalkRoles() & kGraphicRole) && c->enabled() && visitor.Visit(*static_cast<Graphic*>(c), state)) return true;
    }
    return false;
}

// The state down the path from the canvas's object (or the root) to `node`.
void AccumulateState(const GameObject& node, const GameObject& top, const CanvasMapping& mapping, UiNodeState& state) {
    if (&node != &top && node.parent()) {
        AccumulateState(*node.parent(), top, mapping, state);
        state.toCanvas = state.toCanvas * node.transform().LocalMatrix();
    }
    ApplyNode(node, mapping, state);
}

}  // namespace

void WalkCanvas(const Canvas& canvas, CanvasVisitor& visitor) {
    UiNodeState state;
    Walk(canvas.gameObject(), canvas.Mapping(), state, visitor);
}

void WalkCanvasFromTop(const Canvas& canvas, TopDownVisitor& visitor) {
    UiNodeState state;
    WalkBack(canvas.gameObject(), canvas.Mapping(), state, visitor);
}

UiNodeState StateOf(const GameObject& node, const Canvas& canvas) {
    UiNodeState state;
    AccumulateState(node, canvas.gameObject(), canvas.Mapping(), state);
    return state;
}

namespace {

const int kCanvasGroupTag = Engine::NewRegistryTag();

}  // namespace

int CanvasGroup::RegistryTag() const { return kCanvasGroupTag; }
unsigned CanvasGroup::WalkRoles() const { return kCanvasGroupRole; }
unsigned Graphic::WalkRoles() const { return kGraphicRole; }
unsigned Grayscale::WalkRoles() const { return kGrayscaleRole; }
unsigned RectMask::WalkRoles() const { return kRectMaskRole; }
unsigned Canvas::WalkRoles() const { return kCanvasRole; }

namespace {
std::uint64_t g_groupFlags = 0;  // main thread only; counts changes of any group's flag
}

void CanvasGroup::SetInteractable(bool interactable) {
    if (interactable == interactable_) return;
    interactable_ = interactable;
    ++g_groupFlags;
}

bool GroupPermission::Allows(const GameObject& node) {
    // An inactive node is not in the registries' view: asked every time (it runs no frame).
    if (!node.activeInHierarchy()) return GroupsAllowInteraction(node);
    const Engine& engine = node.engine();
    const std::uint64_t groups = engine.RegistryVersion(kCanvasGroupTag), hierarchy = engine.HierarchyVersion();
    if (!known_ || groups != groups_ || hierarchy != hierarchy_ || g_groupFlags != flags_) {
        allows_ = GroupsAllowInteraction(node);
        groups_ = groups;
        hierarchy_ = hierarchy;
        flags_ = g_groupFlags;
        known_ = true;
    }
    return allows_;
}

// Buttons ask this every frame. An active node has only active objects above it, whose
// enabled groups are all enrolled: the few locking ones are checked instead of every
// component above. An inactive node may sit under groups that are not enrolled.
bool GroupsAllowInteraction(const GameObject& node) {
    if (node.activeInHierarchy()) {
        for (const Component* c : node.engine().Enrolled(kCanvasGroupTag)) {
            const auto* group = static_cast<const CanvasGroup*>(c);
            if (!group->interactable() && node.IsWithin(group->gameObject())) return false;
        }
        return true;
    }
    for (const GameObject* o = &node; o; o = o->parent()) {
        if (!(o->WalkRolesHere() & kCanvasGroupRole)) continue;
        for (const auto& component : o->components()) {
            if (!(component->WalkRoles() & kCanvasGroupRole)) continue;
            const auto* group = static_cast<const CanvasGroup*>(component.get());
            if (group->enabled() && !group->interactable()) return false;
        }
    }
    return true;
}

}  // namespace engine::ui
