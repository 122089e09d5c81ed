/*
 * Sizes and places UI nodes: a fitter sizes its own node to its content, a group sizes and places
 * its children. LayoutMarked drives a pass: changed texts become marks, each mark climbs to the
 * top of its chain of groups, and LayoutSubtree runs once for each outermost root. It takes the
 * nodes with fitters or groups in walk order; each one fits itself, then arranges its children.
 * Wanted sizes come up from the content through PreferredSize, which asks nested groups in turn.
 * Working lists are kept between calls, so all of this belongs to the main thread.
 */
#include "platform/ui/LayoutGroup.h"

#include <algorithm>
#include <type_traits>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/WalkOrder.h"
#include "platform/ui/RichText.h"

namespace engine::ui {
namespace {

float& On(Vec2& v, Axis axis) { return axis == Axis::Horizontal ? v.x : v.y; }
float On(const Vec2& v, Axis axis) { return axis == Axis::Horizontal ? v.x : v.y; }
Axis Other(Axis axis) { return axis == Axis::Horizontal ? Axis::Vertical : Axis::Horizontal; }

// A type not listed here gets role 0, which the static_assert in Enabled rejects at compile time.
template <class T>
constexpr unsigned kRoleOf = std::is_same_v<T, LayoutGroup>         ? kLayoutGroupRole
                             : std::is_same_v<T, LayoutElement>     ? kLayoutElementRole
                             : std::is_same_v<T, ContentSizeFitter> ? kContentSizeFitterRole
                                                                    : 0u;

// The role bit first: most nodes have no layout part, and a cast costs far more than a call.
template <class T>
T* Enabled(const GameObject& node) {
    static_assert(kRoleOf<T> != 0);
    for (const auto& component : node.components()) {
        if (!(component->LayoutRoles() & kRoleOf<T>) || !component->enabled()) continue;
        // The first enabled component of the type wins; later ones on the same node are ignored.
        if (auto* c = dynamic_cast<T*>(component.get())) return c;
    }
    return nullptr;
}

void SetAxisSize(Transform& t, Axis axis, float size) {
    // The size is read and written back whole so that the other axis keeps its value.
    Vec2 s = t.size();
    On(s, axis) = std::max(0.0f, size);
    t.SetSize(s);
}

// The size a group gives a child on an axis: preferred when the group controls that axis or
// the child fits itself to its content, else what it has.
float ChildSize(const GameObject& child, Axis axis, bool control) {
    // Asking the child's fitter here gives the group the size the child will take by itself, so
    // the siblings are spaced for that size.
    const auto* fitter = Enabled<ContentSizeFitter>(child);
    bool fits = fitter && (axis == Axis::Horizontal ? fitter->fitWidth : fitter->fitHeight);
    return (control || fits) ? PreferredSize(child, axis) : On(child.transform().size(), axis);
}

// Puts a child's rect at (x, y) from the parent rect's top-left corner (y downwards).
void Place(Transform& t, float x, float y) {
    Vec2 size = t.size();
    // The position is that of the pivot, with y up from the top edge, hence the minus sign. A
    // 100x40 child with a centred pivot, placed at (10, 20), gets (60, -40).
    t.SetLayout({0, 1}, size, {x + t.pivot().x * size.x, -(y + (1 - t.pivot().y) * size.y)});
}

float PaddingOn(const Padding& p, Axis axis) {
    return axis == Axis::Horizontal ? p.left + p.right : p.top + p.bottom;
}

}  // namespace

// --- LayoutGroup ---------------------------------------------------------------------------

const std::vector<GameObject*>& LayoutGroup::LaidOutChildren() const {
    // The list is a member refilled by each call, so the returned reference shows the new content
    // after another call on the same group. Nested groups each fill their own.
    laidOut_.clear();
    for (const auto& child : gameObject().children()) {
        // Children skipped here take no space and add no gap.
        if (!child->activeSelf() || !child->transform().IsRect()) continue;
        if (const auto* e = Enabled<LayoutElement>(*child); e && e->ignoreLayout) continue;
        laidOut_.push_back(child.get());
    }
    return laidOut_;
}

Rect LayoutGroup::InnerRect() const {
    // Local y points up, so the lower edge moves by the bottom padding. Padding larger than the
    // rect gives a size of 0, not a negative one.
    Rect r = transform().rect();
    return {r.x + padding.left, r.y + padding.bottom, std::max(0.0f, r.width - padding.left - padding.right),
            std::max(0.0f, r.height - padding.top - padding.bottom)};
}

// The alignment value counts through a grid of three columns, row by row from the top left: 5
// gives X = 1 (right) and Y = 0.5 (middle). The results are shares of the free space put before
// the content.
float LayoutGroup::AlignX() const { return static_cast<float>(static_cast<int>(childAlignment) % 3) * 0.5f; }
float LayoutGroup::AlignY() const { return static_cast<float>(static_cast<int>(childAlignment) / 3) * 0.5f; }

// Works at once, without waiting for a mark; on an inactive object it does nothing.
void LayoutGroup::ForceRebuild() { LayoutSubtree(gameObject()); }

// --- LinearLayoutGroup -----------------------------------------------------------------------

void LinearLayoutGroup::Arrange() {
    const std::vector<GameObject*>& children = LaidOutChildren();
    // With no children, the count minus one used for the gaps would wrap around.
    if (children.empty()) return;
    Rect inner = InnerRect();
    Vec2 innerSize{inner.width, inner.height};
    float gaps = spacing * static_cast<float>(children.size() - 1);
    // Widths first: a text's preferred height depends on the width it was given.
    for (Axis axis : {Axis::Horizontal, Axis::Vertical}) {
        bool control = axis == Axis::Horizontal ? childControlWidth : childControlHeight;
        bool expand = axis == Axis::Horizontal ? childForceExpandWidth : childForceExpandHeight;
        std::vector<float>& sizes = scratchSizes_;
        sizes.clear();
        for (GameObject* c : children) sizes.push_back(ChildSize(*c, axis, control));
        if (axis == main_) {
            // Space left on the main axis is shared out equally. Three children of 50 with spacing
            // 10 in a width of 320 leave 320 - 20 - 150 = 150, so each becomes 100. When space is
            // short, extra is negative and the children keep their sizes and overflow.
            float extra = On(innerSize, axis) - gaps;
            for (float s : sizes) extra -= s;
            if (control && expand && extra > 0)
                for (float& s : sizes) s += extra / static_cast<float>(sizes.size());
        } else if (control && expand) {
            // Across the main axis the children do not share the space, so each one gets the full
            // inner size.
            std::fill(sizes.begin(), sizes.end(), On(innerSize, axis));
        }
        for (std::size_t i = 0; i < children.size(); ++i) SetAxisSize(children[i]->transform(), axis, sizes[i]);
    }
    float total = gaps;
    // Summed from the transforms, not from the scratch list, which by now holds the sizes of the
    // vertical round.
    for (GameObject* c : children) total += On(c->transform().size(), main_);
    float alignMain = main_ == Axis::Horizontal ? AlignX() : AlignY();
    float alignCross = main_ == Axis::Horizontal ? AlignY() : AlignX();
    // With 300 inside and a total of 200, centring starts at 50. A total of 400 starts at -50, so
    // the overflow is split between both ends.
    float cursor = alignMain * (On(innerSize, main_) - total);
    for (GameObject* c : children) {
        Vec2 size = c->transform().size();
        float cross = alignCross * (On(innerSize, Other(main_)) - On(size, Other(main_)));
        if (main_ == Axis::Horizontal)
            Place(c->transform(), padding.left + cursor, padding.top + cross);
        else
            Place(c->transform(), padding.left + cross, padding.top + cursor);
        cursor += On(size, main_) + spacing;
    }
}

// Adds up the children along the main axis and takes the largest across it. Nothing is resized, so
// a text's height is measured at the width it has at the moment. Widths 40 and 60 in a horizontal
// group with spacing 10 and padding 5 on each side give 120.
float LinearLayoutGroup::Preferred(Axis axis) const {
    const std::vector<GameObject*>& children = LaidOutChildren();
    bool control = axis == Axis::Horizontal ? childControlWidth : childControlHeight;
    float total = 0;
    for (GameObject* c : children) {
        float s = ChildSize(*c, axis, control);
        total = axis == main_ ? total + s : std::max(total, s);
    }
    if (axis == main_ && !children.empty()) total += spacing * static_cast<float>(children.size() - 1);
    return total + PaddingOn(padding, axis);
}

// --- FlowLayoutGroup -------------------------------------------------------------------------

Vec2 FlowLayoutGroup::ChildSize(GameObject& child) const {
    // The ui:: qualifier reaches the free function, which the member of the same name hides.
    return {ui::ChildSize(child, Axis::Horizontal, childControlWidth), ui::ChildSize(child, Axis::Vertical, childControlHeight)};
}

// Breaks the children into rows, left in rows_ for the caller. Widths 40, 40, 40 with spacing 10
// and a limit of 100 fill 90 in the first row; the third child would reach 140 and starts a new
// one. A child wider than the limit still gets a row, because a row breaks only once it holds
// something.
void FlowLayoutGroup::Rows(const std::vector<Vec2>& sizes, float maxWidth) const {
    std::vector<Row>& rows = rows_;
    rows.clear();
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        if (rows.empty() || (rows.back().count > 0 && rows.back().width + spacingX + sizes[i].x > maxWidth))
            rows.push_back({i, 0, 0, 0});
        Row& row = rows.back();
        row.width += (row.count > 0 ? spacingX : 0) + sizes[i].x;
        row.height = std::max(row.height, sizes[i].y);
        ++row.count;
    }
}

