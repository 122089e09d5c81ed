#pragma once
// MenusModule's operations as views call them, with the view as a (disregarded) target:
//   MenusModuleExtensions::OpenPopup(*this, "SettingsPopup");
#include <string>

#include "framework/MenusModule.h"

namespace nf::MenusModuleExtensions {

inline void OpenPopup(const Common& /*target*/, const std::string& name, ModelObject obj = {}) {
    MenusModule::OpenPopup(name, std::move(obj));
}

inline Popup* TopPopup(const Common& /*target*/) { return MenusModule::TopPopup(); }

}  // namespace nf::MenusModuleExtensions
