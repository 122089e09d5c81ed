#pragma once
// The ordered set of modules the host starts. The order is the scan order of start-up: among
// modules ready at the same moment, the earlier entry starts first.
//
// The game's table is Standard(). Each module's own folder plugs its operations into its entry
// before Game::Init, e.g. from the app's start-up:
//
//     Game::Registry().Provide("Config", {.Initialize = &Config::Initialize});
//
// Entries not provided yet keep a stand-in that becomes ready at once or on the next frame.
#include <string>
#include <vector>

#include "framework/LumoraModule.h"

namespace nf {

class ModuleRegistry {
public:
    ModuleRegistry() = default;
    // Throws std::invalid_argument for a duplicate name, the reserved name "Game", or a
    // dependency on a module that is not in the list.
    explicit ModuleRegistry(std::vector<LumoraModule> modules);

    // The game's 18 modules with their dependencies, in start-up scan order.
    static ModuleRegistry Standard();

    // Replaces the operations of the named entry. Throws std::invalid_argument for an unknown name.
    void Provide(const std::string& name, ModuleOps ops);

    const std::vector<LumoraModule>& Modules() const { return modules_; }
    const LumoraModule* Find(const std::string& name) const;
    std::size_t Size() const { return modules_.size(); }

private:
    std::vector<LumoraModule> modules_;
};

}  // namespace nf
