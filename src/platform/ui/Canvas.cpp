#include "platform/ui/Canvas.h"

#include <algorithm>

#include "platform/Engine.h"
#include "platform/GameObject.h"

namespace engine::ui {

QuadCorners CanvasMapping::Map(const Affine2& toCanvas, const Rect& local) const {
    return {ToViewport(toCanvas.Apply({local.xMin(), local.yMax()})),
            ToViewport(toCanvas.Apply({local.xMax(), local.yMax()})),
            ToViewport(toCanvas.Apply({local.xMax(), local.yMin()})),
            ToViewport(toCanvas.Apply({local.xMin(), local.yMin()}))};
}

Rect CanvasMapping::Bounds(const Affine2& toCanvas, const Rect& local) const {
    QuadCorners q = Map(toCanvas, local);
    float x0 = std::min({q.topLeft.x, q.topRight.x, q.bottomRight.x, q.bottomLeft.x});
    float x1 = std::max({q.topLeft.x, q.topRight.x, q.bottomRight.x, q.bottomLeft.x});
    float y0 = std::min({q.topLeft.y, q.topRight.y, q.bottomRight.y, q.bottomLeft.y});
    float y1 = std::max({q.topLeft.y, q.topRight.y, q.bottomRight.y, q.bottomLeft.y});
    return {x0, y0, x1 - x0, y1 - y0};
}

void Canvas::Awake() {
    transform().MakeRect();
    ApplyRootSize();
}

void Canvas::SetViewportSize(float width, float height) {
    if (width <= 0 || height <= 0) return;
    viewport_ = {width, height};
    ApplyRootSize();
}

void Canvas::ApplyRootSize() {
    Transform& root = transform();
    float s = ScaleFactor();
    Vec2 size{viewport_.x / s, viewport_.y / s};
    // A root under another rect transform would take anchors into account; the overlay ignores them.
    root.anchorMin = root.anchorMax = {0.5f, 0.5f};
    root.sizeDelta = size;
}

Rect Canvas::RootRect() const { return transform().rect(); }

CanvasMapping Canvas::Mapping() const { return {ScaleFactor(), RootRect()}; }

Canvas* Canvas::Of(const GameObject& node) {
    Canvas* found = nullptr;
    for (const GameObject* o = &node; o; o = o->parent())
        if (auto* c = o->GetComponent<Canvas>()) found = c;
    return found;
}

namespace {

void CollectCanvases(GameObject& object, std::vector<Canvas*>& out) {
    if (!object.activeInHierarchy()) return;
    if (auto* canvas = object.GetComponent<Canvas>()) {
        if (canvas->enabled()) out.push_back(canvas);
        return;  // nested canvases are drawn by this one
    }
    for (const auto& child : object.children()) CollectCanvases(*child, out);
}

}  // namespace

std::vector<Canvas*> Canvas::ActiveInDrawOrder(const Engine& engine) {
    std::vector<Canvas*> out;
    for (GameObject* root : engine.Roots()) CollectCanvases(*root, out);
    std::stable_sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return out;
}

Affine2 MatrixToAncestor(const GameObject& node, const GameObject& root) {
    Affine2 m;
    for (const GameObject* o = &node; o && o != &root; o = o->parent()) m = o->transform().LocalMatrix() * m;
    return m;
}

bool ScreenToLocalPoint(const GameObject& node, Vec2 screen, Vec2& local) {
    const Canvas* canvas = Canvas::Of(node);
    if (!canvas) return false;
    Vec2 p = canvas->ScreenToCanvas(screen);
    local = MatrixToAncestor(node, canvas->gameObject()).Inverse().Apply(p);
    return true;
}

Vec2 LocalToScreenPoint(const GameObject& node, Vec2 local) {
    const Canvas* canvas = Canvas::Of(node);
    if (!canvas) return {};
    return canvas->CanvasToScreen(MatrixToAncestor(node, canvas->gameObject()).Apply(local));
}

Vec2 ScreenCenterOf(const GameObject& node) { return LocalToScreenPoint(node, node.transform().rect().center()); }

}  // namespace engine::ui
