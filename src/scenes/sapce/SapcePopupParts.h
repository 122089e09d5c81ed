#pragma once
// Builders shared by the popups of the game screen: a dimmed full-screen root with a centred
// panel, texts from translation keys, buttons, and the item templates of the screens.
#include <functional>
#include <string>

#include "framework/Common.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Math.h"
#include "platform/Object.h"
#include "platform/ui/Button.h"
#include "platform/ui/RichText.h"

namespace nf {
class AttentionMark;
class PriceButton;
}  // namespace nf

namespace nf::sapce {

// The tall screens with a details block above a list: their panel and the list's width.
constexpr engine::Vec2 kListScreenPanel{1000, 1760};
constexpr float kListScreenWidth = 900;

// A press that reaches `view` only while it lives.
template <class T>
std::function<void()> Call(T* view, void (T::*method)()) {
    return [target = engine::Ref<T>(view), method] {
        if (T* v = target.get()) (v->*method)();
    };
}

// Full screen, dimming and catching the pointer, so nothing behind the popup is pressed.
engine::GameObject* PopupRoot(engine::Engine& e, engine::GameObject* root, const std::string& name);
engine::GameObject* Panel(engine::Engine& e, engine::GameObject* parent, engine::Vec2 size, engine::Vec2 position = {});
// A label showing the translation of `key` (empty: a label the screen writes itself).
engine::ui::RichText* Text(engine::Engine& e, engine::GameObject* parent, const std::string& name, engine::Vec2 position,
                           engine::Vec2 size, float fontSize, const std::string& key = {});
// The same, aligned to the left.
engine::ui::RichText* LeftText(engine::Engine& e, engine::GameObject* parent, const std::string& name, engine::Vec2 position,
                               engine::Vec2 size, float fontSize, const std::string& key = {});
// A button of art "UI\\button_green" or "UI\\button" with a label; the label is returned through `label`.
engine::ui::Button* TextButton(engine::Engine& e, engine::GameObject* parent, const std::string& name,
                               engine::Vec2 position, engine::Vec2 size, bool green, const std::string& key,
                               std::function<void()> press, engine::ui::RichText** label = nullptr);
// The cross in the panel's top right corner.
engine::ui::Button* CloseButton(engine::Engine& e, engine::GameObject* panel, std::function<void()> press);
// A row whose children wrap and centre (prices, reward items).
engine::GameObject* FlowRow(engine::Engine& e, engine::GameObject* parent, const std::string& name,
                            engine::Vec2 position, engine::Vec2 size, float spacing);

// The panel's bold title along its top edge.
engine::ui::RichText* Title(engine::Engine& e, engine::GameObject* panel, const std::string& key);

// A popup root with its screen's view (the object's first view) and a titled, centred panel.
template <class T>
struct PopupParts {
    engine::GameObject* popup;
    T* view;
    engine::GameObject* panel;
    engine::ui::RichText* title;
};
template <class T>
PopupParts<T> TitledPopup(engine::Engine& e, engine::GameObject* root, const std::string& name, engine::Vec2 panelSize,
                          const std::string& titleKey) {
    engine::GameObject* popup = PopupRoot(e, root, name);
    T* view = popup->template AddComponent<T>();
    engine::GameObject* panel = Panel(e, popup, panelSize);
    return {popup, view, panel, Title(e, panel, titleKey)};
}

// Gives the popup its Popup and back action, hides it and registers it with the panels.
void RegisterScreen(engine::GameObject* popup, std::function<void()> back);
// The same for a popup that closes: the close cross and the back action both close it.
void RegisterClosable(engine::GameObject* popup, engine::GameObject* panel, std::function<void()> close);

// A clipped view that scrolls its content by dragging and by the mouse wheel. Returns the
// content: as wide as the view, as tall as its children, which it wraps into centred rows
// (rows as wide as the view make a plain list).
engine::GameObject* ScrollList(engine::Engine& e, engine::GameObject* parent, const std::string& name,
                               engine::Vec2 position, engine::Vec2 size, float spacing);
// A price button of art "UI\\button_green" with its icon at the left, the price and, when
// `action` is asked for, a caption above the price. A press spends the price, or runs `press`
// instead when given (a screen that checks more before it lets the button spend).
PriceButton* PriceButtonNode(engine::Engine& e, engine::GameObject* parent, const std::string& name,
                             engine::Vec2 position, engine::Vec2 size, engine::ui::RichText** action = nullptr,
                             std::function<void()> press = {});
// A red marker in the node's top right corner, shown while the profile flags `path`.
AttentionMark* AttentionBadge(engine::Engine& e, engine::GameObject* node, const std::string& path, float size = 64);

engine::Template ChestItemTemplate();
engine::Template PriceResourceTemplate();
// A thumbnail of an entity list (EntityThumb), pressed to select what it shows.
engine::Template EntityThumbTemplate();
// A bold title across a list `width` wide.
engine::Template SectionTitleTemplate(float width);

}  // namespace nf::sapce
