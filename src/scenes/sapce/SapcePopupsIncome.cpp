// The offline income popup.
#include "platform/ui/LayoutGroup.h"
#include "scenes/sapce/SapcePopupParts.h"
#include "scenes/sapce/SapcePopups.h"
#include "scenes/sapce/SapceParts.h"
#include "screens/IncomePopup.h"

namespace nf::sapce {
using namespace engine;

namespace {

// Builds the offline income popup and hands its parts to the IncomePopup view. BuildIncomePopup
// lays out the fixed captions and buttons but leaves the list empty and stores a row template
// beside it; each run of that template makes one line, with the source on the left and the price
// on the right. Both buttons and the back action call methods of the same view.
Template IncomeLineTemplate() {
    return [](Engine& e, GameObject* parent) {
        GameObject* row = UiNode(e, "IncomeLine", parent, {0.5f, 0.5f}, {0, 0}, {760, 80});
        Picture(row, "UI\\bar_bg")->preserveAspect = false;
        auto* line = row->AddComponent<IncomeLine>();
        line->source = Label(e, row, "Source", {0, 0.5f}, {200, 0}, {360, 70}, 38);
        line->source->horizontalAlign = ui::HorizontalAlign::Left;
        line->price = Label(e, row, "Price", {1, 0.5f}, {-190, 0}, {360, 70}, 38);
        line->price->horizontalAlign = ui::HorizontalAlign::Right;
        line->price->bold = true;
        return row;
    };
}

}  // namespace

void BuildIncomePopup(Engine& e, GameObject* root) {
    auto [popup, view, panel, title] = TitledPopup<IncomePopup>(e, root, IncomePopup::kName, {920, 1200}, "ui.offlineIncome");
    Picture(UiNode(e, "Rays", panel, {0.5f, 0.5f}, {0, 250}, {620, 620}), "UI\\rays", Color{1, 0.9f, 0.5f, 0.3f});
    Text(e, panel, "TimeAwayCaption", {0, 390}, {800, 70}, 40, "ui.timeAway");
    view->offlineTime = Text(e, panel, "OfflineTime", {0, 320}, {600, 80}, 60);
    Picture(UiNode(e, "Clock", panel, {0.5f, 0.5f}, {-230, 320}, {70, 70}), "Entity\\Time");
    view->incomeText = Text(e, panel, "Income", {0, 170}, {840, 140}, 64);
    view->incomeText->bold = true;
    GameObject* lines = UiNode(e, IncomePopup::kLines, panel, {0.5f, 0.5f}, {0, -40}, {800, 260});
    // The template creates every row at position zero, so this group is what stacks them. Rows are
    // 80 high with 12 between, so two of them take 172 of the 260 given to the list.
    auto* column = lines->AddComponent<ui::VerticalLayoutGroup>();
    column->spacing = 12;
    column->childAlignment = ui::ChildAlignment::UpperCenter;
    view->list = lines;
    view->incomeLineTemplate = IncomeLineTemplate();
    // The view keeps the node and not the button component, so the button and its label can be
    // shown or hidden as one.
    view->adButton = &TextButton(e, panel, IncomePopup::kDoubleClaimButton, {0, -300}, {640, 130}, true,
                                 "ui.claimDouble", Call(view, &IncomePopup::DoubleClaim))->gameObject();
    TextButton(e, panel, IncomePopup::kClaimButton, {0, -450}, {440, 120}, false, "ui.claim",
               Call(view, &IncomePopup::Claim));
    // Leaving must not drop the income nor hold the alert queue: the back action claims it once.
    RegisterScreen(popup, Call(view, &IncomePopup::Claim));
}

}  // namespace nf::sapce
