/*
 * Builds the sample scene in two halves, first the world and then the interface over it. Small
 * components move the world objects: two advance on every update by the frame's elapsed time, so
 * their pace does not depend on the frame rate, and one answers drag events. The halves meet in
 * the slider, whose listener looks through the engine's objects for star components and changes
 * their speed. The button and the gold label share one counter that lives as long as the listener
 * holding it.
 */
#include "app/SampleScene.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "app/SampleArt.h"
#include "platform/Engine.h"
#include "platform/Random.h"
#include "platform/input/Colliders.h"
#include "platform/input/PointerEvents.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RichText.h"
#include "platform/ui/Slider.h"

namespace app {
using namespace engine;

namespace {

// Turns at a steady speed (the enemies of the sample).
class Spin : public Component {
public:
    float degreesPerSecond = 30;
    void Update() override { transform().SetLocalRotation(transform().localRotation() + (degreesPerSecond * static_cast<float>(engine().Time().deltaTime))); }
};

// Drifts down and wraps to the top (the star field).
class Drift : public Component {
public:
    // The star's own pace stays here untouched while the slider writes speed. Scaling from it each
    // time lets a star stopped at 0 recover its pace.
    float baseSpeed = 0.5f;
    float speed = 0.5f;
    void Update() override {
        Vec3 p = transform().localPosition();
        p.y -= speed * static_cast<float>(engine().Time().deltaTime);
        // Adding the field's height instead of setting a fixed top keeps the overshoot: -8.6
        // becomes 8.4, so spacing between stars survives the wrap.
        if (p.y < -8.5f) p.y += 17.0f;
        transform().SetLocalPosition(p);
    }
};

// Follows the pointer while dragged (the ship of the sample).
class Draggable : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
public:
    // The ship grows by 15 percent while held; OnEndDrag sets the scale back to exactly 1, not to
    // an earlier value.
    void OnBeginDrag(PointerEventData&) override { transform().SetLocalScale({1.15f, 1.15f, 1}); }
    void OnDrag(PointerEventData& e) override {
        // Without a world position the ship stays where it was. The z is held at 0.
        if (e.hasWorldPosition) transform().SetPosition({e.worldPosition.x, e.worldPosition.y, 0});
    }
    void OnEndDrag(PointerEventData&) override { transform().SetLocalScale({1, 1, 1}); }
};

// A higher order is meant to draw in front: stars use -10, enemies 1 and the ship 2.
GameObject* SpriteObject(Engine& e, const char* name, std::shared_ptr<Sprite> sprite, Vec3 at, int order) {
    GameObject* o = e.CreateObject(name);
    o->transform().SetLocalPosition(at);
    auto* r = o->AddComponent<SpriteRenderer>(std::move(sprite));
    r->sortingOrder = order;
    return o;
}

void BuildWorld(Engine& e) {
    GameObject* cam = e.CreateObject("Main Camera");
    auto* camera = cam->AddComponent<Camera>();
    camera->orthographicSize = 8;
    camera->backgroundColor = Color::Bytes(8, 10, 30);

    auto star = Sprite::FromImage("star", DrawStar(16), 100);
    Random& rnd = CurrentRandom();
    for (int i = 0; i < 40; ++i) {
        // Braces evaluate left to right, so each star takes x, then y, then its scale from the
        // run's random source. Reordering these draws changes the field a given seed produces.
        GameObject* s = SpriteObject(e, "star", star, {rnd.Range(-4.5f, 4.5f), rnd.Range(-8.0f, 8.0f)}, -10);
        float scale = rnd.Range(0.4f, 1.2f);
        s->transform().SetLocalScale({scale, scale, 1});
        auto* drift = s->AddComponent<Drift>();
        // Larger stars fall faster, as if nearer: scale 0.4 gives 0.54 units per second and scale
        // 1.2 gives 1.02.
        drift->baseSpeed = drift->speed = 0.3f + scale * 0.6f;
    }
    auto enemy = Sprite::FromImage("enemy", DrawEnemy(128), 100);
    for (int i = 0; i < 3; ++i) {
        // The enemies stand at x -2.5, 0 and 2.5 and turn at 20, 35 and 50 degrees per second.
        GameObject* en = SpriteObject(e, "enemy", enemy, {-2.5f + 2.5f * static_cast<float>(i), 4.5f}, 1);
        en->AddComponent<Spin>()->degreesPerSecond = 20.0f + 15.0f * static_cast<float>(i);
    }
    GameObject* ship = SpriteObject(e, "ship", Sprite::FromImage("ship", DrawShip(160), 100), {0, -3}, 2);
    ship->AddComponent<CircleCollider2D>()->radius = 0.7f;
    ship->AddComponent<Draggable>();
}

GameObject* UiNode(Engine& e, const char* name, GameObject* parent, Vec2 anchor, Vec2 position, Vec2 size) {
    GameObject* o = e.CreateUIObject(name, parent);
    auto& t = o->transform();
    t.SetAnchor(anchor);
    t.SetAnchoredPosition(position);
    t.SetSizeDelta(size);
    return o;
}

ui::RichText* Label(Engine& e, GameObject* parent, const char* name, std::string text, Vec2 anchor, Vec2 position,
                    Vec2 size, float fontSize) {
    auto* label = UiNode(e, name, parent, anchor, position, size)->AddComponent<ui::RichText>(std::move(text));
    label->fontSize = fontSize;
    label->horizontalAlign = ui::HorizontalAlign::Center;
    label->verticalAlign = ui::VerticalAlign::Middle;
    return label;
}

// The picture is drawn in white with a fainter border and the colour goes on the component, so the
// drawing itself is the same for each panel.
ui::Image* Panel(Engine& e, GameObject* node, Color fill) {
    auto* image = node->AddComponent<ui::Image>();
    image->sprite = Sprite::FromImage("panel", DrawPanel(96, 96, Color(1, 1, 1, 1), Color(1, 1, 1, 0.55f)), 100);
    image->color = fill;
    (void)e;
    return image;
}

void BuildUi(Engine& e) {
    auto coin = Sprite::FromImage("Gold", DrawCoin(64), 100);
    // The resolver is set on the class, not on one label. It holds its own reference to the coin,
    // which keeps the icon alive after this function returns; other names give null.
    ui::RichText::SetSpriteResolver([coin](const std::string& name) { return name == "Gold" ? coin : nullptr; });

    GameObject* root = e.CreateUIObject("Canvas");
    root->AddComponent<ui::Canvas>();

    Label(e, root, "Title", "<color=#9fd8ff>NEBULA</color> FLEET", {0.5f, 1}, {0, -140}, {1000, 120}, 96)->bold = true;
    auto* gold = Label(e, root, "Gold", "", {0.5f, 1}, {0, -250}, {1000, 80}, 56);

    GameObject* buttonNode = UiNode(e, "MergeButton", root, {0.5f, 0}, {0, 330}, {520, 140});
    Panel(e, buttonNode, Color::Bytes(60, 170, 90));
    auto* button = buttonNode->AddComponent<ui::Button>();
    Label(e, buttonNode, "Caption", "Collect <sprite name=Gold>", {0.5f, 0.5f}, {0, 0}, {500, 120}, 56);

    GameObject* sliderNode = UiNode(e, "Speed", root, {0.5f, 0}, {0, 150}, {760, 60});
    Panel(e, sliderNode, Color::Bytes(30, 40, 80));
    GameObject* fill = UiNode(e, "Fill", sliderNode, {0, 0}, {0, 0}, {0, 0});
    // The anchors, not a size, give the fill its extent: from (0, 0) to (0.5, 1) spans the left
    // half of the track at full height. The pivot sits on the left edge.
    fill->transform().SetAnchorMax({0.5f, 1});
    fill->transform().SetPivot({0, 0.5f});
    Panel(e, fill, Color::Bytes(90, 170, 255));
    auto* slider = sliderNode->AddComponent<ui::Slider>();
    slider->fillRect = fill;
    slider->SetRange(0.0f, 3.0f);
    // Set before the listener below is added, so the speed label carries its own first text, and
    // the stars already move at their base speed.
    slider->SetValue(1.0f);
    auto* speedLabel = Label(e, root, "SpeedLabel", "Star speed 1.0", {0.5f, 0}, {0, 230}, {760, 60}, 40);

    // The listeners outlive this function, so the count is on the heap; the copies of show and the
    // click listener all point to the same number.
    auto coins = std::make_shared<int>(1200);
    auto show = [gold, coins] { gold->text = "<sprite name=Gold> <color=yellow>" + std::to_string(*coins) + "</color> gold"; };
    show();
    button->AddClickListener([coins, show] { *coins += 100; show(); });
    // The listener keeps a reference to the engine and a plain pointer to the label, so both must
    // outlive the slider's use of it. At 2.0 a star with base speed 0.54 moves at 1.08; at 0 it
    // stands still.
    slider->onValueChanged.AddListener([&e, speedLabel](float v) {
        char text[64];
        std::snprintf(text, sizeof text, "Star speed %.1f", static_cast<double>(v));
        speedLabel->text = text;
        e.ForEachObject([v](GameObject& o) { if (auto* d = o.GetComponent<Drift>()) d->speed = d->baseSpeed * v; }, true);
    });
}

}  // namespace

void BuildSampleScene(Engine& engine) {
    BuildWorld(engine);
    BuildUi(engine);
}

}  // namespace app
