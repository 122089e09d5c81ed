// The reward popover, the chest opening and the free chest popup.
#include "gameplay/Gameplay.h"
#include "platform/ui/Panels.h"
#include "platform/ui/SimpleAnimation.h"
#include "scenes/sapce/SapcePopupParts.h"
#include "scenes/sapce/SapcePopups.h"
#include "scenes/sapce/SapceParts.h"
#include "screens/ChestOpenPopup.h"
#include "screens/FreeChestPopup.h"
#include "screens/RewardPopover.h"

namespace nf::sapce {
using namespace engine;

namespace {

// Answered by claiming only: no back action, no close cross.
GameObject* RewardPopoverGroup(Engine& e, GameObject* root) {
    auto [group, view, panel, title] = TitledPopup<RewardPopover>(e, root, screen::kRewardPopover, {920, 1100}, "ui.reward");
    Picture(UiNode(e, "Rays", panel, {0.5f, 0.5f}, {0, 120}, {760, 760}), "UI\\rays", Color{1, 0.9f, 0.5f, 0.35f});
    // The title label is handed over here, so the view can replace the standard heading.
    view->titleText = title;
    view->chestItemTemplate = ChestItemTemplate();
    view->list = FlowRow(e, panel, "List", {0, 110}, {840, 540}, 24);
    ui::RichText* multiplyLabel = nullptr;
    view->multiplyButton = &TextButton(e, panel, "Multiply", {0, -270}, {600, 130}, true, "",
                                       Call(view, &RewardPopover::Multiply), &multiplyLabel)->gameObject();
    // The label is filled in by TextButton, so it can be stored only after that call.
    view->multiplyText = multiplyLabel;
    TextButton(e, panel, "Claim", {0, -420}, {440, 120}, false, "ui.claim", Call(view, &RewardPopover::Claim));
    // This group is registered with Panels directly, without the helper that gives the other
    // popups a back action. The starting state is therefore set here by hand, or the popover would
    // be visible from the start.
    group->SetActive(false);
    ui::Panels::Instance().RegisterPanelGroup(group);
    return group;
}

// The closed chest fades into the open one while the items settle at the chest.
void CrossFade(GameObject& node, float from, float to) {
    auto* anim = node.AddComponent<ui::SimpleAnimation>();
    // Holds the first value until 0.9 and reaches the second at 1.2, so the change takes 0.3. For
    // the closed chest that means fully visible up to 0.9 and gone at 1.2.
    anim->AddClip({"open", false, {}, {}, {}, {{0, from}, {0.9f, from}, {1.2f, to}}});
    // Names the clip added above, so the two strings must match. The fade starts whenever the node
    // is enabled, with no call from the view.
    anim->playOnEnable = "open";
}

void ChestOpen(Engine& e, GameObject* root) {
    GameObject* popup = PopupRoot(e, root, ChestOpenPopup::kName);
    auto* view = popup->AddComponent<ChestOpenPopup>();
    GameObject* stage = UiNode(e, "Stage", popup, {0.5f, 0.5f}, {0, 0}, {1080, 1920});
    Picture(UiNode(e, "Rays", stage, {0.5f, 0.5f}, {0, 430}, {900, 900}), "UI\\rays", Color{1, 0.85f, 0.4f, 0.5f});
    // Closed and opened chest have the same centre and size, so the fade looks like one chest
    // opening. Move or resize them together.
    view->closed = Picture(UiNode(e, "Closed", stage, {0.5f, 0.5f}, {0, 430}, {440, 440}), "chest\\closed_Free");
    view->opened = Picture(UiNode(e, "Opened", stage, {0.5f, 0.5f}, {0, 430}, {440, 440}), "chest\\opened_Free");
    // The two calls use opposite values on the same times, so one picture appears exactly while
    // the other vanishes.
    CrossFade(view->closed->gameObject(), 1, 0);
    CrossFade(view->opened->gameObject(), 0, 1);
    // A small node at the chest's centre, at the same 430 as both pictures; if the chest moves,
    // this has to follow.
    view->flyRoot = UiNode(e, "FlyRoot", stage, {0.5f, 0.5f}, {0, 430}, {10, 10});
    view->chestItemTemplate = ChestItemTemplate();
    view->list = FlowRow(e, stage, "List", {0, -230}, {980, 560}, 24);
    view->tapText = &Text(e, stage, "TapText", {0, -640}, {900, 80}, 44, "ui.tapToClose")->gameObject();
    // The button sits on the popup's root, so a tap anywhere on the popup counts. The back action
    // below runs the same Click, and so both ways of leaving behave alike.
    auto* tap = popup->AddComponent<ui::Button>();
    tap->colors.pressed = tap->colors.normal;  // the whole screen must not flash when tapped
    tap->AddClickListener(Call(view, &ChestOpenPopup::Click));
    RegisterScreen(popup, Call(view, &ChestOpenPopup::Click));
}

void FreeChest(Engine& e, GameObject* root) {
    auto [popup, view, panel, title] = TitledPopup<FreeChestPopup>(e, root, FreeChestPopup::kName, {920, 1040}, "ui.freeChest");
    Picture(UiNode(e, "Rays", panel, {0.5f, 0.5f}, {0, 170}, {480, 480}), "UI\\rays", Color{1, 0.9f, 0.5f, 0.4f});
    Picture(UiNode(e, "Chest", panel, {0.5f, 0.5f}, {0, 170}, {340, 340}), "chest\\closed_Free");
    Text(e, panel, "Description", {0, -60}, {800, 110}, 38, "ui.freeChestDesc");
    // This button and the next share place and size: one opens the chest at once, the other for an
    // ad. Both nodes are stored so the view can show the one that applies.
    view->free = &TextButton(e, panel, "GetInstant", {0, -220}, {700, 130}, true, "ui.getFree",
                             Call(view, &FreeChestPopup::GetInstant))->gameObject();
    view->forads = &TextButton(e, panel, "ClickAd", {0, -220}, {700, 130}, true, "ui.openForAd",
                               Call(view, &FreeChestPopup::ClickAd))->gameObject();
    TextButton(e, panel, "CancelChest", {0, -380}, {440, 110}, false, "ui.noThanks",
               Call(view, &FreeChestPopup::CancelChest));
    // Going back counts as declining: it runs the same CancelChest as the button above, so the
    // view handles just one way out.
    RegisterScreen(popup, Call(view, &FreeChestPopup::CancelChest));
}

}  // namespace

void BuildRewardScreens(Engine& e, GameObject* root, Gameplay& g) {
    // Only the popover's group is kept in Gameplay, so code holding a Gameplay can reach it
    // directly. The field is set from this call on and must not be used before it.
    g.rewardPopover = RewardPopoverGroup(e, root);
    ChestOpen(e, root);
    FreeChest(e, root);
}

}  // namespace nf::sapce
