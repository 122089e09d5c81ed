/*
 * Builds the playable scene object by object: first the world with its camera and planet, then one
 * canvas with the field bounds, the HUD, the menu and the popups. A single Gameplay component is
 * created before the rest, and the builders store the widgets it drives in its World, Hud, Field
 * and Constructor groups. Control comes back the other way through button listeners, which hold a
 * Ref to their target and do nothing once it is gone. The order of the build calls matters,
 * because later canvas nodes show over earlier ones and some builders read what an earlier one
 * stored.
 */
#include "scenes/sapce/SapceScene.h"

#include <functional>
#include <memory>
#include <string>

#include "framework/GameAssets.h"
#include "framework/LocalizedText.h"
#include "framework/TapHint.h"
#include "gameplay/Ability.h"
#include "gameplay/Bonuses.h"
#include "gameplay/Gameplay.h"
#include "gameplay/TemplatePaths.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Panels.h"
#include "platform/ui/Slider.h"
#include "profile/AttentionPaths.h"
#include "scenes/sapce/SapcePopupParts.h"
#include "scenes/sapce/SapceParts.h"
#include "scenes/sapce/SapcePopups.h"
#include "scenes/sapce/SapceWorldViews.h"
#include "screens/LockableButton.h"

namespace nf::sapce {
using namespace engine;

namespace {

constexpr float kCameraSize = 9.6f;  // 19.2 units tall: the field in portrait

// The catalogue is searched when the returned function runs, not when it is made, so the template
// has to be registered by the first use. The lambda keeps the bare pointer, so pass a path that
// lives as long as the program, such as the constants used here.
Template CatalogueTemplate(const char* path) {
    return [path](Engine& e, GameObject* parent) { return GameAssets::Catalogue().Instantiate(e, path, parent); };
}

void BuildWorld(Engine& e, Gameplay& gameplay) {
    GameObject* cam = e.CreateObject("Main Camera");
    auto* camera = cam->AddComponent<Camera>();
    camera->orthographicSize = kCameraSize;
    camera->backgroundColor = Color::Bytes(6, 8, 24);
    BuildBackdrop(e);
    GameObject* planet = e.CreateObject("Planet");
    planet->transform().SetLocalPosition({0, 2.5f, 0});
    auto* planetRenderer = planet->AddComponent<SpriteRenderer>(Art("Planets\\planet_1"));
    planetRenderer->size = Vec2{8, 8};
    // Far below the orders of the moving sprites, which run from 4 for enemies to 8 for effects,
    // so the planet stays behind them. At 8 units around y 2.5 it covers -1.5 to 6.5 of a view
    // that runs from -9.6 to 9.6.
    planetRenderer->sortingOrder = -10;
    planetRenderer->color = {1, 1, 1, 0.85f};
    gameplay.World().planetRenderer = planetRenderer;
}

// Returns the inner image, not the node, because the caller shows progress by setting its
// fillAmount from 0 to 1. The Filled type cuts the picture off at that share instead of squeezing
// it, and the bar starts empty.
ui::Image* Bar(Engine& e, GameObject* parent, const std::string& name, Vec2 anchor, Vec2 position, Vec2 size,
               const std::string& fill, Color tint) {
    GameObject* node = UiNode(e, name, parent, anchor, position, size);
    Picture(node, "UI\\bar_bg")->preserveAspect = false;
    GameObject* inner = UiNode(e, "Fill", node, {0.5f, 0.5f}, {0, 0}, size);
    ui::Image* image = Picture(inner, fill, tint);
    image->preserveAspect = false;
    image->type = ui::ImageType::Filled;
    image->fillAmount = 0;
    return image;
}

// The road map: the current planet, the progress through its worlds, the next planet.
void BuildWorldMeter(Engine& e, GameObject* root, Gameplay& g) {
    GameObject* meter = UiNode(e, "WorldMeter", root, {0.5f, 1}, {0, -175}, {780, 100});
    g.World().worldMeter = meter;
    g.World().roadmapSlider = SliderBar(e, meter, "RoadMap", {0.5f, 0.5f}, {0, 0}, {560, 26}, Color::Bytes(120, 200, 255));
    // The planets stand clear of the bar: it reaches 280 to either side of the centre, while a
    // planet 90 wide at 340 begins at 295.
    GameObject* p1 = UiNode(e, "Planet1", meter, {0.5f, 0.5f}, {-340, 0}, {90, 90});
    g.World().planet1 = Picture(p1, "Planets\\planet_1");
    GameObject* p2 = UiNode(e, "Planet2", meter, {0.5f, 0.5f}, {340, 0}, {90, 90});
    g.World().planet2 = Picture(p2, "Planets\\planet_2");
    g.World().planet1text = Label(e, p1, "Number", {0.5f, 0}, {0, -20}, {90, 40}, 32);
    g.World().planet2text = Label(e, p2, "Number", {0.5f, 0}, {0, -20}, {90, 40}, 32);
}

void BuildResourceColumn(Engine& e, GameObject* root, Gameplay& g) {
    g.Hud().resourceText = Label(e, root, "Resources", {0, 1}, {170, -330}, {300, 230}, 34);
    g.Hud().resourceText->horizontalAlign = ui::HorizontalAlign::Left;
    // The legend's button is added to this text's own object later, so the text has to receive
    // pointer hits or taps on the column would be lost.
    g.Hud().resourceText->raycastTarget = true;
}

// The resource column names its rows when tapped: bare icons alone say little to a new player.
// The names are built after the rest of the HUD so that they show over it.
void BuildResourceLegend(Engine& e, GameObject* root, Gameplay& g) {
    // Needs BuildResourceColumn to have run, since the column is reached through the stored
    // resourceText. The button and the TapHint go on the column, while the panel they toggle hangs
    // from the root.
    GameObject* column = &g.Hud().resourceText->gameObject();
    // The column, 300 wide around 170, ends at 320; this panel, 320 wide around 490, starts at
    // 330, so it opens beside the rows it names and does not hide them.
    GameObject* legend = UiNode(e, "ResourceLegend", root, {0, 1}, {490, -330}, {320, 250});
    Picture(legend, "UI\\panel")->preserveAspect = false;
    ui::RichText* names = Label(e, legend, "Names", {0.5f, 0.5f}, {0, 0}, {290, 230}, 34);
    names->horizontalAlign = ui::HorizontalAlign::Left;
    names->gameObject().AddComponent<LocalizedText>("ui.resourceLegend");
    auto* hint = column->AddComponent<TapHint>();
    hint->hint = legend;
    legend->SetActive(false);
    Ref<TapHint> target(hint);
    column->AddComponent<ui::Button>()->AddClickListener([target] { if (target) target->Toggle(); });
}

// The fleet's damage per second, under its caption so it is not taken for income.
void BuildForce(Engine& e, GameObject* root, Gameplay& g) {
    const Color damage = Color::Bytes(255, 160, 120);
    ui::RichText* caption = Label(e, root, "ForceCaption", {1, 1}, {-150, -262}, {280, 34}, 24);
    caption->color = damage;
    caption->gameObject().AddComponent<LocalizedText>("ui.fleetDamage");
    g.Hud().forceText = Label(e, root, "Force", {1, 1}, {-150, -300}, {260, 50}, 38);
    g.Hud().forceText->color = damage;
}

void BuildTopHud(Engine& e, GameObject* root, Gameplay& g) {
    // The width of 0 is an offset from the anchors. Once these are moved to the left and right
    // edges below, it means exactly the parent's width; the vertical anchors are kept, so the
    // shade still hangs from the top. Built first, it lies behind the texts and bars.
    GameObject* shade = UiNode(e, "HudShade", root, {0.5f, 1}, {0, -210}, {0, 420});
    Transform& shadeAt = shade->transform();
    shadeAt.SetAnchors({0, shadeAt.anchorMin().y}, {1, shadeAt.anchorMax().y});  // across the whole width
    Picture(shade, "UI\\hud_shade")->preserveAspect = false;
    // The shade is decoration across the full width; as a raycast target it would take presses
    // meant for what lies beneath it.
    shade->GetComponent<ui::Image>()->raycastTarget = false;
    g.Hud().levelText = Label(e, root, "Level", {0.5f, 1}, {0, -60}, {600, 70}, 48);
    g.Hud().levelText->bold = true;
    g.Hud().expFilled = Bar(e, root, "Experience", {0.5f, 1}, {0, -115}, {600, 30}, "UI\\bar_fill", Color::White());
    BuildWorldMeter(e, root, g);
    BuildResourceColumn(e, root, g);
    BuildForce(e, root, g);
    // As wide as the world strip under it, so it stays clear of the planets' numbers beside it.
    GameObject* bossMeter = UiNode(e, "BossMeter", root, {0.5f, 1}, {0, -260}, {500, 70});
    // The meter spans 250 to either side of the centre. The planets' numbers, 90 wide around 340,
    // begin at 295, so the two can share the same height without touching.
    g.World().bossMeter = bossMeter;
    g.World().bossSlider = SliderBar(e, bossMeter, "BossHealth", {0.5f, 0.5f}, {0, 14}, {480, 28}, Color::Bytes(230, 60, 70));
    ui::Image* timeFill = nullptr;
    g.World().bossTimeSlider = SliderBar(e, bossMeter, "BossTime", {0.5f, 0.5f}, {0, -20}, {480, 18}, Color::White(), &timeFill);
    g.World().bossTimeSliderFill = timeFill;
    bossMeter->SetActive(false);
}

void BuildConstructor(Engine& e, GameObject* root, Gameplay& g) {
    GameObject* point = UiNode(e, "ConstructorPoint", root, {0.5f, 0}, {0, 190}, {200, 200});
    Picture(point, "UI\\frame_ship");
    g.Constructor().constructorPoint = point;
    GameObject* thumb = UiNode(e, "Construction", point, {0.5f, 0.5f}, {0, 8}, {140, 140});
    g.Constructor().constuctionImage = Picture(thumb, "Thumbs\\a1");
    // As large as the frame and built after the thumbnail, so the ring of progress sweeps over
    // both. With fillAmount at 0 nothing of it shows until gameplay raises the value.
    GameObject* fill = UiNode(e, "Filled", point, {0.5f, 0.5f}, {0, 0}, {200, 200});
    g.Constructor().filled = Picture(fill, "UI\\frame_boost", Color{0.4f, 1, 0.6f, 0.9f});
    g.Constructor().filled->type = ui::ImageType::Filled;
    g.Constructor().filled->fillMethod = ui::FillMethod::Radial360;
    g.Constructor().filled->fillAmount = 0;
    g.Constructor().counterText = Label(e, point, "Counter", {0.5f, 0}, {0, 24}, {200, 50}, 36);
    g.Constructor().counterText->bold = true;
    // The lock and the upgrade mark start hidden and are handed over as whole objects, so gameplay
    // shows or hides each with one SetActive call.
    GameObject* lock = UiNode(e, "Locked", point, {0.5f, 0.5f}, {0, 0}, {90, 90});
    Picture(lock, "UI\\lock");
    lock->SetActive(false);
    g.Constructor().locked = lock;
    GameObject* mark = UiNode(e, "UpgradeMark", point, {1, 1}, {-20, -20}, {64, 64});
    Picture(mark, "UI\\icon_upgrade");
    mark->SetActive(false);
    g.Constructor().upgradeMark = mark;
    auto* button = point->AddComponent<ui::Button>();
    Ref<Gameplay> target(&g);
    button->AddClickListener([target] { if (target) target->OpenConstructor(); });
    point->SetActive(false);  // shown by the start of play
}

// Positions count from the parent's lower left corner to the button's centre. The action receives
// the Gameplay as an argument, so callers can pass lambdas that capture nothing, and the liveness
// check is kept in this one place.
GameObject* HudButton(Engine& e, GameObject* parent, const std::string& name, Vec2 position, const std::string& icon,
                      std::function<void(Gameplay&)> action, Gameplay& g) {
    GameObject* node = UiNode(e, name, parent, {0, 0}, position, {150, 150});
    Picture(node, "UI\\frame_boost");
    Picture(UiNode(e, "Icon", node, {0.5f, 0.5f}, {0, 0}, {96, 96}), icon);
    auto* button = node->AddComponent<ui::Button>();
    Ref<Gameplay> target(&g);
    button->AddClickListener([target, action] { if (target) action(*target); });
    return node;
}

// A HUD button of a feature that opens at a player level: until then it shows a lock and a
// press says from which level on.
GameObject* LockedHudButton(Engine& e, GameObject* parent, const std::string& name, Vec2 position,
                            const std::string& icon, EntityId feature, std::function<void(Gameplay&)> action,
                            Gameplay& g) {
    // The click listener is needed before the LockableButton exists, because that component goes
    // on the node HudButton returns. The shared cell bridges the gap: the listener captures it
    // empty, and it is filled once the view is ready. A press before that does nothing.
    auto lockable = std::make_shared<Ref<LockableButton>>();
    GameObject* node = HudButton(e, parent, name, position, icon, [lockable](Gameplay&) {
        if (*lockable) (*lockable)->Click();
    }, g);
    auto* view = node->AddComponent<LockableButton>();
    view->lockedEntity = feature;
    // Found by the child name that HudButton gives its icon; renaming it there would leave this
    // lookup without a result.
    view->originalIcon = node->FindChild("Icon");
    GameObject* lock = UiNode(e, "Lock", node, {0.5f, 0.5f}, {0, 0}, {90, 90});
    Picture(lock, "UI\\lock");
    lock->SetActive(false);
    view->lockedIcon = lock;
    Ref<Gameplay> target(&g);
    // The real action hangs on this event rather than on the press itself, so a press goes through
    // LockableButton::Click first and opens the feature from here.
    view->onAvailable.AddListener([target, action] { if (target) action(*target); });
    *lockable = view;
    return node;
}

void BuildGameMenu(Engine& e, GameObject* root, Gameplay& g) {
    GameObject* menu = e.CreateUIObject(screen::kGameMenu, root);
    menu->transform().Stretch();
    GameObject* weapons =
        HudButton(e, menu, "Weapons", {110, 190}, "Entity\\LightGun", [](Gameplay& x) { x.OpenWeapons(); }, g);
    AttentionBadge(e, weapons, attention::kWeapon);
    GameObject* team =
        HudButton(e, menu, "Earnings", {270, 190}, "Entity\\Engineering", [](Gameplay& x) { x.OpenEarnings(); }, g);
    AttentionBadge(e, team, attention::kSkill);
    GameObject* shop = LockedHudButton(e, menu, "Shop", {810, 190}, "Entity\\Gem", EntityId::Starport,
                                       [](Gameplay& x) { x.OpenShop(); }, g);
    AttentionBadge(e, shop, attention::kStarport);
    HudButton(e, menu, "Center", {970, 190}, "Entity\\Merge", [](Gameplay& x) { x.OpenCenter(); }, g);
    // The bonus buttons come and go with the world and the boss; the chest one shows its timer.
    auto* bonuses = menu->AddComponent<Bonuses>();
    // Bonuses sits on the menu object, so it is switched on and off with it, and it gets the
    // Gameplay here before its buttons are attached.
    bonuses->JoinField(g);
    // The right-hand column climbs in steps of 160 from 1000 to 1480; with buttons 150 high that
    // leaves 10 units between neighbours.
    bonuses->boss = HudButton(e, menu, "CallBoss", {990, 1000}, "Entity\\Boss", [](Gameplay& x) { x.CallBoss(); }, g);
    GameObject* prestige =
        HudButton(e, menu, "CallPrestige", {990, 1160}, "Entity\\Prestige", [](Gameplay& x) { x.CallPrestige(); }, g);
    bonuses->prestige = prestige;
    const Color progress = Color::Bytes(190, 130, 255);
    bonuses->prestigeSlider = SliderBar(e, prestige, "Progress", {0.5f, 0}, {0, 18}, {120, 14}, progress);
    // The chest button ignores the Gameplay it is given and calls the Bonuses component, which is
    // why that component is created before the button and held through its own Ref.
    Ref<Bonuses> owner(bonuses);
    GameObject* chest = HudButton(e, menu, "OpenFreeChestPopup", {990, 1320}, "Entity\\FreeChest",
                                  [owner](Gameplay&) { if (owner) owner->ClickChest(); }, g);
    bonuses->freeChest = chest;
    bonuses->chestTime = Label(e, chest, "Time", {0.5f, 0}, {0, 20}, {150, 36}, 28);
    HudButton(e, menu, "MoneyBoost", {110, 1330}, "UI\\icon_boost", [](Gameplay& x) { x.OpenBoost(); }, g);
    BuildShorts(e, menu);
    HudButton(e, menu, "CallLeaderboard", {990, 1480}, "Entity\\PlayerLevel", [](Gameplay& x) { x.CallLeaderboard(); }, g);
    GameObject* abilities = UiNode(e, "Abilities", menu, {0, 0.5f}, {90, -120}, {150, 700});
    auto* list = abilities->AddComponent<AbilityList>();
    list->JoinField(g);
    // The list receives a way to make buttons, not the buttons themselves; this builder leaves the
    // node without children.
    list->abilityTemplate = CatalogueTemplate(templates::kAbilityButton);
    menu->SetActive(false);  // shown by the start of play, not taken as open before that
    ui::Panels::Instance().RegisterMenu(menu);
}

void BuildUi(Engine& e, Gameplay& g) {
    GameObject* root = e.CreateUIObject("Canvas");
    g.Field().canvas = root->AddComponent<ui::Canvas>();
    GameObject* player = e.CreateUIObject("PlayerBounds", root);
    // The anchors are shares of the canvas and the size offset is zero, so the rectangle scales
    // with the screen. Players get 17% to 47% of the height and enemies 58% to 80%; the 11%
    // between them is about 2.1 of the camera's 19.2 units.
    player->transform().SetAnchorMin({0.08f, 0.17f});
    player->transform().SetAnchorMax({0.92f, 0.47f});
    player->transform().SetSizeDelta({0, 0});
    g.Field().playerBounds = player;
    GameObject* enemy = e.CreateUIObject("EnemyBounds", root);
    enemy->transform().SetAnchorMin({0.1f, 0.58f});
    enemy->transform().SetAnchorMax({0.9f, 0.8f});
    enemy->transform().SetSizeDelta({0, 0});
    g.Field().enemyBounds = enemy;
    GameObject* labels = e.CreateUIObject("Labels", root);
    labels->transform().Stretch();
    // Has to be set before ships or damage labels are instantiated, since their factories put the
    // texts on this layer and leave them out when there is none. Made before the HUD, the layer
    // also stays underneath it.
    SetLabelLayer(labels);
    BuildTopHud(e, root, g);
    BuildConstructor(e, root, g);
    BuildGameMenu(e, root, g);
    BuildWorldViews(e, root, g);
    // Comes after the HUD, whose resourceText it needs, and before the banners and popups, which
    // should show over it.
    BuildResourceLegend(e, root, g);
    BuildBanners(e, root, g);
    BuildPopups(e, root, g);
}

}  // namespace

void BuildScene(Engine& engine) {
    // Also called by RegisterScene; repeating it here lets the scene be built directly, without
    // that call having been made.
    RegisterTemplates();
    InstallHudIcons();
    // Created first because the builders below write into this component. The two templates it
    // gets are lookups that run on use, so no label or chest is made at this point.
    GameObject* field = engine.CreateObject("Gameplay");
    auto* gameplay = field->AddComponent<Gameplay>();
    gameplay->GetCombat().SetLabelTemplate(CatalogueTemplate(templates::kDamageLabel));
    gameplay->freeChestTemplate = CatalogueTemplate(kFreeChestTemplate);
    BuildWorld(engine, *gameplay);
    BuildUi(engine, *gameplay);
}

void RegisterScene(Engine& engine) {
    RegisterTemplates();
    engine.RegisterScene(kSceneName, BuildScene);
}

}  // namespace nf::sapce
