// The quests screen.
#include "framework/FitImage.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Slider.h"
#include "scenes/sapce/SapcePopupParts.h"
#include "scenes/sapce/SapcePopups.h"
#include "scenes/sapce/SapceParts.h"
#include "screens/CenterPopup.h"
#include "screens/Price.h"

namespace nf::sapce {
using namespace engine;

namespace {

// Builds the quests screen as a scrolling list and a template for its rows. BuildQuestsPopup gives
// CenterPopup the empty list and the template; each run of the template makes one row and fills
// the QuestThumb on it with the icon, title, progress bar, reward and claim button. The claim
// button calls the QuestThumb of its own row, while closing goes to the popup.
constexpr Vec2 kRowSize{920, 230};
constexpr float kRewardScale = 0.55f;

Template QuestThumbTemplate() {
    return [](Engine& e, GameObject* parent) {
        GameObject* row = UiNode(e, "Quest", parent, {0.5f, 0.5f}, {0, 0}, kRowSize);
        Picture(row, "UI\\panel", Color{0.7f, 0.8f, 1, 0.55f})->preserveAspect = false;
        auto* thumb = row->AddComponent<QuestThumb>();
        GameObject* icon = UiNode(e, "Icon", row, {0, 0.5f}, {100, 0}, {150, 150});
        thumb->icon = Picture(icon, "Quests\\None");
        icon->AddComponent<FitImage>()->bounds = {150, 150};
        // Two lines fit above the bar: long texts wrap in some languages.
        thumb->title = Label(e, row, "Title", {0, 0.5f}, {440, 68}, {470, 92}, 33);
        thumb->title->horizontalAlign = ui::HorizontalAlign::Left;
        thumb->title->autoSize = true;
        thumb->slider = SliderBar(e, row, "Progress", {0, 0.5f}, {440, 0}, {470, 36}, Color::Bytes(120, 220, 140));
        // Created under the bar before the loop below, so that the loop's search through the bar's
        // children finds this label too.
        thumb->sliderText = Label(e, &thumb->slider->gameObject(), "Amount", {0.5f, 0.5f}, {0, 0}, {460, 36}, 28);
        thumb->sliderText->bold = true;
        // The bar only shows progress: a drag that starts on it scrolls the list.
        for (auto* graphic : thumb->slider->gameObject().GetComponentsInChildren<ui::Graphic>(true))
            graphic->raycastTarget = false;
        // The row is laid out at full size and then shrunk, so its width is divided by the scale
        // first: 470 / 0.55 is about 855, which shrinks back to 470, the width of title and bar.
        GameObject* reward = FlowRow(e, row, "Reward", {-20, -62}, {470 / kRewardScale, 100}, 16);
        reward->transform().SetLocalScale({kRewardScale, kRewardScale, 1});
        auto* price = reward->AddComponent<Price>();
        price->priceResourceTemplate = PriceResourceTemplate();
        thumb->reward = price;
        thumb->button = &TextButton(e, row, QuestThumb::kClaimButton, {0, 0}, {200, 110}, true, "ui.claim",
                                    Call(thumb, &QuestThumb::Reward))->gameObject();
        // TextButton places its button from the parent's centre, so the anchor is moved to the
        // right edge afterwards. A width of 200 centred 125 from that edge leaves a margin of 25.
        Transform& at = thumb->button->transform();
        at.SetAnchor({1, 0.5f});
        at.SetAnchoredPosition({-125, 0});
        return row;
    };
}

}  // namespace

void BuildQuestsPopup(Engine& e, GameObject* root) {
    auto [popup, view, panel, title] = TitledPopup<CenterPopup>(e, root, CenterPopup::kName, {1000, 1700}, "ui.quests");
    // Six rows with gaps of 18 need 6 * 230 + 5 * 18 = 1470, so they just fit the height of 1480
    // before scrolling.
    view->list = ScrollList(e, panel, CenterPopup::kList, {0, -50}, {kRowSize.x + 20, 1480}, 18);
    view->itemTemplate = QuestThumbTemplate();
    RegisterClosable(popup, panel, Call(view, &CenterPopup::Close));
}

}  // namespace nf::sapce
