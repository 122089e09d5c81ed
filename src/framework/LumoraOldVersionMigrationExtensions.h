#pragma once
// How the game opens its screens: the UI panel package opens the element by name (with its
// transition), then the view on that element's scene object is populated with the model.
// The element is active once the package has opened it, so the view is always filled while
// active, once per opening. The target view is disregarded:
//   LumoraOldVersionMigrationExtensions::OpenPopup(*this, "LockedPopup", std::int32_t{12});
#include <stdexcept>
#include <string>

#include "framework/Common.h"

namespace nf::LumoraOldVersionMigrationExtensions {

// The element has no active scene object after opening, or that object carries no view.
class MissingViewError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

// Throws MissingViewError when no active object `name` with a Common view exists afterwards.
void OpenPopup(const Common& target, const std::string& name, ModelObject model = {});
// The same for a side-menu element.
void OpenSideMenu(const Common& target, const std::string& name, ModelObject model = {});
// Closes the panel package's current popup.
void ClosePopup(const Common& target);

}  // namespace nf::LumoraOldVersionMigrationExtensions
