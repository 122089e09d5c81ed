// The boss, prestige, rate and locked-feature popups.
#include "framework/Screens.h"
#include "framework/RotatorZ.h"
#include "platform/ui/RichText.h"
#include "scenes/sapce/SapcePopupParts.h"
#include "scenes/sapce/SapcePopups.h"
#include "scenes/sapce/SapceParts.h"
#include "screens/BossPopup.h"
#include "screens/LockedPopup.h"
#include "screens/PrestigePopup.h"
#include "screens/Price.h"
#include "screens/RatePopup.h"

namespace nf::sapce {
using namespace engine;

namespace {

// Builds four small popups under one root, each with its own function that creates the panel,
// stores the changing parts in the view and connects the buttons. Boss and Prestige are registered
// as closable with the view's Close; Rate and Locked are registered as plain screens whose back
// action does the same as one of their buttons. Prestige and Rate each build two states over the
// same area, and their views keep both so that one can be hidden.
void Boss(Engine& e, GameObject* root) {
    auto [popup, view, panel, title] = TitledPopup<BossPopup>(e, root, BossPopup::kName, {920, 1000}, "ui.callBoss");
    Picture(UiNode(e, "Boss", panel, {0.5f, 0.5f}, {0, 220}, {220, 220}), "UI\\boss_mark");
    Text(e, panel, "Description", {0, 40}, {800, 120}, 38, "ui.callBossDesc");
    ui::RichText* gems = nullptr;
    TextButton(e, panel, "ForGems", {0, -130}, {560, 130}, true, "", Call(view, &BossPopup::ForGems), &gems);
    view->gemPrice = gems;
    // The trailing underscore is needed because "or" is a reserved word in C++. The text is stored
    // beside the ad button, so the separator can be hidden together with the second choice.
    view->or_ = &Text(e, panel, "Or", {0, -245}, {300, 70}, 40, "ui.or")->gameObject();
    view->adButton = &TextButton(e, panel, "ForAds", {0, -360}, {560, 130}, false, "ui.watchvideo",
                                 Call(view, &BossPopup::ForAds))->gameObject();
    RegisterClosable(popup, panel, Call(view, &BossPopup::Close));
}

void Prestige(Engine& e, GameObject* root) {
    auto [popup, view, panel, title] = TitledPopup<PrestigePopup>(e, root, PrestigePopup::kName, {920, 1000}, "ui.prestige");
    Picture(UiNode(e, "Icon", panel, {0.5f, 0.5f}, {0, 230}, {200, 200}), "Entity\\Prestige");
    Text(e, panel, "Description", {0, 30}, {820, 190}, 38, "ui.prestigeDesc");
    GameObject* row = FlowRow(e, panel, "Price", {0, -120}, {760, 110}, 24);
    auto* price = row->AddComponent<Price>();
    // The price starts without entries; the template makes one for each resource it has to show.
    price->priceResourceTemplate = PriceResourceTemplate();
    view->price = price;
    view->button = &TextButton(e, panel, "Yes", {0, -320}, {560, 130}, true, "ui.prestigeConfirm",
                               Call(view, &PrestigePopup::Yes))->gameObject();
    // Spans -80 to -380 and so lies over the price row at -120 and the confirm button at -320. It
    // stands in for both, and the view has to hide them while it shows.
    GameObject* blocked = UiNode(e, "NotAvailable", panel, {0.5f, 0.5f}, {0, -230}, {820, 300});
    // At a quarter of full opacity the lock is a backdrop, so the text centred on it stays
    // readable.
    Picture(blocked, "UI\\lock", Color{1, 1, 1, 0.25f});
    view->notAvailable = blocked;
    view->notAvailableText = Text(e, blocked, "Text", {0, 0}, {780, 200}, 44);
    RegisterClosable(popup, panel, Call(view, &PrestigePopup::Close));
}

void Rate(Engine& e, GameObject* root) {
    auto [popup, view, panel, title] = TitledPopup<RatePopup>(e, root, RatePopup::kName, {920, 820}, "ui.rateTitle");
    // The offset i - 2 centres the five stars: they land at -260, -130, 0, 130 and 260, with 20
    // between pictures 110 wide. They are decoration without click actions.
    for (int i = 0; i < 5; ++i)
        Picture(UiNode(e, "Star", panel, {0.5f, 0.5f}, {static_cast<float>(i - 2) * 130, 160}, {110, 110}), "UI\\star");
    Text(e, panel, "Text", {0, 10}, {800, 150}, 40, "ui.rateText");
    GameObject* buttons = UiNode(e, "Buttons", panel, {0.5f, 0.5f}, {0, -250}, {860, 140});
    TextButton(e, buttons, "Cancel", {-210, 0}, {380, 130}, false, "ui.later", Call(view, &RatePopup::Cancel));
    TextButton(e, buttons, "Rate", {210, 0}, {380, 130}, true, "ui.rate", Call(view, &RatePopup::Rate));
    view->buttons = buttons;
    // Same position and size as the buttons' node. Showing this one in its place keeps the player
    // from pressing again during the wait.
    GameObject* loading = UiNode(e, "Loading", panel, {0.5f, 0.5f}, {0, -250}, {860, 140});
    GameObject* spinner = UiNode(e, "Spinner", loading, {0.5f, 0.5f}, {-230, 0}, {100, 100});
    Picture(spinner, "UI\\star");
    // The rotation is on the star's own node, so the waiting text beside it stays still.
    spinner->AddComponent<RotatorZ>();
    Text(e, loading, "Text", {60, 0}, {520, 90}, 44, "ui.pleaseWait");
    view->loading = loading;
    // There is no close cross, and going back counts as "later" through the same Cancel.
    RegisterScreen(popup, Call(view, &RatePopup::Cancel));
}

void Locked(Engine& e, GameObject* root) {
    auto [popup, view, panel, title] = TitledPopup<LockedPopup>(e, root, LockedPopup::kName, {840, 700}, "ui.locked");
    Picture(UiNode(e, "Lock", panel, {0.5f, 0.5f}, {0, 100}, {150, 150}), "UI\\lock");
    view->reasonText = Text(e, panel, "Reason", {0, -60}, {740, 130}, 44);
    // A popup with no screen logic of its own: close is the panel route's close.
    auto close = [target = Ref<LockedPopup>(view)] {
        // The Ref is tested because the lambda can outlive the view; with the view gone the press
        // does nothing.
        if (target) Screens::Close(*target);
    };
    TextButton(e, panel, "Close", {0, -240}, {400, 120}, true, "ui.ok", close);
    // The button and the back action each get the same lambda, so both leave by one path.
    RegisterScreen(popup, close);
}

}  // namespace

// Makes the file's local builders reachable from outside; a new small popup has to be called here
// to exist.
void BuildSmallPopups(Engine& e, GameObject* root) {
    Boss(e, root);
    Prestige(e, root);
    Rate(e, root);
    Locked(e, root);
}

}  // namespace nf::sapce
