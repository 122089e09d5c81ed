// The views that follow the world: the boss marks under the road map, the strip of the world
// map, and the level-up and new-planet splashes.
#include "scenes/sapce/SapceWorldViews.h"

#include "framework/BackAction.h"
#include "framework/FitImage.h"
#include "framework/ImageBlock.h"
#include "framework/LocalizedText.h"
#include "gameplay/BossMarks.h"
#include "gameplay/Gameplay.h"
#include "gameplay/MapContainer.h"
#include "gameplay/MapSegment.h"
#include "gameplay/NewLevelSplash.h"
#include "gameplay/NewPlanetSplash.h"
#include "gameplay/SpaceMap.h"
#include "gameplay/WorldThumb.h"
#include "platform/ui/Button.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/Panels.h"
#include "platform/ui/RectMask.h"
#include "scenes/sapce/SapceParts.h"

namespace nf::sapce {
using namespace engine;

namespace {

// The strip height bounds what sits in it: 72 leaves 4 units above and below a 64-unit planet and
// 8 around a 56-unit thumb. Raising either size past 72 would push it into the strip's mask.
constexpr float kThumb = 56;
constexpr float kMapPlanet = 64;
constexpr float kStripHeight = 72;

// Returns the layout group so that a caller can adjust it further, as the boss marks do with
// forced expansion. Pass controlWidth as true where the row should size its children, and false
// where they must keep the width they were created with, as the world thumbs do.
ui::HorizontalLayoutGroup* Row(GameObject* node, float spacing, ui::ChildAlignment alignment, bool controlWidth) {
    auto* row = node->AddComponent<ui::HorizontalLayoutGroup>();
    row->spacing = spacing;
    row->childAlignment = alignment;
    row->childControlWidth = controlWidth;
    return row;
}

// A picture that lets the pointer through.
ui::Image* Decor(GameObject* node, const std::string& art, Color tint = Color::White()) {
    ui::Image* image = Picture(node, art, tint);
    image->raycastTarget = false;
    return image;
}

// The label gets no text here: LocalizedText is given the key and supplies the wording. The label
// is returned so that callers can set weight or colour.
ui::RichText* Caption(Engine& e, GameObject* parent, const std::string& key, Vec2 position, Vec2 size, float font) {
    ui::RichText* label = Label(e, parent, "Caption", {0.5f, 0.5f}, position, size, font);
    label->gameObject().AddComponent<LocalizedText>(key);
    return label;
}

// A full-screen popup whose whole area is its tap target, and whose back action is the same tap.
template <class View>
View* SplashPopup(Engine& e, GameObject* root, const char* name, Color shade) {
    // The shade is made with Picture rather than Decor, so it stays a pointer target and gives the
    // full-screen button an area to be hit. Both listeners hold a Ref and test it when they run,
    // so a tap or back action that arrives after the view is gone does nothing.
    GameObject* node = e.CreateUIObject(name, root);
    node->transform().Stretch();
    auto* view = node->AddComponent<View>();
    Picture(node, "", shade);
    Ref<View> target(view);
    node->AddComponent<ui::Button>()->AddClickListener([target] { if (target) target->Click(); });
    node->AddComponent<BackAction>([target] { if (target) target->Click(); });
    return view;
}

// Hidden first: the panels take an element that is active when registered as open.
void Register(GameObject& popup) {
    popup.SetActive(false);
    ui::Panels::Instance().RegisterPopup(&popup);
}

// The closure keeps the two raw pointers, not copies of the text, so name and art must outlive the
// template. String literals, as passed below, meet that rule.
Template MarkTemplate(const char* name, const char* art) {
    return [name, art](Engine& e, GameObject* parent) {
        GameObject* mark = UiNode(e, name, parent, {0.5f, 0.5f}, {0, 0}, {30, 30});
        Decor(mark, art);
        return mark;
    };
}

// One mark per world of the planet, each under its share of the road map.
void BuildBossMarks(Engine& e, GameObject* worldMeter) {
    GameObject* row = UiNode(e, "BossMarks", worldMeter, {0.5f, 0.5f}, {0, -34}, {560, 30});
    // Forced expansion with zero spacing splits the 560 units evenly, so five marks would get 112
    // units each. Adding spacing here would shift the marks away from their shares of the meter.
    Row(row, 0, ui::ChildAlignment::MiddleCenter, true)->childForceExpandWidth = true;
    auto* marks = row->AddComponent<BossMarks>();
    marks->doneMark = MarkTemplate("DoneMark", "UI\\done_mark");
    marks->bossMark = MarkTemplate("BossMark", "UI\\boss_mark");
}

GameObject* MakeWorldThumb(Engine& e, GameObject* parent) {
    GameObject* node = UiNode(e, "WorldThumb", parent, {0.5f, 0.5f}, {0, 0}, {kThumb, kThumb});
    auto* thumb = node->AddComponent<WorldThumb>();
    thumb->bg = Decor(UiNode(e, "Bg", node, {0.5f, 0.5f}, {0, 0}, {kThumb, kThumb}), "UI\\cell");
    // The label is 16 units wider than the cell, 72 against 56, which leaves a wide number 8 extra
    // units on either side.
    thumb->text = Label(e, node, "Number", {0.5f, 0.5f}, {0, 0}, {kThumb + 16, kThumb}, 26);
    thumb->text->bold = true;
    return node;
}

GameObject* MakeMapSegment(Engine& e, GameObject* parent) {
    // The width starts at 0 because the map's row controls the width of its segments, and this
    // node's own row does the same for the planet and the worlds. The thumbs are the exception and
    // keep their 56 units. Ten of them with gaps of 4 take 10 * 56 + 9 * 4 = 596 units, already
    // more than the 480-unit strip.
    GameObject* node = UiNode(e, "MapSegment", parent, {0.5f, 0.5f}, {0, 0}, {0, kStripHeight});
    Row(node, 8, ui::ChildAlignment::MiddleLeft, true);
    auto* segment = node->AddComponent<MapSegment>();
    GameObject* planet = UiNode(e, "Planet", node, {0.5f, 0.5f}, {0, 0}, {kMapPlanet, kMapPlanet});
    Decor(planet, "Planets\\planet1_h");
    segment->planet = planet->AddComponent<FitImage>();
    segment->planet->bounds = {kMapPlanet, kMapPlanet};
    GameObject* worlds = UiNode(e, "Worlds", node, {0.5f, 0.5f}, {0, 0}, {0, kThumb});
    Row(worlds, 4, ui::ChildAlignment::MiddleLeft, false);
    segment->worlds = worlds;
    // The segment receives a factory rather than finished thumbs, so the number of worlds is not
    // fixed while the scene is built.
    segment->worldThumbTemplate = MakeWorldThumb;
    return node;
}

// A masked strip under the boss meter; the map slides in it to keep the current world centred.
void BuildMap(Engine& e, GameObject* root) {
    GameObject* strip = UiNode(e, "MapContainer", root, {0.5f, 1}, {0, -340}, {480, kStripHeight});
    Decor(strip, "", Color{0.04f, 0.07f, 0.18f, 0.65f});
    strip->AddComponent<ui::RectMask>();
    GameObject* map = UiNode(e, "SpaceMap", strip, {0, 0.5f}, {0, 0}, {0, kStripHeight});
    // With the pivot on the left edge, the map grows to the right as segments are added, and its x
    // position is the place of its first segment's edge. A centred pivot would move that edge
    // whenever the width changed.
    map->transform().SetPivot({0, 0.5f});
    Row(map, 24, ui::ChildAlignment::MiddleLeft, true);
    auto* spaceMap = map->AddComponent<SpaceMap>();
    spaceMap->segmentTemplate = MakeMapSegment;
    auto* container = strip->AddComponent<MapContainer>();
    container->spaceMap = spaceMap;
    // A zero-size node at the middle of the strip, used as a reference point. It belongs to the
    // strip and not to the map, so it stays put while the map slides.
    container->focus = UiNode(e, "Focus", strip, {0.5f, 0.5f}, {0, 0}, {0, 0});
}

void BuildLevelSplash(Engine& e, GameObject* root) {
    auto* splash = SplashPopup<NewLevelSplash>(e, root, NewLevelSplash::kPopupName, Color{0, 0, 0.05f, 0.78f});
    GameObject* node = &splash->gameObject();
    Caption(e, node, "ui.levelUp", {0, 600}, {1000, 220}, 100)->bold = true;
    // The rays are created before the star so that they lie behind it. Both are centred at (0,
    // 200) and should be moved together.
    Decor(UiNode(e, "Rays", node, {0.5f, 0.5f}, {0, 200}, {780, 780}), "UI\\rays", Color{1, 0.85f, 0.4f, 0.8f});
    GameObject* star = UiNode(e, "Star", node, {0.5f, 0.5f}, {0, 200}, {380, 380});
    Decor(star, "UI\\star");
    splash->levelText = Label(e, star, "Level", {0.5f, 0.5f}, {0, -10}, {300, 150}, 120);
    splash->levelText->bold = true;
    splash->levelText->color = Color::Bytes(60, 36, 6);
    // Panel, caption and icon hang under this one node, which is handed over as unlockedBlock, so
    // switching it off hides all three at once.
    GameObject* block = UiNode(e, "Unlocked", node, {0.5f, 0.5f}, {0, -330}, {760, 330});
    Decor(block, "UI\\panel")->preserveAspect = false;
    Caption(e, block, "ui.weaponUnlocked", {0, 105}, {700, 80}, 50);
    splash->icon = Decor(UiNode(e, "Icon", block, {0.5f, 0.5f}, {0, -40}, {180, 180}), "Entity\\None");
    splash->unlockedBlock = block;
    Caption(e, node, "ui.tapToContinue", {0, -680}, {900, 70}, 44)->color = Color{0.8f, 0.86f, 1, 0.9f};
    Register(*node);
}

void BuildPlanetSplash(Engine& e, GameObject* root) {
    auto* splash = SplashPopup<NewPlanetSplash>(e, root, NewPlanetSplash::kPopupName, Color{0, 0, 0.05f, 0.88f});
    GameObject* node = &splash->gameObject();
    Caption(e, node, "ui.newPlanet", {0, 620}, {1000, 200}, 84)->bold = true;
    GameObject* glow = UiNode(e, "Glow", node, {0.5f, 0.5f}, {0, 120}, {1000, 1000});
    // The glow starts fully transparent and stays unseen until its colour is changed through the
    // reference stored here.
    splash->glow = Decor(glow, "Fx\\Art\\glow", Color::Clear());
    GameObject* rays = UiNode(e, "Rays", node, {0.5f, 0.5f}, {0, 120}, {1000, 1000});
    Decor(rays, "UI\\rays", Color{0.7f, 0.85f, 1, 0.8f});
    splash->rays = rays;
    GameObject* planet = UiNode(e, "Planet", node, {0.5f, 0.5f}, {0, 120}, {560, 560});
    Decor(planet, "Planets\\planet_1");
    splash->planet = planet->AddComponent<FitImage>();
    splash->planet->bounds = {560, 560};
    GameObject* buttons = UiNode(e, "Buttons", node, {0.5f, 0.5f}, {0, -560}, {560, 160});
    GameObject* go = UiNode(e, "Continue", buttons, {0.5f, 0.5f}, {0, 0}, {520, 150});
    // This image is a Picture and so takes the pointer itself, which is why the button needs its
    // own listener. It calls the same Click as a tap elsewhere on the popup.
    Picture(go, "UI\\button_green")->preserveAspect = false;
    Ref<NewPlanetSplash> target(splash);
    go->AddComponent<ui::Button>()->AddClickListener([target] { if (target) target->Click(); });
    Caption(e, go, "ui.continue", {0, 4}, {500, 120}, 60)->bold = true;
    splash->buttons = buttons->AddComponent<ImageBlock>();
    Register(*node);
}

}  // namespace

void BuildWorldViews(Engine& e, GameObject* root, Gameplay& g) {
    // A missing world meter costs just the boss marks; the map and both splashes are still built.
    // The meter must therefore exist before this call if the marks are wanted. The splashes come
    // after the map so that they cover it.
    if (g.World().worldMeter) BuildBossMarks(e, g.World().worldMeter.get());
    BuildMap(e, root);
    BuildLevelSplash(e, root);
    BuildPlanetSplash(e, root);
}

}  // namespace nf::sapce
