#pragma once
// Visits a canvas's subtree in drawing order (hierarchy order, depth-first: a parent before its
// children, the last sibling last, i.e. on top). Drawing and pointer hit testing both walk
// through here, so what is hit is what was drawn on top.
#include "platform/ui/Graphic.h"

namespace engine::ui {

// What Component::WalkRoles answers for the components the walk reads.
enum WalkRole : unsigned {
    kGraphicRole = 1,
    kCanvasGroupRole = 2,
    kGrayscaleRole = 4,
    kRectMaskRole = 8,
    kCanvasRole = 16,  // nothing for the walk itself: it tells Canvas::Of a canvas's object
};

class CanvasVisitor {
public:
    virtual ~CanvasVisitor() = default;
    // Each enabled graphic of an active node, with the state the path above imposes.
    virtual void Visit(Graphic& graphic, const UiNodeState& state) = 0;
};

void WalkCanvas(const Canvas& canvas, CanvasVisitor& visitor);

// Walks the other way, from the top down (the last drawn first), until the visitor has found
// what it looks for; subtrees whose state it rules out are not entered.
class TopDownVisitor {
public:
    virtual ~TopDownVisitor() = default;
    // Nothing at or below a node in this state can be what the visitor looks for.
    virtual bool RulesOut(const UiNodeState& state) const = 0;
    // True: found, the walk stops.
    virtual bool Visit(Graphic& graphic, const UiNodeState& state) = 0;
};

void WalkCanvasFromTop(const Canvas& canvas, TopDownVisitor& visitor);

// The state of `node` as the walk would compute it (for a node below `canvas`).
UiNodeState StateOf(const GameObject& node, const Canvas& canvas);

}  // namespace engine::ui
