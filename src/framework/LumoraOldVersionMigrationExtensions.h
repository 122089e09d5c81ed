#pragma once
// The screen operations under the names views call them with, a (disregarded) view as target.
// They only hand on to Screens, the one way to open and close a screen; new code calls that.
#include <string>

#include "framework/Common.h"
#include "framework/Screens.h"

namespace nf::LumoraOldVersionMigrationExtensions {

using MissingViewError = Screens::MissingViewError;

inline void OpenPopup(const Common& /*target*/, const std::string& name, ModelObject model = {}) {
    Screens::Open(name, std::move(model));
}
inline void OpenSideMenu(const Common& /*target*/, const std::string& name, ModelObject model = {}) {
    Screens::OpenSideMenu(name, std::move(model));
}
inline void ClosePopup(const Common& /*target*/) { Screens::Close(); }

}  // namespace nf::LumoraOldVersionMigrationExtensions
