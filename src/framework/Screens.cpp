/*
 * Hands each opening and closing to the one panel manager, then finds the opened object by name
 * and passes the model to its view. Nothing is remembered here: what is open is asked of the
 * panels each time. The panel has to open before the view is looked up, since the lookup expects
 * an active object.
 */
#include "framework/Screens.h"

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/ui/Panels.h"

namespace nf::Screens {
namespace {

engine::ui::Panels& ThePanels() { return engine::ui::Panels::Instance(); }

// Throwing from here does not close what the caller has just opened.
Common& OpenedView(const std::string& name) {
    engine::GameObject* object = engine::Engine::Current().Find(name);
    if (!object) throw MissingViewError("No active object " + name + " after opening it");
    auto* view = object->GetComponent<Common>();
    if (!view) throw MissingViewError("Object " + name + " has no view to populate");
    return *view;
}

void PopulateOpenedView(const std::string& name, ModelObject model) { OpenedView(name).Populate(std::move(model)); }

}  // namespace

void Open(const std::string& name, ModelObject model) {
    ThePanels().OpenPopup(name);
    PopulateOpenedView(name, std::move(model));
}

bool TryOpen(const std::string& name, ModelObject model) {
    try {
        Open(name, std::move(model));
    } catch (const std::exception& e) {
        engine::log::Error("Cannot open " + name + ": " + e.what());
        return false;
    }
    // Asked afresh because filling the view may itself close this popup or open another; the
    // answer is then false although no error was logged.
    return IsCurrent(name);
}

bool OpenAsIs(const std::string& name) { return ThePanels().OpenPopup(name); }

void OpenSideMenu(const std::string& name, ModelObject model) {
    ThePanels().OpenSideMenu(name);
    PopulateOpenedView(name, std::move(model));
}

Common& OpenSideMenuView(const std::string& name) {
    ThePanels().OpenSideMenu(name);
    return OpenedView(name);
}

bool OpenMenu(const std::string& name) { return ThePanels().OpenMenu(name); }

void ShowGroup(engine::GameObject& group, ModelObject model) {
    if (!ThePanels().ShowPanelGroup(group.name())) group.SetActive(true);
    // Filled only after it is shown; a group without a view drops the model.
    if (Common* view = group.GetComponent<Common>()) view->Populate(std::move(model));
}

void HideGroup(engine::GameObject& group) {
    // The test is whether the group is shown, not whether the panels know it, so a known group
    // that is not showing is also just deactivated.
    if (ThePanels().IsPanelGroupShown(group.name())) ThePanels().HidePanelGroup(group.name());
    else group.SetActive(false);
}

void Close() { ThePanels().ClosePopup(); }

void Close(const Common& screen) {
    // Compares the object, not its name. With no popup open Current() is null and nothing is
    // closed.
    if (Current() == &screen.gameObject()) Close();
}

void CloseSideMenu() { ThePanels().CloseSideMenu(); }

engine::GameObject* Current() { return ThePanels().CurrentPopup(); }

bool IsCurrent(const std::string& name) {
    const engine::GameObject* open = Current();
    return open && open->name() == name;
}

engine::GameObject* CurrentSideMenu() { return ThePanels().CurrentSideMenu(); }

}  // namespace nf::Screens
