// The team screen: the selected member's details, the list of members, the earning sources.
#include "config/ConfigModule.h"
#include "platform/ui/RichText.h"
#include "scenes/sapce/SapcePopupParts.h"
#include "scenes/sapce/SapcePopups.h"
#include "scenes/sapce/SapceParts.h"
#include "screens/AttentionMark.h"
#include "screens/EarningsPopup.h"
#include "screens/EarningsPosition.h"
#include "screens/PriceButton.h"

namespace nf::sapce {
using namespace engine;

namespace {

// The level and bonus once hired; what hiring gives before.
void MemberStats(Engine& e, GameObject* details, EarningsPopup* view) {
    // This block and the hire block below cover nearly the same area, so only one is meant to
    // show: this for a member already hired, the other before that.
    GameObject* hired = UiNode(e, "Hired", details, {0.5f, 0.5f}, {130, -35}, {620, 170});
    view->details = hired;
    LeftText(e, hired, "Level", {-200, 37}, {220, 56}, 38, "ui.level");
    LeftText(e, hired, "Bonus", {-200, -13}, {220, 56}, 38, "ui.bonus");
    // One label serves both captions. Its centre at 12 is midway between their 37 and -13, so a
    // text of two lines puts the level beside the first and the bonus beside the second.
    view->levelText = LeftText(e, hired, "Values", {40, 12}, {220, 110}, 40);
    view->levelText->bold = true;
    view->bonusLabel = LeftText(e, hired, "BonusLabel", {0, -65}, {620, 44}, 32);
    view->bonusLabel->color = Color::Bytes(140, 225, 255);
    // Stored as a whole besides its text, so the view can swap it with the hired block by
    // switching two nodes.
    GameObject* hire = UiNode(e, "HireBlock", details, {0.5f, 0.5f}, {130, -45}, {620, 150});
    view->hireBlock = hire;
    view->hireText = LeftText(e, hire, "Text", {0, 0}, {620, 140}, 38);
}

// Builds the upper part of the screen, which shows one member at a time. The nodes are made once
// and stored in the view, so choosing another member changes their content and creates nothing
// new.
void MemberDetails(Engine& e, GameObject* panel, EarningsPopup* view) {
    GameObject* details = UiNode(e, "Details", panel, {0.5f, 0.5f}, {0, 440}, {920, 560});
    GameObject* frame = UiNode(e, "Frame", details, {0.5f, 0.5f}, {-310, 110}, {250, 250});
    view->frame = Picture(frame, "UI\\thumb");
    view->icon = Picture(UiNode(e, "Icon", frame, {0.5f, 0.5f}, {0, 0}, {200, 200}), "entity\\None");
    view->title = LeftText(e, details, "Title", {130, 200}, {620, 80}, 54);
    view->title->bold = true;
    view->desc = LeftText(e, details, "Description", {130, 90}, {620, 130}, 34);
    MemberStats(e, details, view);
    PriceButton* price = PriceButtonNode(e, details, EarningsPopup::kUpgradeButton, {0, -225}, {620, 130});
    view->priceButton = price;
    // Both icons are fetched here and kept, so the one price button can change between unlocking
    // and upgrading without loading art again.
    view->unlockSprite = Art("UI\\icon_unlock");
    view->upgradeSprite = Art("UI\\icon_upgrade");
    price->onOk.AddListener(Call(view, &EarningsPopup::Paid));
}

// Makes one earning source's row and connects it to its own EarningsPosition. The id in the node's
// name keeps rows apart as long as the ids differ, and y is the row's centre inside the parent.
EarningsPosition* EarningRow(Engine& e, GameObject* parent, const EarningData& earning, float y) {
    GameObject* node = UiNode(e, EarningsPosition::kNamePrefix + ToString(earning.id), parent, {0.5f, 0.5f}, {0, y},
                              {kListScreenWidth, 170});
    Picture(node, "UI\\panel", Color{0.6f, 0.7f, 0.9f, 1})->preserveAspect = false;
    auto* row = node->AddComponent<EarningsPosition>();
    GameObject* icon = UiNode(e, "Icon", node, {0, 0.5f}, {95, 0}, {130, 130});
    row->icon = Picture(icon, "Earnings\\None");
    row->lockedIcon = &Picture(UiNode(e, "LockedIcon", icon, {0, 0}, {24, 24}, {56, 56}), "UI\\lock")->gameObject();
    // Lock and badge hang on the icon and not on the row, so they keep their place on it if the
    // icon moves.
    row->attention = AttentionBadge(e, icon, "", 48);
    row->titleText = LeftText(e, node, "Title", {-120, 35}, {360, 60}, 40);
    row->titleText->bold = true;
    row->levelText = LeftText(e, node, "Level", {-120, -30}, {140, 56}, 36);
    // The income has a node of its own, apart from the level text, so it can be hidden while the
    // level stays.
    GameObject* details = UiNode(e, "Details", node, {0.5f, 0.5f}, {40, -30}, {200, 56});
    row->details = details;
    row->damageText = LeftText(e, details, "Income", {0, 0}, {200, 56}, 36);
    // Receives the label for the action's name, which PriceButtonNode creates beside the price. It
    // is null until that call returns.
    ui::RichText* action = nullptr;
    PriceButton* price = PriceButtonNode(e, node, EarningsPosition::kUpgradeButton, {300, 0}, {320, 130}, &action);
    row->priceButton = price;
    row->actionText = action;
    price->onOk.AddListener(Call(row, &EarningsPosition::Paid));
    row->SetModelObject(earning);  // drawn by the popup's Populate
    return row;
}

}  // namespace

// The configuration must be loaded before this runs, because the number of earning rows is fixed
// here. The member list differs: it gets a template and starts empty.
void BuildTeam(Engine& e, GameObject* root) {
    auto [popup, view, panel, title] = TitledPopup<EarningsPopup>(e, root, EarningsPopup::kName, kListScreenPanel, "ui.team");
    MemberDetails(e, panel, view);
    view->itemTemplate = EntityThumbTemplate();
    // Centred at -215 and 640 high, the list ends at -535. The earnings block below starts there
    // too, as its centre is -665 and its height 260, so changing one height means moving the
    // other.
    view->list = ScrollList(e, panel, EarningsPopup::kList, {0, -215}, {kListScreenWidth, 640}, 10);
    GameObject* earnings = UiNode(e, EarningsPopup::kEarnings, panel, {0.5f, 0.5f}, {0, -665}, {kListScreenWidth, 260});
    Text(e, earnings, "Title", {0, 95}, {kListScreenWidth, 60}, 42, "ui.earnings")->bold = true;
    // The sources are the configuration's at the time the scene is built; the rows follow their levels.
    const std::vector<EarningData>& sources = Config::Data().earnings;
    // These rows are placed by calculation, with no layout group: 170 of height plus a gap of 10
    // makes the step of 180. The first is centred at -25 and the second at -205. An empty
    // configuration leaves only the heading.
    for (std::size_t i = 0; i < sources.size(); ++i)
        view->earningRows.emplace_back(EarningRow(e, earnings, sources[i], -25 - static_cast<float>(i) * 180));
    // Registration comes last, when the view already holds its details, list and earning rows.
    RegisterClosable(popup, panel, Call(view, &EarningsPopup::Close));
}

}  // namespace nf::sapce