void FlowLayoutGroup::Arrange() {
    const std::vector<GameObject*>& children = LaidOutChildren();
    if (children.empty()) return;
    // Widths first, so texts measure their height at the width they got.
    for (GameObject* c : children) SetAxisSize(c->transform(), Axis::Horizontal, ChildSize(*c).x);
    // A second loop, so that heights are asked for only when each child has its final width.
    for (GameObject* c : children) SetAxisSize(c->transform(), Axis::Vertical, ChildSize(*c).y);
    std::vector<Vec2>& sizes = sizes_;
    sizes.clear();
    // Read back from the transforms, where negative sizes have been raised to 0.
    for (GameObject* c : children) sizes.push_back(c->transform().size());
    Rect inner = InnerRect();
    Rows(sizes, inner.width);
    const std::vector<Row>& rows = rows_;
    float blockHeight = spacingY * static_cast<float>(rows.size() - 1);
    for (const Row& row : rows) blockHeight += row.height;
    // The vertical alignment is used twice: here for the block of rows in the rect, and below for
    // each child in its row. A child 20 high in a row of 40 moves down by 10 when centred.
    float y = padding.top + AlignY() * (inner.height - blockHeight);
    for (const Row& row : rows) {
        float x = padding.left + AlignX() * (inner.width - row.width);
        for (std::size_t i = row.first; i < row.first + row.count; ++i) {
            Place(children[i]->transform(), x, y + AlignY() * (row.height - sizes[i].y));
            x += sizes[i].x + spacingX;
        }
        y += row.height + spacingY;
    }
}

