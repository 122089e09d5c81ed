// The banners and overlays above the HUD: all hidden until the game shows them.
#include "framework/LocalizedText.h"
#include "gameplay/Gameplay.h"
#include "gameplay/SpeechBubble.h"
#include "gameplay/TitlePopup.h"
#include "platform/ui/Button.h"
#include "platform/ui/Panels.h"
#include "platform/ui/ParticleEffect.h"
#include "scenes/sapce/SapceParts.h"

namespace nf::sapce {
using namespace engine;

namespace {

GameObject* BossAttackSplash(Engine& e, GameObject* root) {
    GameObject* banner = UiNode(e, "BossAttackSplash", root, {0.5f, 0.5f}, {0, 300}, {900, 220});
    Picture(banner, "UI\\panel", Color{1, 0.35f, 0.3f, 0.9f})->preserveAspect = false;
    ui::RichText* text = Label(e, banner, "Text", {0.5f, 0.5f}, {0, 0}, {860, 180}, 80);
    text->bold = true;
    text->gameObject().AddComponent<LocalizedText>("ui.bossAttack");
    return banner;
}

// The mentor's speech bubble, a side menu that a tap closes when it waits for nothing else.
void SpeechBubbleMenu(Engine& e, GameObject* root) {
    // Between the fleet and the enemies, so neither the ships nor the constructor are covered.
    GameObject* bubble = UiNode(e, SpeechBubble::kMenuName, root, {0.5f, 0}, {0, 1010}, {900, 260});
    Picture(bubble, "UI\\panel", Color{1, 1, 1, 0.95f})->preserveAspect = false;
    auto* speech = bubble->AddComponent<SpeechBubble>();
    speech->avatar = Picture(UiNode(e, "Avatar", bubble, {0, 0.5f}, {120, 0}, {200, 200}), "avatars\\mentor");
    speech->text = Label(e, bubble, "Text", {0.5f, 0.5f}, {105, 0}, {600, 210}, 36);
    speech->text->color = Color::Bytes(235, 242, 255);
    auto* tap = bubble->AddComponent<ui::Button>();
    Ref<SpeechBubble> target(speech);
    tap->AddClickListener([target] { if (target) target->Close(); });
    bubble->SetActive(false);  // before registering: the panels take an active element as open
    ui::Panels::Instance().RegisterSideMenu(bubble);
}

GameObject* NewShipSplash(Engine& e, GameObject* root, Gameplay& g) {
    GameObject* banner = UiNode(e, "NewShipSplash", root, {0.5f, 0.5f}, {0, 200}, {600, 600});
    Picture(banner, "UI\\rays", Color{1, 0.9f, 0.5f, 0.9f});
    g.mergedShip = Picture(UiNode(e, "Ship", banner, {0.5f, 0.5f}, {0, 0}, {360, 360}), "Thumbs\\a2");
    return banner;
}

// Its TitlePopup fills the two labels with the chapter when the title is shown.
GameObject* TitleSplash(Engine& e, GameObject* root) {
    GameObject* banner = UiNode(e, "TitleSplash", root, {0.5f, 0.5f}, {0, 350}, {900, 300});
    Picture(banner, "UI\\rays", Color{0.6f, 0.8f, 1, 0.6f})->preserveAspect = false;
    auto* title = banner->AddComponent<TitlePopup>();
    title->title = Label(e, banner, "Title", {0.5f, 0.5f}, {0, 50}, {860, 110}, 90);
    title->title->bold = true;
    title->subtitle = Label(e, banner, "Subtitle", {0.5f, 0.5f}, {0, -60}, {860, 80}, 48);
    return banner;
}

// Full screen and clear; the warp and prestige sequences fade it in and make it catch input.
GameObject* Curtain(Engine& e, GameObject* root, Gameplay& g) {
    GameObject* node = UiNode(e, "Curtain", root, {0.5f, 0.5f}, {0, 0}, {0, 0});
    node->transform().SetAnchorMin({0, 0});
    node->transform().SetAnchorMax({1, 1});
    g.World().curtain = Picture(node, "UI\\curtain", Color{1, 1, 1, 0});
    g.World().curtain->preserveAspect = false;
    g.World().curtain->raycastTarget = false;
    return node;
}

GameObject* PrestigeEffect(Engine& e, GameObject* root, Gameplay& g) {
    GameObject* node = UiNode(e, "PrestigeEffect", root, {0.5f, 0.5f}, {0, 0}, {10, 10});
    auto* fx = node->AddComponent<ui::ParticleEffect>();
    fx->sprite = Art("Fx\\Art\\spark");
    fx->burst = 120;
    fx->speed = {300, 1100};
    fx->startSize = {30, 70};
    fx->lifetime = {0.8f, 1.6f};
    fx->startColor = Color{0.8f, 0.9f, 1, 1};
    fx->duration = 1.6f;
    fx->blend = BlendMode::Additive;
    g.World().prestigeEffect = fx;
    return node;
}

}  // namespace

void BuildBanners(Engine& e, GameObject* root, Gameplay& g) {
    SpeechBubbleMenu(e, root);
    g.newShipSplash = NewShipSplash(e, root, g);
    g.World().bossAttackSplash = BossAttackSplash(e, root);
    g.World().titleSplash = TitleSplash(e, root);
    GameObject* hidden[] = {g.newShipSplash.get(), g.World().bossAttackSplash.get(), g.World().titleSplash.get(),
                            Curtain(e, root, g), PrestigeEffect(e, root, g)};
    for (GameObject* o : hidden) o->SetActive(false);
}

}  // namespace nf::sapce
