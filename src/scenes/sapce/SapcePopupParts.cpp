#include "scenes/sapce/SapcePopupParts.h"

#include "framework/BackAction.h"
#include "framework/LocalizedText.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/Panels.h"
#include "scenes/sapce/SapceParts.h"
#include "screens/ChestItem.h"
#include "screens/PriceButton.h"
#include "screens/PriceResource.h"
#include "screens/ScreenPopup.h"

namespace nf::sapce {
using namespace engine;

GameObject* PopupRoot(Engine& e, GameObject* root, const std::string& name) {
    GameObject* popup = e.CreateUIObject(name, root);
    popup->transform().Stretch();
    Picture(popup, "", Color{0, 0, 0.03f, 0.8f});
    return popup;
}

GameObject* Panel(Engine& e, GameObject* parent, Vec2 size, Vec2 position) {
    GameObject* panel = UiNode(e, "Panel", parent, {0.5f, 0.5f}, position, size);
    Picture(panel, "UI\\panel")->preserveAspect = false;
    return panel;
}

ui::RichText* Text(Engine& e, GameObject* parent, const std::string& name, Vec2 position, Vec2 size, float fontSize,
                   const std::string& key) {
    ui::RichText* label = Label(e, parent, name, {0.5f, 0.5f}, position, size, fontSize);
    label->autoSize = true;
    if (!key.empty()) label->gameObject().AddComponent<LocalizedText>(key);
    return label;
}

ui::Button* TextButton(Engine& e, GameObject* parent, const std::string& name, Vec2 position, Vec2 size, bool green,
                       const std::string& key, std::function<void()> press, ui::RichText** label) {
    GameObject* node = UiNode(e, name, parent, {0.5f, 0.5f}, position, size);
    Picture(node, green ? "UI\\button_green" : "UI\\button")->preserveAspect = false;
    ui::RichText* caption = Text(e, node, "Label", {0, 4}, {size.x - 40, size.y - 24}, 48, key);
    caption->bold = true;
    if (label) *label = caption;
    auto* button = node->AddComponent<ui::Button>();
    if (press) button->AddClickListener(std::move(press));
    return button;
}

PriceButton* PriceButtonNode(Engine& e, GameObject* parent, const std::string& name, Vec2 position, Vec2 size,
                             std::function<void()> paid) {
    ui::RichText* label = nullptr;
    ui::Button* button = TextButton(e, parent, name, position, size, true, "", {}, &label);
    auto* price = button->gameObject().AddComponent<PriceButton>();
    price->text = label;
    price->image = button->gameObject().GetComponent<ui::Image>();
    price->onOk.AddListener(std::move(paid));
    button->AddClickListener(Call(price, &PriceButton::Click));
    return price;
}

ui::Button* CloseButton(Engine& e, GameObject* panel, std::function<void()> press) {
    GameObject* node = UiNode(e, "Close", panel, {1, 1}, {-72, -72}, {96, 96});
    Picture(node, "UI\\close");
    auto* button = node->AddComponent<ui::Button>();
    button->AddClickListener(std::move(press));
    return button;
}

GameObject* FlowRow(Engine& e, GameObject* parent, const std::string& name, Vec2 position, Vec2 size, float spacing) {
    GameObject* row = UiNode(e, name, parent, {0.5f, 0.5f}, position, size);
    auto* flow = row->AddComponent<ui::FlowLayoutGroup>();
    flow->childAlignment = ui::ChildAlignment::MiddleCenter;
    flow->spacingX = spacing;
    flow->spacingY = spacing;
    return row;
}

ui::RichText* Title(Engine& e, GameObject* panel, const std::string& key) {
    const Vec2 size = panel->transform().sizeDelta;
    ui::RichText* title = Text(e, panel, "Title", {0, size.y / 2 - 100}, {size.x - 220, 100}, 66, key);
    title->bold = true;
    return title;
}

void RegisterClosable(GameObject* popup, GameObject* panel, std::function<void()> close) {
    CloseButton(popup->engine(), panel, close);
    RegisterScreen(popup, std::move(close));
}

void RegisterScreen(GameObject* popup, std::function<void()> back) {
    popup->AddComponent<ScreenPopup>();
    if (back) popup->AddComponent<BackAction>(std::move(back));
    // Hidden first: the panels take an element registered while shown for the open popup.
    popup->SetActive(false);
    ui::Panels::Instance().RegisterPopup(popup);
}

Template ChestItemTemplate() {
    return [](Engine& e, GameObject* parent) {
        GameObject* slot = UiNode(e, "ChestItem", parent, {0.5f, 0.5f}, {0, 0}, {220, 250});
        GameObject* inner = e.CreateUIObject("Inner", slot);
        inner->transform().Stretch();
        auto* item = slot->AddComponent<ChestItem>();
        item->inner = inner;
        item->icon = Picture(UiNode(e, "Icon", inner, {0.5f, 1}, {0, -80}, {150, 150}), "Entity\\None");
        item->text = Label(e, inner, "Amount", {0.5f, 0}, {0, 40}, {220, 64}, 44);
        item->text->bold = true;
        item->text->autoSize = true;
        return slot;
    };
}

Template PriceResourceTemplate() {
    return [](Engine& e, GameObject* parent) {
        GameObject* entry = UiNode(e, "PriceResource", parent, {0.5f, 0.5f}, {0, 0}, {300, 100});
        auto* view = entry->AddComponent<PriceResource>();
        view->icon = Picture(UiNode(e, "Icon", entry, {0, 0.5f}, {50, 0}, {90, 90}), "Entity\\None");
        view->text = Label(e, entry, "Amount", {0, 0.5f}, {200, 0}, {200, 90}, 56);
        view->text->bold = true;
        view->text->horizontalAlign = ui::HorizontalAlign::Left;
        return entry;
    };
}

}  // namespace nf::sapce
