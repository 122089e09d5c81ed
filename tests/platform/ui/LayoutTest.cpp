// Layout groups and fitters: where children end up, in their parent's space.
#include "UiFixture.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RichText.h"

#include <functional>

using namespace engine;
using namespace engine::ui;

namespace {

using engine::ui::Image;  // not the pixel picture engine::Image

class LayoutTest : public UiTest {
protected:
    GameObject* canvas = nullptr;
    GameObject* group = nullptr;

    void SetUp() override {
        UiTest::SetUp();
        canvas = MakeCanvas();
        group = MakeBox("Group", canvas, {0, 0}, {300, 200});
    }
    GameObject* Child(Vec2 size) { return MakeBox("Child", group, {999, 999}, size); }
    // A child's rect in the group's space, from the group's top-left corner, y down (x, y, w, h).
    Rect FromTopLeft(GameObject* child) {
        Rect g = group->transform().rect();
        Affine2 m = child->transform().LocalMatrix();
        Rect r = child->transform().rect();
        Vec2 topLeft = m.Apply({r.xMin(), r.yMax()});
        return {topLeft.x - g.xMin(), g.yMax() - topLeft.y, r.width, r.height};
    }
};

// The pass visits only the objects that have a group or a fitter, and must still size a
// parent before it places the children inside it, in one pass, whatever changed since.
TEST_F(LayoutTest, OnePassSizesParentsBeforeTheirChildren) {
    auto* column = group->AddComponent<VerticalLayoutGroup>();
    column->childControlWidth = column->childForceExpandWidth = true;
    GameObject* row = Child({10, 40});
    row->AddComponent<HorizontalLayoutGroup>()->childAlignment = ChildAlignment::UpperRight;
    GameObject* item = MakeBox("Item", row, {999, 999}, {50, 20});
    LayoutSubtree(*canvas);
    EXPECT_FLOAT_EQ(row->transform().size().x, 300);
    EXPECT_FLOAT_EQ(item->transform().anchoredPosition().x, 250);  // pivot at the left edge

    column->padding.left = 100;
    LayoutSubtree(*canvas);
    EXPECT_FLOAT_EQ(row->transform().size().x, 200);
    EXPECT_FLOAT_EQ(item->transform().anchoredPosition().x, 150);

    // A group shown or moved later is laid out where it now is.
    GameObject* hidden = MakeBox("Hidden", canvas, {0, 0}, {400, 100});
    hidden->SetActive(false);
    hidden->AddComponent<HorizontalLayoutGroup>()->childAlignment = ChildAlignment::UpperRight;
    GameObject* late = MakeBox("Late", hidden, {999, 999}, {40, 40});
    LayoutSubtree(*canvas);
    EXPECT_FLOAT_EQ(late->transform().anchoredPosition().x, 999);
    hidden->SetActive(true);
    LayoutSubtree(*canvas);
    EXPECT_FLOAT_EQ(late->transform().anchoredPosition().x, 360);
    hidden->SetParent(row);
    LayoutSubtree(*canvas);
    EXPECT_FLOAT_EQ(hidden->transform().anchoredPosition().x, item->transform().anchoredPosition().x + 50)
        << "placed by the row, after the item";
}

TEST_F(LayoutTest, HorizontalRowWithPaddingSpacingAndAlignment) {
    auto* row = group->AddComponent<HorizontalLayoutGroup>();
    row->padding = {10, 0, 5, 0};
    row->spacing = 4;
    GameObject* a = Child({50, 20});
    GameObject* b = Child({30, 40});
    GameObject* skipped = Child({500, 500});
    skipped->SetActive(false);
    row->ForceRebuild();
    EXPECT_EQ(FromTopLeft(a), (Rect{10, 5, 50, 20}));
    EXPECT_EQ(FromTopLeft(b), (Rect{64, 5, 30, 40}));

    row->childAlignment = ChildAlignment::MiddleRight;
    row->ForceRebuild();
    // Inner width 290, contents 84 wide: they end at the right edge; centred in the inner height 195.
    EXPECT_EQ(FromTopLeft(b), (Rect{270, 5 + (195 - 40) / 2.0f, 30, 40}));
    EXPECT_FLOAT_EQ(row->Preferred(Axis::Horizontal), 10 + 50 + 4 + 30);
    EXPECT_FLOAT_EQ(row->Preferred(Axis::Vertical), 5 + 40);
}

TEST_F(LayoutTest, VerticalColumnControlsAndExpandsChildren) {
    auto* column = group->AddComponent<VerticalLayoutGroup>();
    column->spacing = 10;
    column->childControlWidth = column->childForceExpandWidth = true;
    column->childControlHeight = column->childForceExpandHeight = true;
    GameObject* a = Child({50, 20});
    GameObject* b = Child({30, 40});
    b->AddComponent<LayoutElement>()->preferredHeight = 90;
    column->ForceRebuild();
    // Heights: preferred 20 and 90, plus an even share of (200 - 10 - 110) = 80.
    EXPECT_EQ(FromTopLeft(a), (Rect{0, 0, 300, 60}));
    EXPECT_EQ(FromTopLeft(b), (Rect{0, 70, 300, 130}));
}

TEST_F(LayoutTest, FlowWrapsIntoAlignedRows) {
    auto* flow = group->AddComponent<FlowLayoutGroup>();
    flow->spacingX = 10;
    flow->spacingY = 5;
    flow->childAlignment = ChildAlignment::UpperCenter;
    std::vector<GameObject*> c;
    for (float w : {100.0f, 100.0f, 120.0f, 50.0f}) c.push_back(Child({w, 30}));
    c[3]->transform().SetSizeDelta({c[3]->transform().sizeDelta().x, 40});
    flow->ForceRebuild();
    // Row 1: 100 + 10 + 100 = 210 (adding 120 would pass 300); row 2: 120 + 10 + 50 = 180.
    EXPECT_EQ(FromTopLeft(c[0]), (Rect{45, 0, 100, 30}));
    EXPECT_EQ(FromTopLeft(c[1]), (Rect{155, 0, 100, 30}));
    EXPECT_EQ(FromTopLeft(c[2]), (Rect{60, 35, 120, 30}));
    EXPECT_EQ(FromTopLeft(c[3]), (Rect{190, 35, 50, 40}));
    EXPECT_FLOAT_EQ(flow->Preferred(Axis::Vertical), 30 + 5 + 40);
    EXPECT_FLOAT_EQ(flow->Preferred(Axis::Horizontal), 100 + 100 + 120 + 50 + 30);

    // Narrower than any child: one per row, never stuck.
    group->transform().SetSizeDelta({10, group->transform().sizeDelta().y});
    flow->ForceRebuild();
    EXPECT_FLOAT_EQ(FromTopLeft(c[3]).y, 3 * 35);
}

TEST_F(LayoutTest, FitterSizesToFlowContentAndNestedGroupsLayOutInOnePass) {
    auto* flow = group->AddComponent<FlowLayoutGroup>();
    auto* fitter = group->AddComponent<ContentSizeFitter>();
    fitter->fitHeight = true;
    GameObject* inner = Child({0, 0});
    inner->AddComponent<HorizontalLayoutGroup>();
    auto* innerFitter = inner->AddComponent<ContentSizeFitter>();
    innerFitter->fitWidth = innerFitter->fitHeight = true;
    GameObject* leaf = MakeBox("Leaf", inner, {999, 999}, {200, 60});
    Child({200, 50});
    flow->ForceRebuild();
    EXPECT_EQ(inner->transform().size(), (Vec2{200, 60}));
    EXPECT_FLOAT_EQ(group->transform().size().y, 110);  // two rows: 60 and 50
    EXPECT_EQ(leaf->transform().anchoredPosition(), (Vec2{0, -60}));  // top-left of inner (pivot 0,0)
}

TEST_F(LayoutTest, CanvasPassLaysOutAddedChildrenBeforeDrawing) {
    group->AddComponent<HorizontalLayoutGroup>()->spacing = 5;
    Child({40, 40})->AddComponent<Image>();
    Frames();
    GameObject* late = Child({40, 40});
    late->AddComponent<Image>();
    Frames();
    EXPECT_FLOAT_EQ(FromTopLeft(late).x, 45);
    // Drawn where it was laid out: canvas x 45..85 at scale 0.5.
    const auto& q = renderer.quads.back();
    EXPECT_NEAR(BoundsOf(q.corners).x, 22.5, 1e-3);
}

// Frames lay out only around what changed; each kind of change must still reach the layout
// by the next drawn frame, and a frame after which nothing changed leaves nothing marked.
TEST_F(LayoutTest, EveryKindOfChangeIsLaidOutByTheNextFrame) {
    struct Row { GameObject *first, *second, *probe; RichText* label; };
    auto build = [&] {
        for (std::size_t i = group->childCount(); i-- > 0;) engine.DestroyImmediate(group->GetChild(i));
        Row r{};
        r.first = Child({40, 40});
        r.second = Child({40, 40});
        GameObject* labelled = Child({10, 40});
        r.label = labelled->AddComponent<RichText>("ab");
        labelled->AddComponent<ContentSizeFitter>()->fitWidth = true;
        r.probe = Child({40, 40});
        Frames(2);
        return r;
    };
    if (!group->GetComponent<HorizontalLayoutGroup>()) group->AddComponent<HorizontalLayoutGroup>();
    const float labelWidth = [&] { Row r = build(); return r.label->transform().size().x; }();
    ASSERT_GT(labelWidth, 0);

    // Each change answers the node to look at; a negative x: 80 plus the label's new width.
    struct Case { const char* name; std::function<GameObject*(Row&)> change; float x; };
    const Case cases[] = {
        {"nothing", [](Row& r) { return r.probe; }, 80 + labelWidth},
        {"a child resized", [](Row& r) { r.first->transform().SetSizeDelta({100, 40}); return r.probe; }, 140 + labelWidth},
        {"a child hidden", [](Row& r) { r.first->SetActive(false); return r.probe; }, 40 + labelWidth},
        {"a child destroyed", [&](Row& r) { engine.DestroyImmediate(r.second); return r.probe; }, 40 + labelWidth},
        {"a child added", [&](Row&) { return Child({25, 40}); }, 120 + labelWidth},
        {"a child put first", [](Row& r) { r.probe->SetAsFirstSibling(); return r.probe; }, 0},
        {"a child moved by hand", [](Row& r) { r.probe->transform().SetAnchoredPosition({500, 500}); return r.probe; }, 80 + labelWidth},
        {"a text that grows", [](Row& r) { r.label->text = "abababababab"; return r.probe; }, -1},
        {"a larger font, the same text", [](Row& r) { r.label->fontSize *= 2; return r.probe; }, -1},
        {"the group's own size", [&](Row& r) {
             group->GetComponent<HorizontalLayoutGroup>()->childAlignment = ChildAlignment::UpperRight;
             group->transform().SetSizeDelta({400, 200});
             return r.probe;
         }, 400 - 40},
    };
    for (const Case& c : cases) {
        Row r = build();
        group->GetComponent<HorizontalLayoutGroup>()->childAlignment = ChildAlignment::UpperLeft;
        group->transform().SetSizeDelta({300, 200});
        Frames(2);
        EXPECT_FALSE(engine.HasLayoutMarks()) << c.name << ": a steady frame left marks";
        GameObject* looked = c.change(r);
        Frames();
        float want = c.x >= 0 ? c.x : 80 + r.label->transform().size().x;
        EXPECT_FLOAT_EQ(FromTopLeft(looked).x, want) << c.name;
        if (c.x < 0) {
            EXPECT_GT(r.label->transform().size().x, labelWidth) << c.name;
        }
    }
}

TEST_F(LayoutTest, IgnoredChildKeepsItsPlace) {
    group->AddComponent<HorizontalLayoutGroup>();
    GameObject* ignored = Child({10, 10});
    ignored->AddComponent<LayoutElement>()->ignoreLayout = true;
    GameObject* placed = Child({10, 10});
    group->GetComponent<LayoutGroup>()->ForceRebuild();
    EXPECT_EQ(ignored->transform().anchoredPosition(), (Vec2{999, 999}));
    EXPECT_FLOAT_EQ(FromTopLeft(placed).x, 0);
}

}  // namespace
