// The star port: its offer as rows, the countdown to the next offer and the renewal buttons.
#include "framework/FitImage.h"
#include "platform/ui/LayoutGroup.h"
#include "scenes/sapce/SapcePopupParts.h"
#include "scenes/sapce/SapcePopups.h"
#include "scenes/sapce/SapceParts.h"
#include "screens/ChestItem.h"
#include "screens/PriceButton.h"
#include "screens/ShipPosition.h"
#include "screens/ShipShopPopup.h"

namespace nf::sapce {
using namespace engine;

namespace {

// Builds the star port screen: a countdown on top, a column of offer rows in the middle and the
// renewal buttons at the bottom. The screen itself holds no rows, only the list node and a
// template that makes one row with its own ShipPosition. Every row carries both kinds of goods and
// both outcomes of the deal, stacked at the same places, and leaves the choice to its view.
// Presses and completed purchases in a row go to that row's view, while the countdown and renewal
// buttons go to ShipShopPopup.
constexpr Vec2 kRowSize{900, 205};
constexpr Vec2 kGoodsSize{180, 180};

// A price button whose press runs `press` when given (which then lets it spend) and whose
// purchase runs `paid`. Its price says enough: the builder's icon stays hidden.
PriceButton* PortPriceButton(Engine& e, GameObject* parent, const std::string& name, Vec2 position, Vec2 size,
                             std::function<void()> press, std::function<void()> paid) {
    PriceButton* price = PriceButtonNode(e, parent, name, position, size, nullptr, std::move(press));
    if (price->icon) price->icon->gameObject().SetActive(false);
    // With the icon hidden the price can use nearly the full width: the text is centred and leaves
    // 20 on each side. A button of 300 by 96 gets a text box of 260 by 57.6.
    price->text->transform().SetAnchoredPosition({0, 4});
    price->text->transform().SetSizeDelta({size.x - 40, size.y * 0.6f});
    price->onOk.AddListener(std::move(paid));
    return price;
}

// Puts the ship at the same slot as ResourceGoods puts its frame. Each section is stored in the
// view separately, so one can be shown while the other is hidden.
void ShipGoods(Engine& e, GameObject* row, ShipPosition* view) {
    GameObject* ship = UiNode(e, "Ship", row, {0, 0.5f}, {120, 0}, kGoodsSize);
    Picture(ship, "UI\\frame_ship");
    GameObject* thumb = UiNode(e, "Thumb", ship, {0.5f, 0.5f}, {0, 4}, {140, 140});
    Picture(thumb, "Thumbs\\a1");
    auto* fit = thumb->AddComponent<FitImage>();
    fit->bounds = {140, 140};
    // The view gets the FitImage and not the bare picture, so a ship of other proportions can be
    // fitted into the 140 by 140 bounds.
    view->icon = fit;
    view->levelText = Label(e, ship, "Level", {1, 0}, {-26, 28}, {64, 52}, 40);
    view->levelText->bold = true;
    view->shipSection = ship;
}

void ResourceGoods(Engine& e, GameObject* row, ShipPosition* view) {
    GameObject* goods = UiNode(e, "Resource", row, {0, 0.5f}, {120, 0}, kGoodsSize);
    Picture(goods, "UI\\frame_boost");
    // Icon and amount hang under a node stretched over the frame, so the contents can be switched
    // or animated apart from the frame. ChestItem sits on the frame's node and gets this one as
    // its inner part.
    GameObject* inner = e.CreateUIObject("Inner", goods);
    inner->transform().Stretch();
    auto* item = goods->AddComponent<ChestItem>();
    item->inner = inner;
    item->icon = Picture(UiNode(e, "Icon", inner, {0.5f, 0.5f}, {0, 16}, {110, 110}), "Entity\\None");
    item->text = Label(e, inner, "Amount", {0.5f, 0}, {0, 28}, {170, 48}, 36);
    item->text->bold = true;
    item->text->autoSize = true;
    view->item = item;
    view->resourceSection = goods;
}

// What it is in the middle; the price and the advertisement on the right, or "sold out".
void Deal(Engine& e, GameObject* row, ShipPosition* view) {
    // Counted from the left edge of the 900 wide row, the goods take 30 to 210, this caption 230
    // to 570 and the buttons 570 to 870. A wider caption would run under the buttons, so the text
    // shrinks instead.
    view->caption = Label(e, row, "Caption", {0, 0.5f}, {400, 0}, {340, 150}, 42);
    view->caption->autoSize = true;
    GameObject* open = UiNode(e, ShipPosition::kAvailable, row, {1, 0.5f}, {-180, 0}, {320, 190});
    // Two different moments: Buy runs on the press, Paid once the price button reports the
    // purchase.
    view->priceButton = PortPriceButton(e, open, ShipPosition::kBuyButton, {0, 42}, {300, 96},
                                        Call(view, &ShipPosition::Buy), Call(view, &ShipPosition::Paid));
    view->adsButton = &TextButton(e, open, ShipPosition::kAdsButton, {0, -52}, {300, 76}, false, "ui.watchvideo",
                                  Call(view, &ShipPosition::BuyAds))->gameObject();
    view->available = open;
    // Same anchor, position and size as the available block, so a sold row keeps its layout. Only
    // one of the two is meant to be visible.
    GameObject* sold = UiNode(e, ShipPosition::kPending, row, {1, 0.5f}, {-180, 0}, {320, 190});
    Picture(UiNode(e, "Mark", sold, {0.5f, 0.5f}, {0, 40}, {80, 80}), "UI\\done_mark");
    Text(e, sold, "Text", {0, -45}, {300, 70}, 44, "port.sold")->bold = true;
    view->pending = sold;
}

// The ShipPosition is added before the three helpers run, because each of them writes the parts it
// creates into it.
Template ProductTemplate() {
    return [](Engine& e, GameObject* parent) {
        GameObject* row = UiNode(e, "Product", parent, {0.5f, 0.5f}, {0, 0}, kRowSize);
        Picture(row, "UI\\panel", Color{0.55f, 0.7f, 1, 0.5f})->preserveAspect = false;
        auto* view = row->AddComponent<ShipPosition>();
        ShipGoods(e, row, view);
        ResourceGoods(e, row, view);
        Deal(e, row, view);
        return row;
    };
}

void Countdown(Engine& e, GameObject* panel, ShipShopPopup* view) {
    GameObject* section = UiNode(e, "TimerSection", panel, {0.5f, 0.5f}, {0, 560}, {860, 100});
    Text(e, section, "Caption", {-170, 0}, {500, 80}, 42, "port.nextOffer");
    view->timer = Text(e, section, "Timer", {250, 0}, {300, 80}, 56);
    view->timer->bold = true;
    view->timerSection = section;
    // Lies at 560 like the timer section and is stored apart from it, so the button can take the
    // countdown's place.
    view->refreshButton = &TextButton(e, panel, ShipShopPopup::kRefreshButton, {0, 560}, {620, 110}, true,
                                      "port.newOffer", Call(view, &ShipShopPopup::Refresh))->gameObject();
}

void Renewal(Engine& e, GameObject* panel, ShipShopPopup* view) {
    Text(e, panel, "RenewCaption", {0, -530}, {860, 70}, 40, "port.renew");
    GameObject* buttons = FlowRow(e, panel, "Renewal", {0, -635}, {860, 120}, 40);
    // The press action is left empty here, unlike the buy button of a row: only a completed
    // purchase reaches the view, through HurryUp.
    view->hurryUp = PortPriceButton(e, buttons, ShipShopPopup::kHurryUpButton, {}, {360, 110}, {},
                                    Call(view, &ShipShopPopup::HurryUp));
    view->hurryUpAds = &TextButton(e, buttons, ShipShopPopup::kHurryUpAdsButton, {}, {360, 110}, false,
                                   "ui.watchvideo", Call(view, &ShipShopPopup::HurryUpAds))->gameObject();
}

}  // namespace

void BuildPortScreen(Engine& e, GameObject* root) {
    auto [popup, view, panel, title] =
        TitledPopup<ShipShopPopup>(e, root, ShipShopPopup::kName, {980, 1560}, "ui.starport");
    Countdown(e, panel, view);
    // Sized for four rows: 4 * 205 + 3 * 20 = 880. Centred at 40 it reaches from 480 down to -400,
    // which leaves the countdown above and the notice below free. More rows would need a taller
    // list.
    GameObject* list = UiNode(e, "List", panel, {0.5f, 0.5f}, {0, 40}, {kRowSize.x, 4 * kRowSize.y + 3 * 20});
    auto* column = list->AddComponent<ui::VerticalLayoutGroup>();
    // The same 20 is part of the list height above; change both together.
    column->spacing = 20;
    column->childAlignment = ui::ChildAlignment::UpperCenter;
    view->list = list;
    view->itemTemplate = ProductTemplate();
    view->notice = Text(e, panel, "Notice", {0, -452}, {880, 64}, 38);
    view->notice->color = Color::Bytes(255, 170, 80);
    // Starts hidden, so the view has to activate the node as well as set its text.
    view->notice->gameObject().SetActive(false);
    Renewal(e, panel, view);
    RegisterClosable(popup, panel, Call(view, &ShipShopPopup::Close));
}

}  // namespace nf::sapce
