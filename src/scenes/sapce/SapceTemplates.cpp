/*
 * Makes the prefabs of the game in code and registers each one as a factory under a catalogue
 * path, so that instantiating a path runs the matching Make function. World objects share one
 * sprite helper and get a collider or behaviour as their kind needs. Texts that belong to world
 * objects live on a canvas layer instead, and a follower component moves them each frame through a
 * camera mapping shared by all labels. That layer is file-wide state set by the scene builder, and
 * it must be in place before a ship or damage label is made.
 */
#include <cmath>
#include <cstdint>
#include <string>

#include "framework/GameAssets.h"
#include "gameplay/Ability.h"
#include "gameplay/Bullet.h"
#include "gameplay/DamageLabel.h"
#include "gameplay/Enemy.h"
#include "gameplay/FlyingChest.h"
#include "gameplay/Gameplay.h"
#include "gameplay/Ship.h"
#include "gameplay/TemplatePaths.h"
#include "platform/input/Colliders.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ParticleEffect.h"
#include "scenes/sapce/SapceParts.h"
#include "scenes/sapce/SapceScene.h"

namespace nf::sapce {
using namespace engine;

namespace {

// Held as a Ref, so it turns empty when the layer is destroyed with its scene; users get null then
// and skip their text.
engine::Ref<GameObject> labelLayer;

// Sets both how many ship templates are registered and the divisor of the growth curve, so raising
// it also makes the existing levels smaller.
constexpr int kMaxShipLevel = 40;
// Each name serves twice, as the end of the template path and as the name of the art, so its
// spelling has to match both.
const char* const kBulletWeapons[] = {"LightGun", "MachineGun", "Missle", "Flamethrower", "Blaster", "Weapon5", "Drones"};

// The art is fitted to a square in world units. The orders used here stack enemies at 4, ships at
// 5, bullets at 6, the free chest at 7 and effects at 8, so a hit shows over what it strikes.
GameObject* SpriteObject(Engine& e, GameObject* parent, const std::string& name, const std::string& art, float size,
                         int order) {
    GameObject* o = e.CreateObject(name, parent);
    auto* r = o->AddComponent<SpriteRenderer>(Art(art));
    r->size = Vec2{size, size};
    r->sortingOrder = order;
    return o;
}

// Where world points land on the canvas the labels are shown on: the main camera and that
// canvas's mapping, found once a frame for all labels (and again when the hierarchy changes
// within it), since there are a label per ship and per hit. Neither the camera nor the
// canvas's size moves during a frame's updates.
struct LabelSpace {
    // These three are the key of the cached result; the pointer is just compared, not followed.
    const GameObject* layer = nullptr;
    std::uint64_t frame = 0;
    std::uint64_t hierarchy = 0;
    Ref<Camera> camera;
    bool onCanvas = false;
    ui::CanvasMapping mapping;
    Vec2 rootCentre;

