/*
 * Holds the module list and checks it once, on construction, so that later code can rely on unique
 * names and known dependencies. Provide and Find then search the list by name, in order.
 */
#include "framework/ModuleRegistry.h"

#include <set>
#include <stdexcept>

#include "framework/Game.h"

namespace nf {

ModuleRegistry::ModuleRegistry(std::vector<LumoraModule> modules) : modules_(std::move(modules)) {
    std::set<std::string> names;
    for (const auto& module : modules_) {
        if (module.Name() == Game::kGameModule)
            throw std::invalid_argument("Module name '" + module.Name() + "' is reserved for the host");
        if (!names.insert(module.Name()).second)
            throw std::invalid_argument("Module '" + module.Name() + "' is registered twice");
    }
    // A second pass, because a module may depend on one listed after it. With A depending on B and
    // the order A, B, checking during the first pass would reject A before B's name was collected.
    for (const auto& module : modules_)
        for (const auto& dependency : module.GetDependencies())
            if (!names.count(dependency))
                throw std::invalid_argument("Module '" + module.Name() + "' depends on unknown module '" +
                                            dependency + "'");
}

void ModuleRegistry::Provide(const std::string& name, ModuleOps ops) {
    for (auto& module : modules_) {
        if (module.Name() == name) {
            module.SetOps(std::move(ops));
            return;
        }
    }
    throw std::invalid_argument("There is no module '" + name + "' to provide operations for");
}

// The pointer leads into modules_, so it must not be kept after the registry is destroyed or
// reassigned. An unknown name gives null here, whereas Provide throws.
const LumoraModule* ModuleRegistry::Find(const std::string& name) const {
    for (const auto& module : modules_)
        if (module.Name() == name) return &module;
    return nullptr;
}

}  // namespace nf