float FlowLayoutGroup::Preferred(Axis axis) const {
    const std::vector<GameObject*>& children = LaidOutChildren();
    // Returning here also keeps the counts minus one below from wrapping around.
    if (children.empty()) return PaddingOn(padding, axis);
    std::vector<Vec2>& sizes = sizes_;
    sizes.clear();
    for (GameObject* c : children) sizes.push_back(ChildSize(*c));
    if (axis == Axis::Horizontal) {
        // The preferred width is that of all children in a single row, with no wrapping.
        float width = spacingX * static_cast<float>(sizes.size() - 1);
        for (const Vec2& s : sizes) width += s.x;
        return width + PaddingOn(padding, axis);
    }
    // The preferred height depends on the width the node has now, so the width must be settled
    // before the height is asked for, as LayOutNode and both Arrange methods do.
    Rows(sizes, InnerRect().width);
    const std::vector<Row>& rows = rows_;
    float height = spacingY * static_cast<float>(rows.size() - 1);
    for (const Row& row : rows) height += row.height;
    return height + PaddingOn(padding, axis);
}

// --- passes ----------------------------------------------------------------------------------

float PreferredSize(const GameObject& node, Axis axis) {
    if (const auto* e = Enabled<LayoutElement>(node)) {
        float v = axis == Axis::Horizontal ? e->preferredWidth : e->preferredHeight;
        if (v >= 0) return v;
    }
    if (const auto* group = Enabled<LayoutGroup>(node)) return group->Preferred(axis);
    // Tells content of size 0 apart from no content; only the latter falls back to the node's own
    // size.
    bool found = false;
    float best = 0;
    for (const auto& component : node.components()) {
        if (!(component->LayoutRoles() & kContentSizeRole)) continue;
        auto* element = dynamic_cast<const ILayoutElement*>(component.get());
        if (!element || !component->enabled()) continue;
        float v = axis == Axis::Horizontal ? element->PreferredWidth() : element->PreferredHeight();
        best = found ? std::max(best, v) : v;
        found = true;
    }
    return found ? best : On(node.transform().size(), axis);
}