    // The anchored position that shows `world` on the canvas.
    Vec2 Place(const Camera& eye, Vec3 world) const {
        // Labels are anchored to the middle of their layer, so the canvas point has to be made
        // relative to the root's centre. With the centre at (540, 960), a point mapped to (700,
        // 1200) becomes (160, 240).
        const Vec2 screen = eye.WorldToScreenPoint(world).xy();
        const Vec2 c = onCanvas ? mapping.FromScreen(screen) : screen;
        return {c.x - rootCentre.x, c.y - rootCentre.y};
    }
};

// One static result serves all callers, so the reference is good until a call with another layer
// or a later frame overwrites it. Read it at once and do not store it.
const LabelSpace& SpaceOf(const GameObject& layer) {
    static LabelSpace space;
    const Engine& e = layer.engine();
    const std::uint64_t frame = e.Time().frameCount;
    // The hierarchy version catches a canvas that is replaced within the frame. An empty camera
    // Ref also fails the test, so the lookup is repeated on each call until a main camera exists.
    if (space.layer == &layer && space.frame == frame && space.hierarchy == e.HierarchyVersion() && space.camera)
        return space;
    // Without a canvas the screen point is used as it is, with a centre of zero.
    const ui::Canvas* canvas = ui::Canvas::Of(layer);
    space.layer = &layer;
    space.frame = frame;
    space.hierarchy = e.HierarchyVersion();
    space.camera = Camera::Main();
    space.onCanvas = canvas != nullptr;
    space.mapping = canvas ? canvas->Mapping() : ui::CanvasMapping{};
    space.rootCentre = canvas ? canvas->RootRect().center() : Vec2{};
    return space;
}

// Shows the text of a world-positioned label on the HUD canvas, rising and fading unless
// it is a badge that stays with its owner.
class LabelFollower : public Component {
public:
    // The text node hangs under the label layer, not under this object, so it does not follow its
    // owner by itself. The three callbacks below pass on enabling, disabling and destruction;
    // without them texts would stay on screen after their owner is gone.
    Ref<GameObject> node;
    ui::RichText* text = nullptr;
    float age = 0;
    bool rising = true;
    Vec3 offset;
    void OnEnable() override {
        // A label that is switched on again starts its rise from the beginning. The node check
        // covers a call that comes before the factory has assigned the field.
        age = 0;
        if (node) node->SetActive(true);
    }
    void OnDisable() override {
        if (node) node->SetActive(false);
    }
    void OnDestroy() override {
        if (node) engine().Destroy(node.get());
    }
    void Update() override {
        GameObject* layer = labelLayer.get();
        GameObject* shown = node.get();
        if (!shown || !layer) return;
        const LabelSpace& space = SpaceOf(*layer);
        const Camera* camera = space.camera.get();
        if (!camera) return;
        // A badge keeps age at 0, so the lift below is zero and it stays at its owner's offset.
        if (rising) age += static_cast<float>(engine().Time().deltaTime);
        const Vec3 world = transform().position() + offset + Vec3{0, age * 1.5f, 0};
        shown->transform().SetAnchoredPosition(space.Place(*camera, world));
        // The text is fully opaque for the first third of a second, at 0.75 after half a second
        // and gone after one second, by which time it has risen 1.5 units. The object itself is
        // not removed here.
        if (rising) text->color.a = Clamp01(1.5f - age * 1.5f);
    }
};

// Two objects are made: the returned one holds the position in the world, the other shows the text
// on the canvas. Without a label layer the DamageLabel comes back with no text assigned.
GameObject* MakeDamageLabel(Engine& e, GameObject* parent) {
    GameObject* o = e.CreateObject("DamageLabel", parent);
    auto* label = o->AddComponent<DamageLabel>();
    GameObject* layer = labelLayer.get();
    if (!layer) return o;
    ui::RichText* text = Label(e, layer, "DamageText", {0.5f, 0.5f}, {0, 0}, {400, 80}, 44);
    text->bold = true;
    label->text = text;
    auto* follower = o->AddComponent<LabelFollower>();
    follower->node = &text->gameObject();
    follower->text = text;
    return o;
}

// The ship pictures grow with the level inside a fixed frame: the first fills about 40% of
// it, the last nearly all. The frame is sized so the first is still a good thumb's width.
constexpr float kShipPicture = 3.0f;

// The level badge sits centred just under its own ship's tail, however large the ship is,
// so it is never nearer a neighbour than its owner.
void AddShipNumber(Engine& e, GameObject* ship, float growth) {
    GameObject* layer = labelLayer.get();
    if (!layer) return;
    GameObject* o = e.CreateObject("Number", ship);
    auto* number = o->AddComponent<ShipNumber>();
    ui::RichText* text = Label(e, layer, "ShipNumber", {0.5f, 0.5f}, {0, 0}, {80, 44}, 32);
    text->bold = true;
    text->color = Color::Bytes(190, 235, 255);
    number->text = text;
    auto* follower = o->AddComponent<LabelFollower>();
    follower->node = &text->gameObject();
    follower->text = text;
    follower->rising = false;
    // Half of the picture's side times the share the ship fills: 1.5 * 0.4 = 0.6 at the first
    // level and 1.5 * 0.95 = 1.425 at the last. With the gap of 0.2 the badge sits 0.8 to 1.625
    // units below the centre.
    const float tail = kShipPicture * 0.5f * (0.4f + 0.55f * growth);
    follower->offset = {0, -(tail + 0.2f), 0};
}

GameObject* MakeShip(Engine& e, GameObject* parent, int level) {
    GameObject* o = SpriteObject(e, parent, "Ship" + std::to_string(level), "Ships\\Art\\" + std::to_string(level),
                                 kShipPicture, 5);
    // Runs from 0 at level 1 to 1 at level 40. The cast keeps the division from being done in
    // integers, which would give 0 for each level but the last.
    const float growth = static_cast<float>(level - 1) / (kMaxShipLevel - 1);
    // The radius grows from 0.75 to 1.35 units. At the first level that is more than the 0.6 the
    // drawn ship reaches, which makes small ships easier to hit with a finger.
    o->AddComponent<CircleCollider2D>()->radius = kShipPicture * (0.25f + 0.2f * growth);
    AddShipNumber(e, o, growth);
    o->AddComponent<Ship>();
    return o;
}

GameObject* MakeEnemy(Engine& e, GameObject* parent, const std::string& name, float size) {
    GameObject* o = SpriteObject(e, parent, name, "Enemy\\Art\\" + name, size, 4);
    // Slightly less than half the sprite: 0.99 for a size of 2.2 and 2.025 for a boss of 4.5.
    o->AddComponent<CircleCollider2D>()->radius = size * 0.45f;
    o->AddComponent<Enemy>();
    return o;
}

GameObject* MakeBullet(Engine& e, GameObject* parent, const std::string& weapon) {
    GameObject* o = SpriteObject(e, parent, "Bullet" + weapon, "Ships\\Bullets\\Art\\" + weapon, 0.6f, 6);
    o->AddComponent<Bullet>();
    return o;
}

struct EffectLook {
    const char* name;
    const char* art;
    Color color;
    int burst;
    // Upper limits; MakeEffect derives the lower ends of the ranges from them.
    float speed, size, life;
};

const EffectLook kEffects[] = {
    {"spawn", "ring", {0.5f, 0.9f, 1, 1}, 18, 3, 0.5f, 0.6f},
    {"merge", "glow", {1, 0.85f, 0.3f, 1}, 30, 4, 0.6f, 0.7f},
    {"blow", "smoke", {1, 0.55f, 0.2f, 1}, 36, 5, 0.8f, 0.8f},
    {"impact", "spark", {1, 0.95f, 0.6f, 1}, 8, 3, 0.35f, 0.3f},
    {"dronesimpact", "spark", {0.5f, 1, 0.6f, 1}, 10, 3, 0.4f, 0.35f},
    {"bomb", "flash", {1, 0.6f, 0.2f, 1}, 80, 9, 1.2f, 1.0f},
    {"freeze", "snowflake", {0.6f, 0.85f, 1, 1}, 20, 2, 0.6f, 1.0f},
    {"enforce", "glow", {1, 0.3f, 0.9f, 1}, 6, 0.6f, 1.4f, 0.8f},
};

GameObject* MakeEffect(Engine& e, GameObject* parent, const EffectLook& look) {
    GameObject* o = e.CreateObject(std::string("fx_") + look.name, parent);
    auto* fx = o->AddComponent<ui::ParticleEffect>();
    fx->sprite = Art(std::string("Fx\\Art\\") + look.art);
    fx->burst = look.burst;
    // Particles vary between a fraction of the table's value and the value itself. For "spawn"
    // that gives speeds of 1.2 to 3, sizes of 0.3 to 0.5 and lives of 0.36 to 0.6 seconds.
    fx->speed = {look.speed * 0.4f, look.speed};
    fx->startSize = {look.size * 0.6f, look.size};
    fx->lifetime = {look.life * 0.6f, look.life};
    fx->startColor = look.color;
    // Same colour with zero alpha, so particles fade out without changing hue.
    fx->endColor = {look.color.r, look.color.g, look.color.b, 0};
    fx->duration = look.life;
    fx->sortingOrder = 8;
    fx->blend = BlendMode::Additive;
    // The one lasting effect: it loops and has no stop action, so its owner must end it. At 12 a
    // second and lives of 0.48 to 0.8 seconds, the steady stream keeps some 6 to 10 particles
    // alive.
    if (std::string(look.name) == "enforce") {
        fx->loop = true;
        fx->ratePerSecond = 12;
        fx->stopAction = ui::StopAction::None;
    }
    return o;
}

// The free chest's flight: across the upper field from left to right with a gentle bob,
// then in again from the left, until it is taken.
class ChestFlight : public Component {
public:
    // In a 9:16 view the camera shows 5.4 units to each side, so a chest 2 units wide is wholly
    // out of sight at 6.5 and the jump back is not seen. One crossing of 13 units takes about 10.8
    // seconds.
    static constexpr float kEdge = 6.5f, kSpeed = 1.2f, kHeight = 4.5f;
    float x = -kEdge, phase = 0;
    void Update() override {
        // Looked up on each update because the factory adds FlyingChest after this component. A
        // pause freezes both the path and the bob; without a field the chest keeps flying.
        const FlyingChest* chest = GetComponent<FlyingChest>();
        const Gameplay* g = chest ? chest->Field() : nullptr;
        if (g && g->Paused()) return;
        const auto dt = static_cast<float>(engine().Time().deltaTime);
        phase += dt;
        x += dt * kSpeed;
        if (x > kEdge) x = -kEdge;
        // The height swings between 3.9 and 5.1, once in about 3.1 seconds.
        transform().SetPosition({x, kHeight + 0.6f * std::sin(phase * 2), 0});
    }
};

GameObject* MakeFreeChest(Engine& e, GameObject* parent) {
    GameObject* o = SpriteObject(e, parent, "FreeChest", "Chests\\Free", 2.0f, 7);
    o->AddComponent<CircleCollider2D>()->radius = 1.0f;
    o->AddComponent<ChestFlight>();
    o->AddComponent<FlyingChest>();
    return o;
}

GameObject* MakeAbilityButton(Engine& e, GameObject* parent) {
    GameObject* o = e.CreateUIObject("Ability", parent);
    o->transform().SetSizeDelta({150, 150});
    auto* ability = o->AddComponent<Ability>();
    // The layers are built from back to front: the background, the fill that rises from the
    // bottom, the radial sweep for the duration and the countdown text on top.
    ability->background = Picture(o, "", Color{0.35f, 0.35f, 0.45f, 1});
    GameObject* fill = UiNode(e, "Filled", o, {0.5f, 0.5f}, {0, 0}, {150, 150});
    ability->filled = Picture(fill, "");
    ability->filled->type = ui::ImageType::Filled;
    ability->filled->fillMethod = ui::FillMethod::Vertical;
    ability->filled->fillOrigin = ui::FillOrigin::Bottom;
    GameObject* dur = UiNode(e, "Duration", o, {0.5f, 0.5f}, {0, 0}, {150, 150});
    ability->duration = Picture(dur, "", Color{1, 1, 0.5f, 0.8f});
    ability->duration->type = ui::ImageType::Filled;
    ability->duration->fillMethod = ui::FillMethod::Radial360;
    ability->text = Label(e, o, "Countdown", {0.5f, 0.5f}, {0, 0}, {150, 60}, 36);
    auto* button = o->AddComponent<ui::Button>();
    Ref<Ability> target(ability);
    button->AddClickListener([target] { if (target) target->Click(); });
    return o;
}

}  // namespace

GameObject* LabelLayer() { return labelLayer.get(); }
void SetLabelLayer(GameObject* layer) { labelLayer = layer; }

// Lambdas made in the loops copy their level or name, since those variables are gone when a
// factory runs. Level 7, for instance, is registered under kShips plus "7" and builds "Ship7" from
// the art "Ships\\Art\\7".
void RegisterTemplates() {
    Assets& assets = GameAssets::Catalogue();
    for (int level = 1; level <= kMaxShipLevel; ++level)
        assets.RegisterTemplate(templates::kShips + std::to_string(level),
                                [level](Engine& e, GameObject* parent) { return MakeShip(e, parent, level); });
    for (int n = 1; n <= 4; ++n) {
        const std::string name = "enemy" + std::to_string(n);
        assets.RegisterTemplate(templates::kEnemies + name, [name](Engine& e, GameObject* p) { return MakeEnemy(e, p, name, 2.2f); });
    }
    for (int n = 1; n <= 3; ++n) {
        const std::string name = "boss" + std::to_string(n);
        assets.RegisterTemplate(templates::kEnemies + name, [name](Engine& e, GameObject* p) { return MakeEnemy(e, p, name, 4.5f); });
    }
    assets.RegisterTemplate(std::string(templates::kEnemies) + "dummy", [](Engine& e, GameObject* p) { return MakeEnemy(e, p, "dummy", 2.2f); });
    for (const char* weapon : kBulletWeapons)
        assets.RegisterTemplate(templates::kBullets + std::string(weapon),
                                [w = std::string(weapon)](Engine& e, GameObject* p) { return MakeBullet(e, p, w); });
    // Capturing by reference is fine here because the table has static storage and outlives the
    // catalogue's use of it; a local table would leave the factories with dangling references.
    for (const EffectLook& look : kEffects)
        assets.RegisterTemplate(templates::kEffects + std::string(look.name), [&look](Engine& e, GameObject* p) { return MakeEffect(e, p, look); });
    assets.RegisterTemplate(templates::kDamageLabel, MakeDamageLabel);
    assets.RegisterTemplate(templates::kAbilityButton, MakeAbilityButton);
    assets.RegisterTemplate(kFreeChestTemplate, MakeFreeChest);
}

}  // namespace nf::sapce
