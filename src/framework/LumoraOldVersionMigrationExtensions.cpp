/*
 * Opens a popup or side menu through the platform's panels, then looks up the scene object of the
 * same name and fills its view with the model. The panel call has to come first, because the
 * lookup expects the object to be active by then.
 */
#include "framework/LumoraOldVersionMigrationExtensions.h"

#include "platform/Engine.h"
#include "platform/ui/Panels.h"

namespace nf::LumoraOldVersionMigrationExtensions {
namespace {

void PopulateOpenedView(const std::string& name, ModelObject model) {
    engine::GameObject* object = engine::Engine::Current().Find(name);
    // Both checks throw only after the panel was asked to open, and nothing here closes it again,
    // so a caller that catches the error must handle that.
    if (!object) throw MissingViewError("No active object " + name + " after opening it");
    auto* view = object->GetComponent<Common>();
    if (!view) throw MissingViewError("Object " + name + " has no view to populate");
    view->Populate(std::move(model));
}

}  // namespace

void OpenPopup(const Common& /*target*/, const std::string& name, ModelObject model) {
    engine::ui::Panels::Instance().OpenPopup(name);
    PopulateOpenedView(name, std::move(model));
}

void OpenSideMenu(const Common& /*target*/, const std::string& name, ModelObject model) {
    engine::ui::Panels::Instance().OpenSideMenu(name);
    PopulateOpenedView(name, std::move(model));
}

void ClosePopup(const Common& /*target*/) { engine::ui::Panels::Instance().ClosePopup(); }

}  // namespace nf::LumoraOldVersionMigrationExtensions
