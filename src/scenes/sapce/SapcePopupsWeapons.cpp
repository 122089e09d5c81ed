// The weapons screen: the selected weapon's details above, the list of weapons and abilities below.
#include "framework/LocalizedText.h"
#include "platform/ui/RichText.h"
#include "platform/ui/Slider.h"
#include "scenes/sapce/SapcePopupParts.h"
#include "scenes/sapce/SapcePopups.h"
#include "scenes/sapce/SapceParts.h"
#include "screens/AttentionMark.h"
#include "screens/PriceButton.h"
#include "screens/WeaponPosition.h"
#include "screens/WeaponShopPopup.h"

namespace nf::sapce {
using namespace engine;

namespace {

// The icon in its frame (ship weapon or ability), the lock while not owned, the level below.
void WeaponPortrait(Engine& e, GameObject* details, WeaponPosition* view) {
    // The portrait takes the left side: the frame is centred at y 140 and 250 high, so it ends at
    // 15, and the level text, 60 high around -20, starts just under it at 10.
    GameObject* frame = UiNode(e, "Frame", details, {0.5f, 0.5f}, {-310, 140}, {250, 250});
    view->frame = Picture(frame, "UI\\frame_ship");
    // Both frame pictures go to the view along with the image that shows one of them, so it can
    // change the frame without loading art itself.
    view->frameShip = Art("UI\\frame_ship");
    view->frameBoost = Art("UI\\frame_boost");
    view->icon = Picture(UiNode(e, "Icon", frame, {0.5f, 0.5f}, {0, 0}, {190, 190}), "Entity\\None");
    view->lockedIcon = &Picture(UiNode(e, "LockedIcon", frame, {0, 0}, {42, 42}, {72, 72}), "UI\\lock")->gameObject();
    view->attention = AttentionBadge(e, frame, "");
    view->levelText = Text(e, details, "Level", {-310, -20}, {250, 60}, 44);
    view->levelText->bold = true;
}

// Damage and duration, shown once the weapon is owned.
void WeaponStats(Engine& e, GameObject* details, WeaponPosition* view) {
    GameObject* stats = UiNode(e, "Stats", details, {0.5f, 0.5f}, {130, -10}, {620, 70});
    // The view keeps the row's parent, so switching that one object hides the damage, the caption
    // and the duration together.
    view->details = stats;
    view->damageText = LeftText(e, stats, "Damage", {-150, 0}, {300, 64}, 42);
    view->durationLabel = &Text(e, stats, "DurationLabel", {90, 0}, {200, 56}, 32, "ui.duration")->gameObject();
    view->durationText = LeftText(e, stats, "Duration", {250, 0}, {140, 64}, 42);
}

// The parts bar, the unlock or upgrade button, and the notice that covers the button while
// the player's level is too low.
void WeaponPurchase(Engine& e, GameObject* details, WeaponPosition* view) {
    ui::Image* fill = nullptr;
    view->partSlider = SliderBar(e, details, "PartsBar", {0.5f, 0.5f}, {0, -110}, {620, 50}, Color::Bytes(255, 200, 80), &fill);
    view->parts = Text(e, &view->partSlider->gameObject(), "Parts", {0, 2}, {600, 50}, 36);
    view->parts->bold = true;
    ui::RichText* action = nullptr;
    PriceButton* price = PriceButtonNode(e, details, WeaponShopPopup::kUpgradeButton, {0, -235}, {620, 150}, &action);
    view->priceButton = price;
    view->actionText = action;
    view->unlockSprite = Art("UI\\icon_unlock");
    view->upgradeSprite = Art("UI\\icon_upgrade");
    // The view hears of a purchase through this event; no plain click listener is attached here.
    price->onOk.AddListener(Call(view, &WeaponPosition::Paid));
    // Built after the price button and around the same centre, so it lies on top. At 700 by 170
    // against 620 by 150 it overhangs by 40 on each side and 10 above and below; a larger button
    // needs a larger block.
    GameObject* locked = UiNode(e, "LockedBlock", details, {0.5f, 0.5f}, {0, -235}, {700, 170});
    Picture(locked, "UI\\cell", Color{0.1f, 0.13f, 0.3f, 1})->preserveAspect = false;  // covers the button and its presses
    Picture(UiNode(e, "Lock", locked, {0, 0.5f}, {80, 0}, {80, 80}), "UI\\lock");
    view->lockedText = Text(e, locked, "Text", {50, 0}, {520, 120}, 40);
    view->lockedBlock = locked;
}

// The component is added before its widgets because each helper writes its pointers into it; the
// finished view goes back to the caller, which hooks it into the popup.
WeaponPosition* WeaponDetails(Engine& e, GameObject* panel) {
    GameObject* details = UiNode(e, WeaponShopPopup::kDetails, panel, {0.5f, 0.5f}, {0, 390}, {920, 640});
    auto* view = details->AddComponent<WeaponPosition>();
    WeaponPortrait(e, details, view);
    view->titleText = LeftText(e, details, "Title", {130, 230}, {620, 80}, 54);
    view->titleText->bold = true;
    view->descText = LeftText(e, details, "Description", {130, 110}, {620, 150}, 34);
    WeaponStats(e, details, view);
    WeaponPurchase(e, details, view);
    return view;
}

}  // namespace

void BuildWeaponShop(Engine& e, GameObject* root) {
    auto [popup, view, panel, title] = TitledPopup<WeaponShopPopup>(e, root, WeaponShopPopup::kName, kListScreenPanel, "ui.arsenal");
    view->details = WeaponDetails(e, panel);
    view->itemTemplate = EntityThumbTemplate();
    view->sectionTitleTemplate = SectionTitleTemplate(kListScreenWidth);
    // The details block, 640 high around 390, ends at 70, and the list, 800 high around -450,
    // begins at -50, which leaves 120 units between them. Changing either height shifts that gap.
    view->list = ScrollList(e, panel, WeaponShopPopup::kList, {0, -450}, {kListScreenWidth, 800}, 10);
    RegisterClosable(popup, panel, Call(view, &WeaponShopPopup::Close));
}

}  // namespace nf::sapce
