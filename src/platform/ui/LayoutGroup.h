#pragma once
// Layout: groups that place their children (horizontal row, vertical column, wrapping flow),
// a fitter that sizes a node to its content, and per-child overrides. The canvas pass lays out
// every active canvas before drawing it, parents before children; ForceRebuild does the same
// for one group's subtree at once (after adding children, before reading their positions).
//
// A group places its active children (rect transforms without an ignoring LayoutElement)
// from its top-left corner: it drives their anchors to the top-left and sets their size and
// anchored position. The children keep their pivots.
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"

namespace engine {
class Engine;
class GameObject;
}

namespace engine::ui {

enum class Axis { Horizontal, Vertical };

// What Component::LayoutRoles answers for the layout components.
enum LayoutRole : unsigned {
    kLayoutGroupRole = 1,
    kLayoutElementRole = 2,
    kContentSizeFitterRole = 4,
    kContentSizeRole = 8,  // an ILayoutElement
};

// Something whose size follows its content (text); asked for by groups and fitters. The
// component that implements it answers kContentSizeRole from LayoutRoles, or it is not asked.
class ILayoutElement {
public:
    virtual ~ILayoutElement() = default;
    virtual float PreferredWidth() const = 0;
    // At the node's current width (text wraps to it).
    virtual float PreferredHeight() const = 0;
};

// Per-child overrides: a preferred size (negative: none) or leaving the child out of layout.
class LayoutElement : public Component {
public:
    float preferredWidth = -1;
    float preferredHeight = -1;
    bool ignoreLayout = false;
    std::string TypeName() const override { return "LayoutElement"; }
    unsigned LayoutRoles() const override { return kLayoutElementRole; }
};

// Sizes its own node to the preferred size of its content on the chosen axes.
class ContentSizeFitter : public Component {
public:
    bool fitWidth = false;
    bool fitHeight = false;
    std::string TypeName() const override { return "ContentSizeFitter"; }
    unsigned LayoutRoles() const override { return kContentSizeFitterRole; }
    int RegistryTag() const override;
};

enum class ChildAlignment {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight,
};

struct Padding {
    float left = 0, right = 0, top = 0, bottom = 0;
};

class LayoutGroup : public Component {
public:
    Padding padding;
    ChildAlignment childAlignment = ChildAlignment::UpperLeft;

    // Places the children now, and then lays out their subtrees.
    void ForceRebuild();
    // Places the direct children (no recursion).
    virtual void Arrange() = 0;
    // The size the group needs for its children (on an axis), padding included.
    virtual float Preferred(Axis axis) const = 0;

    std::string TypeName() const override { return "LayoutGroup"; }
    unsigned LayoutRoles() const override { return kLayoutGroupRole; }
    int RegistryTag() const override;

protected:
    // The children the group places, in sibling order; kept in the group, so valid until its
    // next call (a frame's layout allocates nothing once the lists have grown).
    const std::vector<GameObject*>& LaidOutChildren() const;
    Rect InnerRect() const;  // the node's rect minus padding, in its local space
    float AlignX() const;    // 0 left, 0.5 centre, 1 right
    float AlignY() const;    // 0 top, 0.5 middle, 1 bottom

    mutable std::vector<float> scratchSizes_;  // per child, reused by Arrange and Preferred

private:
    mutable std::vector<GameObject*> laidOut_;
};

// A row (horizontal) or a column (vertical) with spacing between children. With childControl
// on an axis, the group sets the children's size on it to their preferred size (to the whole
// inner size with childForceExpand); otherwise they keep their own.
class LinearLayoutGroup : public LayoutGroup {
public:
    float spacing = 0;
    bool childControlWidth = false;
    bool childControlHeight = false;
    bool childForceExpandWidth = false;
    bool childForceExpandHeight = false;

    void Arrange() override;
    float Preferred(Axis axis) const override;

protected:
    explicit LinearLayoutGroup(Axis main) : main_(main) {}

private:
    Axis main_;
};

class HorizontalLayoutGroup : public LinearLayoutGroup {
public:
    HorizontalLayoutGroup() : LinearLayoutGroup(Axis::Horizontal) {}
    std::string TypeName() const override { return "HorizontalLayoutGroup"; }
};

class VerticalLayoutGroup : public LinearLayoutGroup {
public:
    VerticalLayoutGroup() : LinearLayoutGroup(Axis::Vertical) {}
    std::string TypeName() const override { return "VerticalLayoutGroup"; }
};

// Children left to right, wrapping into a new row when the next one would pass the inner width.
// Each row is aligned horizontally by childAlignment, the rows as a block vertically; within a
// row, children are aligned vertically the same way. Children keep their size (their preferred
// size with childControlWidth/Height).
class FlowLayoutGroup : public LayoutGroup {
public:
    float spacingX = 0;
    float spacingY = 0;
    bool childControlWidth = false;
    bool childControlHeight = false;

    void Arrange() override;
    float Preferred(Axis axis) const override;
    std::string TypeName() const override { return "FlowLayoutGroup"; }

private:
    struct Row {
        std::size_t first = 0, count = 0;
        float width = 0, height = 0;
    };
    void Rows(const std::vector<Vec2>& sizes, float maxWidth) const;  // into rows_
    Vec2 ChildSize(GameObject& child) const;
    mutable std::vector<Vec2> sizes_;
    mutable std::vector<Row> rows_;
};

// Lays out a subtree: fitters and groups of every active node, parents before children.
// Only the nodes that have one are visited, from the engine's registry of them.
void LayoutSubtree(GameObject& root);
// Lays out around every node marked since the last call (Engine::MarkLayoutDirty) and every
// text whose content changed: from the highest node whose parent's group places it, down.
// Nothing is done when nothing changed. Marks raised by this layout wait for the next call.
void LayoutMarked(Engine& engine);
// The size a node asks for on an axis: its LayoutElement's, else its group's, else its
// content's (text), else its current size.
float PreferredSize(const GameObject& node, Axis axis);

}  // namespace engine::ui