namespace {

const int kLayoutTag = Engine::NewRegistryTag();

// The node's own size comes before Arrange, which reads the inner rect, and width before height,
// since wrapped content grows taller as it gets narrower.
void LayOutNode(GameObject& node) {
    if (auto* fitter = Enabled<ContentSizeFitter>(node)) {
        if (fitter->fitWidth) SetAxisSize(node.transform(), Axis::Horizontal, PreferredSize(node, Axis::Horizontal));
        if (fitter->fitHeight) SetAxisSize(node.transform(), Axis::Vertical, PreferredSize(node, Axis::Vertical));
    }
    if (auto* group = Enabled<LayoutGroup>(node)) group->Arrange();
}

// The objects with an enabled fitter or group, in walk order; kept until one enrolls or
// leaves or the hierarchy moves.
struct LayoutNodes {
    const Engine* engine = nullptr;
    std::uint64_t registryVersion = 0;
    std::uint64_t hierarchyVersion = 0;
    std::vector<GameObject*> nodes;
    // Kept with their capacity: labels that come and go re-sort this many times a second.
    std::vector<std::pair<std::vector<std::size_t>, GameObject*>> found;

    const std::vector<GameObject*>& For(const Engine& e) {
        // The versions belong to an engine, so equal numbers from a different engine must not
        // count as a match.
        if (engine == &e && registryVersion == e.RegistryVersion(kLayoutTag) && hierarchyVersion == e.HierarchyVersion())
            return nodes;
        engine = &e;
        registryVersion = e.RegistryVersion(kLayoutTag);
        hierarchyVersion = e.HierarchyVersion();
        const std::vector<Component*>& enrolled = e.Enrolled(kLayoutTag);
        // The list only grows. Entries past the enrolled count are left over from earlier calls,
        // which is why the sort and the loop stop at end and not at found.end().
        if (found.size() < enrolled.size()) found.resize(enrolled.size());
        for (std::size_t i = 0; i < enrolled.size(); ++i) {
            WalkPath(e, enrolled[i]->gameObject(), found[i].first);
            found[i].second = &enrolled[i]->gameObject();
        }
        const auto end = found.begin() + static_cast<std::ptrdiff_t>(enrolled.size());
        // Pairs compare by path first, so the two entries of a node with both a fitter and a group
        // end up side by side, and the loop below keeps one of them.
        std::sort(found.begin(), end);
        nodes.clear();
        for (auto it = found.begin(); it != end; ++it)
            if (nodes.empty() || nodes.back() != it->second) nodes.push_back(it->second);
        return nodes;
    }
};

}  // namespace

// Groups and fitters share one tag, so a single registry version covers changes to either.
int LayoutGroup::RegistryTag() const { return kLayoutTag; }
int ContentSizeFitter::RegistryTag() const { return kLayoutTag; }

void LayoutSubtree(GameObject& root) {
    if (!root.activeInHierarchy()) return;
    static LayoutNodes registry;  // main thread only, as every scene object
    // The list covers the whole engine; the test keeps the nodes of this subtree.
    for (GameObject* node : registry.For(root.engine()))
        if (node->IsWithin(root)) LayOutNode(*node);
}

namespace {

// A group places its children, so a change below it can move them all: the layout starts at
// the highest node whose parent has a group.
GameObject& LayoutRootOf(GameObject& node) {
    // For a node in group A, itself a child of group B whose parent has no group, this ends at B.
    // A disabled group stops the climb too.
    GameObject* root = &node;
    while (root->parent() && Enabled<LayoutGroup>(*root->parent())) root = root->parent();
    return *root;
}

}  // namespace

void LayoutMarked(Engine& engine) {
    // Texts come first, because the marks they add have to be there for the check that follows.
    RichText::TakeChanged(engine, [&engine](RichText& text) {
        if (text.TakeContentChange()) engine.MarkLayoutDirty(text.gameObject());
    });
    if (!engine.HasLayoutMarks()) return;
    // Main thread only; kept so that a layout allocates nothing once they have grown.
    static std::vector<Ref<GameObject>> marks;
    static std::vector<GameObject*> roots;
    engine.TakeLayoutMarks(marks);
    // The list still holds plain pointers from the previous call, which must not be read again.
    roots.clear();
    for (const Ref<GameObject>& ref : marks) {
        GameObject* node = ref.get();
        // An object may have gone, or begun to go, since it was marked.
        if (!node || node->IsDestroying()) continue;
        GameObject& root = LayoutRootOf(*node);
        // Marked siblings in one group lead to the same root, which is entered once.
        if (std::find(roots.begin(), roots.end(), &root) == roots.end()) roots.push_back(&root);
    }
    // A root inside another is laid out with it.
    for (GameObject* root : roots) {
        // Comparing with itself is left out, or a root could count as inside itself and never be
        // laid out.
        bool inner = std::any_of(roots.begin(), roots.end(), [&](GameObject* other) { return other != root && root->IsWithin(*other); });
        if (!inner) LayoutSubtree(*root);
    }
}

}  // namespace engine::ui
