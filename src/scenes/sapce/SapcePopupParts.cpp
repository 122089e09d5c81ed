/*
 * Builds the shared pieces of the popups from the scene's basic nodes, pictures and labels. A
 * popup begins as a dimmed root, gets a panel with its contents, and RegisterScreen then hides it
 * and hands it to the panels. Text underlies the captions and titles and ties a label to its
 * translation key. The template functions create no objects when called: they return functions
 * that build one item under a given parent on each run, with the item's view already pointing at
 * its parts.
 */
#include "scenes/sapce/SapcePopupParts.h"

#include "framework/BackAction.h"
#include "framework/Grayscalable.h"
#include "framework/LocalizedText.h"
#include "platform/ui/Grayscale.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/Panels.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/ScrollRect.h"
#include "scenes/sapce/SapceParts.h"
#include "screens/AttentionMark.h"
#include "screens/ChestItem.h"
#include "screens/EntityThumb.h"
#include "screens/PriceButton.h"
#include "screens/PriceResource.h"
#include "screens/ScreenPopup.h"

namespace nf::sapce {
using namespace engine;

GameObject* PopupRoot(Engine& e, GameObject* root, const std::string& name) {
    GameObject* popup = e.CreateUIObject(name, root);
    popup->transform().Stretch();
    // No art, just a nearly black tint at 0.8 opacity.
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
    // With an empty key no LocalizedText is attached, so nothing here competes with the text the
    // caller writes.
    if (!key.empty()) label->gameObject().AddComponent<LocalizedText>(key);
    return label;
}

ui::RichText* LeftText(Engine& e, GameObject* parent, const std::string& name, Vec2 position, Vec2 size, float fontSize,
                       const std::string& key) {
    ui::RichText* label = Text(e, parent, name, position, size, fontSize, key);
    label->horizontalAlign = ui::HorizontalAlign::Left;
    return label;
}

ui::Button* TextButton(Engine& e, GameObject* parent, const std::string& name, Vec2 position, Vec2 size, bool green,
                       const std::string& key, std::function<void()> press, ui::RichText** label) {
    GameObject* node = UiNode(e, name, parent, {0.5f, 0.5f}, position, size);
    Picture(node, green ? "UI\\button_green" : "UI\\button")->preserveAspect = false;
    // The margins scale with nothing but the button: 300 by 100 leaves 260 by 76 for the caption,
    // raised by 4.
    ui::RichText* caption = Text(e, node, "Label", {0, 4}, {size.x - 40, size.y - 24}, 48, key);
    caption->bold = true;
    if (label) *label = caption;
    auto* button = node->AddComponent<ui::Button>();
    // An empty function is not registered, because calling an empty std::function throws.
    if (press) button->AddClickListener(std::move(press));
    return button;
}

ui::Button* CloseButton(Engine& e, GameObject* panel, std::function<void()> press) {
    GameObject* node = UiNode(e, "Close", panel, {1, 1}, {-72, -72}, {96, 96});
    Picture(node, "UI\\close");
    auto* button = node->AddComponent<ui::Button>();
    // Registered without a check, so `press` must hold a real function here, unlike in TextButton.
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
    // The panel must already have its final size, as the title is placed once from it: a 1000 by
    // 1760 panel puts the title at height 780 with width 780. The 220 taken off the width keeps
    // the text clear of the close cross.
    const Vec2 size = panel->transform().sizeDelta();
    ui::RichText* title = Text(e, panel, "Title", {0, size.y / 2 - 100}, {size.x - 220, 100}, 66, key);
    title->bold = true;
    return title;
}

void RegisterClosable(GameObject* popup, GameObject* panel, std::function<void()> close) {
    // The cross gets a copy of `close` first; only then may the original be moved into the back
    // action.
    CloseButton(popup->engine(), panel, close);
    RegisterScreen(popup, std::move(close));
}

void RegisterScreen(GameObject* popup, std::function<void()> back) {
    popup->AddComponent<ScreenPopup>();
    // A popup given no `back` simply gets no BackAction.
    if (back) popup->AddComponent<BackAction>(std::move(back));
    // Hidden first: the panels take an element registered while shown for the open popup.
    popup->SetActive(false);
    ui::Panels::Instance().RegisterPopup(popup);
}

GameObject* ScrollList(Engine& e, GameObject* parent, const std::string& name, Vec2 position, Vec2 size, float spacing) {
    GameObject* view = UiNode(e, name + "View", parent, {0.5f, 0.5f}, position, size);
    Picture(view, "", Color{0, 0, 0, 0});  // catches the drags and wheel turns between the items
    view->AddComponent<ui::RectMask>();
    auto* scroll = view->AddComponent<ui::ScrollRect>();
    GameObject* content = e.CreateUIObject(name, view);
    Transform& t = content->transform();
    // The content hangs from the view's top edge at full width with its pivot at the top, so added
    // rows extend it downwards and the first row keeps its place. The starting height is the
    // view's own; the fitter then follows the children.
    t.SetAnchorMin({0, 1});
    t.SetAnchorMax({1, 1});
    t.SetPivot({0.5f, 1});
    t.SetSizeDelta({0, size.y});
    auto* flow = content->AddComponent<ui::FlowLayoutGroup>();
    flow->childAlignment = ui::ChildAlignment::UpperCenter;
    flow->spacingX = spacing;
    flow->spacingY = spacing;
    flow->padding = {0, 0, spacing, spacing};
    content->AddComponent<ui::ContentSizeFitter>()->fitHeight = true;
    scroll->content = content;
    return content;
}

PriceButton* PriceButtonNode(Engine& e, GameObject* parent, const std::string& name, Vec2 position, Vec2 size,
                             ui::RichText** action, std::function<void()> press) {
    GameObject* node = UiNode(e, name, parent, {0.5f, 0.5f}, position, size);
    ui::Image* background = Picture(node, "UI\\button_green");
    background->preserveAspect = false;
    auto* price = node->AddComponent<PriceButton>();
    price->image = background;
    price->icon = Picture(UiNode(e, "Icon", node, {0, 0.5f}, {size.y * 0.55f, 4}, {size.y * 0.55f, size.y * 0.55f}),
                          "UI\\icon_upgrade");
    // The measures follow the button's height: at 400 by 100 the icon is 55 wide, and the texts
    // are 240 by 40, moved 30 to the right to make room for it.
    const Vec2 textSize{size.x - size.y * 1.6f, size.y * 0.4f};
    const float textX = size.y * 0.3f;
    // A non-null `action` both asks for the caption and receives it; the price then moves below
    // the middle instead of standing alone near the centre.
    if (action) {
        *action = Text(e, node, "Action", {textX, size.y * 0.17f}, textSize, 44);
        (*action)->bold = true;
    }
    price->text = Text(e, node, "Price", {textX, action ? -size.y * 0.2f : 4}, textSize, 42);
    price->text->bold = true;
    // Exactly one handler is attached, so a given `press` has to trigger the spending itself. The
    // default one goes through Call and does nothing once the price view is gone.
    node->AddComponent<ui::Button>()->AddClickListener(press ? std::move(press) : Call(price, &PriceButton::Click));
    return price;
}

AttentionMark* AttentionBadge(Engine& e, GameObject* node, const std::string& path, float size) {
    GameObject* badge = UiNode(e, "Attention", node, {1, 1}, {-size * 0.3f, -size * 0.3f}, {size, size});
    // The component sits on the outer node, which stays active, while only the inner mark starts
    // hidden; hiding the badge itself would switch off the component too.
    auto* attention = badge->AddComponent<AttentionMark>();
    GameObject* mark = UiNode(e, "Mark", badge, {0.5f, 0.5f}, {0, 0}, {size, size});
    Picture(mark, "UI\\mark");
    mark->SetActive(false);
    attention->mark = mark;
    attention->path = path;
    return attention;
}

Template ChestItemTemplate() {
    return [](Engine& e, GameObject* parent) {
        GameObject* slot = UiNode(e, "ChestItem", parent, {0.5f, 0.5f}, {0, 0}, {220, 250});
        // The contents hang under a stretched inner node, so the view can address them together
        // apart from the slot that the layout places.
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
        // Icon and left-aligned amount both hang from the entry's left edge, so the number starts
        // beside the icon whatever its length.
        view->text = Label(e, entry, "Amount", {0, 0.5f}, {200, 0}, {200, 90}, 56);
        view->text->bold = true;
        view->text->horizontalAlign = ui::HorizontalAlign::Left;
        return entry;
    };
}

Template EntityThumbTemplate() {
    return [](Engine& e, GameObject* parent) {
        GameObject* node = UiNode(e, "Thumb", parent, {0.5f, 0.5f}, {0, 0}, {170, 200});
        auto* thumb = node->AddComponent<EntityThumb>();
        // What greys out while the entity is not owned; the highlight and the marker stay bright.
        GameObject* body = UiNode(e, "Body", node, {0.5f, 0.5f}, {0, 0}, {170, 200});
        body->AddComponent<ui::Grayscale>();
        thumb->frame = Picture(UiNode(e, "Frame", body, {0.5f, 0.5f}, {0, 20}, {160, 160}), "UI\\thumb");
        thumb->icon = Picture(UiNode(e, "Icon", body, {0.5f, 0.5f}, {0, 22}, {120, 120}), "Entity\\None");
        GameObject* level = UiNode(e, "Level", body, {0.5f, 0}, {0, 20}, {150, 44});
        // The view keeps the object rather than the image, so that the icon can be switched on and
        // off as a whole.
        thumb->levelIcon = &Picture(UiNode(e, "Icon", level, {0, 0.5f}, {40, 0}, {40, 40}), "Entity\\Exp")->gameObject();
        thumb->levelText = Label(e, level, "Text", {0, 0.5f}, {100, 0}, {90, 44}, 36);
        thumb->levelText->bold = true;
        thumb->levelText->horizontalAlign = ui::HorizontalAlign::Left;
        // The lock takes the same spot as the level row, so showing both would overlap them.
        thumb->locked = &Picture(UiNode(e, "Locked", body, {0.5f, 0}, {0, 20}, {48, 48}), "UI\\lock")->gameObject();
        thumb->gray = node->AddComponent<Grayscalable>();
        // The ring starts fully transparent, and it lets the pointer through because it covers the
        // frame.
        thumb->selectedImage = Picture(UiNode(e, "Selected", node, {0.5f, 0.5f}, {0, 20}, {192, 192}), "UI\\thumb_ring",
                                       Color{0, 0, 0, 0});
        thumb->selectedImage->raycastTarget = false;
        // The path is empty because the template does not know yet which entity the thumbnail will
        // show.
        thumb->mark = AttentionBadge(e, node, "", 52);
        auto* button = node->AddComponent<ui::Button>();
        // The node has no image of its own, so the button uses the frame as its graphic.
        button->targetGraphic = thumb->frame.get();
        button->AddClickListener(Call(thumb, &EntityThumb::Click));
        return node;
    };
}

Template SectionTitleTemplate(float width) {
    // The width is captured by value, since the template runs after this function has returned.
    return [width](Engine& e, GameObject* parent) {
        GameObject* node = UiNode(e, "Section", parent, {0.5f, 0.5f}, {0, 0}, {width, 80});
        ui::RichText* label = Label(e, node, "Title", {0.5f, 0.5f}, {0, 0}, {width - 40, 70}, 46);
        label->bold = true;
        label->color = Color::Bytes(140, 225, 255);
        return node;
    };
}

}  // namespace nf::sapce
