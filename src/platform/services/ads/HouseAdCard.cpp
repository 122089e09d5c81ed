/*
 * Draws a full-screen advertisement card, counts it down in game time and reports back through the
 * two callbacks of its setup. Show creates the canvas and stores the setup, then Build makes the
 * widgets and Refresh gives them their first state. After that Update advances the countdown each
 * frame and Refresh copies the result into the label and the button. A tap on the button ends in
 * Close, which reports the closing and destroys the card's root object.
 */
#include "platform/services/ads/HouseAdCard.h"

#include <algorithm>
#include <cmath>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RichText.h"

namespace engine::ads {
namespace {

constexpr Color kBackdrop{0.02f, 0.03f, 0.08f, 0.97f};
constexpr Color kPanel{0.08f, 0.11f, 0.24f, 1};
constexpr Color kMuted{0.70f, 0.75f, 0.88f, 1};

// A rect centred horizontally, its centre `fromTop` canvas units below the parent's top edge.
GameObject* Box(Engine& engine, const std::string& name, GameObject* parent, Vec2 size, float fromTop) {
    GameObject* object = engine.CreateUIObject(name, parent);
    Transform& t = object->transform();
    t.SetAnchor({0.5f, 1});
    t.SetPivot({0.5f, 0.5f});
    // Anchored at the parent's top edge with y pointing up, so a distance downwards is negative.
    t.SetAnchoredPosition({0, -fromTop});
    t.SetSizeDelta(size);
    return object;
}

ui::RichText* Label(GameObject* object, const std::string& text, float fontSize, Color color, bool bold = false) {
    auto* label = object->AddComponent<ui::RichText>(text);
    label->fontSize = fontSize;
    label->color = color;
    label->bold = bold;
    label->horizontalAlign = ui::HorizontalAlign::Center;
    label->verticalAlign = ui::VerticalAlign::Middle;
    return label;
}

}  // namespace

HouseAdCard* HouseAdCard::Show(Engine& engine, HouseCardSetup setup) {
    GameObject* root = engine.CreateUIObject(kObjectName);
    engine.DontDestroyOnLoad(root);
    root->AddComponent<ui::Canvas>()->sortingOrder = setup.sortingOrder;
    auto* card = root->AddComponent<HouseAdCard>();
    // The setup must be in place before Build, which reads the creative from it. The sorting order
    // is taken from the parameter earlier because the move empties it.
    card->setup_ = std::move(setup);
    card->Build();
    card->Refresh();
    return card;
}

void HouseAdCard::Build() {
    Engine& e = engine();
    GameObject* root = &gameObject();
    GameObject* backdrop = e.CreateUIObject("Backdrop", root);
    backdrop->transform().Stretch();
    backdrop->AddComponent<ui::Image>()->color = kBackdrop;  // also keeps taps off the game

    // Centred 960 below the top and 1180 high, the panel spans 370 to 1550. Its children measure
    // from the panel's own top, so the stripe, 24 high and centred at 12, lies flush with that
    // edge.
    GameObject* panel = Box(e, "Panel", root, {920, 1180}, 960);
    panel->AddComponent<ui::Image>()->color = kPanel;
    GameObject* stripe = Box(e, "Accent", panel, {920, 24}, 12);
    stripe->AddComponent<ui::Image>()->color = setup_.creative.accent;

    Label(Box(e, "Tag", panel, {820, 60}, 90), "Advertisement", 34, kMuted);
    Label(Box(e, "Title", panel, {820, 200}, 260), setup_.creative.title, 76, setup_.creative.accent, true);
    Label(Box(e, "Text", panel, {800, 460}, 600), setup_.creative.text, 46, Color::White());
    countdown_ = Label(Box(e, "Countdown", panel, {820, 80}, 940), "", 42, kMuted);

    GameObject* close = Box(e, kCloseName, panel, {360, 120}, 1080);
    close->AddComponent<ui::Image>()->color = setup_.creative.accent;
    close_ = close->AddComponent<ui::Button>();
    close_->AddClickListener([this] { Close(); });
    GameObject* caption = e.CreateUIObject("Caption", close);
    caption->transform().Stretch();
    Label(caption, "Close", 44, kPanel, true);
}

double HouseAdCard::Remaining() const { return std::max(0.0, setup_.seconds - elapsed_); }

std::string HouseAdCard::CountdownText() const {
    // Rounded up, so 4.2 s left reads as 5 and the label does not show 0 while time remains.
    const int seconds = static_cast<int>(std::ceil(Remaining()));
    if (setup_.rewarded) return watched_ ? "Reward earned" : "Reward in " + std::to_string(seconds) + " s";
    return watched_ ? "" : "Close in " + std::to_string(seconds) + " s";
}

void HouseAdCard::Update() {
    // Without this a rewarded card closed early could still reach onWatched in a later Update.
    if (closed_) return;
    elapsed_ += engine().Time().deltaTime;
    if (!watched_ && elapsed_ >= setup_.seconds) {
        // Set before the callback, so the reward is reported once and CanClose already holds
        // inside onWatched.
        watched_ = true;
        if (setup_.onWatched) setup_.onWatched();
    }
    Refresh();
}

void HouseAdCard::Refresh() {
    if (auto* countdown = countdown_.get()) countdown->text = CountdownText();
    if (auto* close = close_.get()) close->interactable = CanClose();
}

void HouseAdCard::Close() {
    // Checked here as well as on the button, because Close is public and can be called directly.
    if (closed_ || !CanClose()) return;
    // Set before the callback, so a Close made from within onClosed returns at once.
    closed_ = true;
    if (setup_.onClosed) setup_.onClosed();
    engine().Destroy(&gameObject());
}

}  // namespace engine::ads
