/*
 * Hands the host's registry the entry points of four service modules, and puts the services'
 * shared state back for tests. Registering only passes function pointers; no module is started
 * here.
 */
#include "services/ServiceModules.h"

#include "platform/services/social/SocialSdk.h"
#include "services/Ads.h"
#include "services/Analytics.h"
#include "services/Notifications.h"
#include "services/PlanNotifications.h"

namespace nf {

void RegisterServiceModules(ModuleRegistry& registry) {
    registry.Provide("Ads", {.Initialize = &Ads::Initialize, .OnQuit = {}, .OnFocusChanged = {}});
    registry.Provide("Analytics", {.Initialize = &Analytics::Initialize, .OnQuit = {}, .OnFocusChanged = {}});
    registry.Provide("Notifications", {.Initialize = &Notifications::Initialize, .OnQuit = {}, .OnFocusChanged = {}});
    // The one module here with quit and focus hooks, since its reminders are planned again at
    // those moments.
    registry.Provide("PlanNotifications", {.Initialize = &PlanNotifications::Initialize,
                                           .OnQuit = &PlanNotifications::OnQuit,
                                           .OnFocusChanged = &PlanNotifications::OnFocusChanged});
}

void ResetServicesForTests() {
    Ads::ResetForTests();
    Analytics::ResetForTests();
    Notifications::ResetForTests();
    PlanNotifications::ResetForTests();
    engine::social::SocialSdk::ResetSharedForTests();
    // An empty value restores the defaults: house advertisements, no development build.
    SetServicesSettings({});
}

}  // namespace nf
