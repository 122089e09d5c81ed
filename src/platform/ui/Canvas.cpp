/*
 * Sizes canvas roots to the viewport, converts points between node, canvas and screen space, and
 * keeps the outermost canvases in drawing order. A conversion finds the node's outermost canvas,
 * multiplies the local matrices up to it and finishes with that canvas's mapping, so its result
 * depends on the viewport size set last. The drawing order is one shared cache, rebuilt when the
 * engine, a version or a sorting order differs from what it was sorted under.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/WalkOrder.h"
#include "platform/ui/CanvasWalk.h"

namespace engine::ui {

QuadCorners CanvasMapping::Map(const Affine2& toCanvas, const Rect& local) const {
    return {ToViewport(toCanvas.Apply({local.xMin(), local.yMax()})),
            ToViewport(toCanvas.Apply({local.xMax(), local.yMax()})),
            ToViewport(toCanvas.Apply({local.xMax(), local.yMin()})),
            ToViewport(toCanvas.Apply({local.xMin(), local.yMin()}))};
}

Rect CanvasMapping::Bounds(const Affine2& toCanvas, const Rect& local) const {
    QuadCorners q = Map(toCanvas, local);
    // All four corners are compared, since a rotation or mirroring in toCanvas can make any of
    // them the outermost.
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
    // An empty size is ignored and the last good one kept, so the scale factor that sizes are
    // divided by stays above zero.
    if (width <= 0 || height <= 0) return;
    viewport_ = {width, height};
    ApplyRootSize();
}

void Canvas::ApplyRootSize() {
    Transform& root = transform();
    float s = ScaleFactor();
    // A 540x960 viewport gives s = 0.5 and so a root of 1080x1920 canvas units.
    Vec2 size{viewport_.x / s, viewport_.y / s};
    // A root under another rect transform would take anchors into account; the overlay ignores them.
    root.SetLayout({0.5f, 0.5f}, size, root.anchoredPosition());
}

Rect Canvas::RootRect() const { return transform().rect(); }

CanvasMapping Canvas::Mapping() const { return {ScaleFactor(), RootRect()}; }

namespace {

const int kCanvasTag = Engine::NewRegistryTag();

// The object's canvas component, enabled or not: its object's walk roles say whether there is
// one, its kind's registry tag which it is (no cast).
Canvas* CanvasOn(const GameObject& object) {
    if (!(object.WalkRolesHere() & kCanvasRole)) return nullptr;
    for (const auto& c : object.components())
        if (c->RegistryTag() == kCanvasTag) return static_cast<Canvas*>(c.get());
    return nullptr;
}

// Under another canvas component (enabled or not): drawn by that one, not on its own.
bool Nested(const Canvas& canvas) {
    // Starts at the parent, so a canvas does not count as nested in itself.
    for (const GameObject* o = canvas.gameObject().parent(); o; o = o->parent())
        if (CanvasOn(*o)) return true;
    return false;
}

}  // namespace

Canvas* Canvas::Of(const GameObject& node) {
    Canvas* found = nullptr;
    // Climbs on after a hit: the last canvas found is the outermost. Disabled ones count too.
    for (const GameObject* o = &node; o; o = o->parent())
        if (Canvas* c = CanvasOn(*o)) found = c;
    return found;
}

namespace {

struct DrawOrder {
    const Engine* engine = nullptr;
    std::uint64_t registryVersion = 0;
    std::uint64_t hierarchyVersion = 0;
    std::vector<Canvas*> canvases;
    std::vector<int> sortingOrders;  // as they were when sorted

    bool Current(const Engine& e) const {
        // The versions must be compared first: the loop below reads through the stored pointers,
        // which may be stale once a canvas has left the registry.
        if (engine != &e || registryVersion != e.RegistryVersion(kCanvasTag) || hierarchyVersion != e.HierarchyVersion())
            return false;
        // A sorting order is a plain field whose change moves no version, so each is compared with
        // its stored copy.
        for (std::size_t i = 0; i < canvases.size(); ++i)
            if (canvases[i]->sortingOrder != sortingOrders[i]) return false;
        return true;
    }

    void Rebuild(const Engine& e) {
        engine = &e;
        registryVersion = e.RegistryVersion(kCanvasTag);
        hierarchyVersion = e.HierarchyVersion();
        std::vector<std::pair<std::vector<std::size_t>, Canvas*>> found;
        for (Component* c : e.Enrolled(kCanvasTag)) {
            auto* canvas = static_cast<Canvas*>(c);
            if (!Nested(*canvas)) found.emplace_back(WalkPath(e, canvas->gameObject()), canvas);
        }
        std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) {
            if (a.second->sortingOrder != b.second->sortingOrder) return a.second->sortingOrder < b.second->sortingOrder;
            // Equal sorting orders fall back to the paths, compared element by element: {0, 5}
            // sorts before {1, 0}, and a path before its own extensions.
            return a.first < b.first;
        });
        canvases.clear();
        sortingOrders.clear();
        for (const auto& [path, canvas] : found) {
            canvases.push_back(canvas);
            sortingOrders.push_back(canvas->sortingOrder);
        }
    }
};

}  // namespace

int Canvas::RegistryTag() const { return kCanvasTag; }

const std::vector<Canvas*>& Canvas::ActiveInDrawOrder(const Engine& engine) {
    // One cache serves every engine, so a call with another engine replaces the contents behind a
    // reference returned earlier.
    static DrawOrder order;  // main thread only, as every scene object
    if (!order.Current(engine)) order.Rebuild(engine);
    return order.canvases;
}

Affine2 MatrixToAncestor(const GameObject& node, const GameObject& root) {
    Affine2 m;
    // Each parent's matrix goes on the left, so a point passes through the node's own matrix first
    // and the one just below the root last.
    for (const GameObject* o = &node; o && o != &root; o = o->parent()) m = o->transform().LocalMatrix() * m;
    return m;
}

bool ScreenToLocalPoint(const GameObject& node, Vec2 screen, Vec2& local) {
    const Canvas* canvas = Canvas::Of(node);
    if (!canvas) return false;
    Vec2 p = canvas->ScreenToCanvas(screen);
    // The matrix leads from node to canvas, so the canvas point goes through its inverse. On
    // failure `local` is left as it was.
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
