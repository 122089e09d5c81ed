#pragma once
// Start-up wiring of the platform-service modules into the framework host.
#include "framework/Game.h"

namespace nf {

// Plugs Ads, Analytics, Notifications and PlanNotifications into the host's registry; call
// before Game::Init, after SetServicesSettings.
void RegisterServiceModules(ModuleRegistry& registry = Game::Registry());

// Empties every static of the services, so each test starts anew; reminders then reach no
// desktop until a test hands in its own scheduler.
void ResetServicesForTests();

}  // namespace nf
