#pragma once
// The UI panel package: popups, side menus, menus and panel groups, registered by the name of
// their scene object, shown and hidden by name with a short transition driven by the frame.
// Elements stay in the scene; they are only activated and deactivated.
//
// One instance per engine (Panels::Instance()), on an object of its own kept across scene
// loads; main thread only. At most one popup, one side menu and one menu are open at a time:
// opening another closes the current one first. An element is active, and found by name among
// active objects, as soon as its open call returns; the "current" queries answer null as soon
// as a close is asked for, even while the closing transition still runs. A closing element
// lets the pointer through.
//
// Transitions last `transitionSeconds`: popups and side menus scale from 0.9 and fade in, menus
// and panel groups fade. The fade goes through a PanelFade (a CanvasGroup the package adds);
// the element's own scale is put back when its transition ends.
//
// A shown element is drawn over its siblings, except that a menu stays under the popups, side
// menus and panel groups already showing.
#include <map>
#include <string>

#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/ui/CanvasGroup.h"

namespace engine::ui {

enum class PanelKind { Popup, SideMenu, Menu, PanelGroup };

class Panels : public Component {
public:
    static constexpr float kOpeningScale = 0.9f;

    // The instance of the current engine, made on first use.
    static Panels& Instance();

    float transitionSeconds = 0.2f;

    // Registers (or replaces) the element by its object's name. Null is refused (false).
    bool Register(PanelKind kind, GameObject* element);
    bool RegisterPopup(GameObject* element) { return Register(PanelKind::Popup, element); }
    bool RegisterSideMenu(GameObject* element) { return Register(PanelKind::SideMenu, element); }
    bool RegisterMenu(GameObject* element) { return Register(PanelKind::Menu, element); }
    bool RegisterPanelGroup(GameObject* element) { return Register(PanelKind::PanelGroup, element); }
    bool IsRegistered(const std::string& name) const;

    // Unknown names (or an element of another kind, or destroyed) are logged and change nothing.
    bool OpenPopup(const std::string& name);
    void ClosePopup();
    GameObject* CurrentPopup() const { return ObjectOf(currentPopup_); }

    bool OpenSideMenu(const std::string& name);
    void CloseSideMenu();
    GameObject* CurrentSideMenu() const { return ObjectOf(currentSideMenu_); }

    bool OpenMenu(const std::string& name);
    void CloseMenu();
    GameObject* CurrentMenu() const { return ObjectOf(currentMenu_); }

    bool ShowPanelGroup(const std::string& name);
    bool HidePanelGroup(const std::string& name);
    bool SetPanelGroup(const std::string& name, bool visible) {
        return visible ? ShowPanelGroup(name) : HidePanelGroup(name);
    }
    bool IsPanelGroupShown(const std::string& name) const;

    // Whether any element is still opening or closing.
    bool InTransition() const;

    void Update() override;
    std::string TypeName() const override { return "Panels"; }

private:
    enum class Phase { Hidden, Opening, Shown, Closing };
    struct Element {
        PanelKind kind = PanelKind::Popup;
        Ref<GameObject> object;
        Vec3 restingScale{1, 1, 1};
        Phase phase = Phase::Hidden;
        float progress = 0;  // 0 hidden .. 1 shown
    };

    Element* Find(const std::string& name, PanelKind kind, const char* operation);
    static GameObject* ObjectOf(const Element* e) { return e ? e->object.get() : nullptr; }
    bool OpenExclusive(const std::string& name, PanelKind kind, Element*& current, const char* operation);
    void Close(Element*& current);
    void PlaceOnTop(Element& e);
    void Show(Element& e);
    void Hide(Element& e);
    void Apply(Element& e);
    void SetLook(Element& e, float shown, bool live);
    bool Scales(const Element& e) const { return e.kind == PanelKind::Popup || e.kind == PanelKind::SideMenu; }

    std::map<std::string, Element> elements_;  // never erased: the current ones below stay valid
    bool inMotion_ = false;  // some element may be opening or closing: Update has work
    // The open elements, found once when opened: the game asks for them many times a frame.
    Element* currentPopup_ = nullptr;
    Element* currentSideMenu_ = nullptr;
    Element* currentMenu_ = nullptr;
};

}  // namespace engine::ui
