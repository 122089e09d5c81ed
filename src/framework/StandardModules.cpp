// The game's module table. Framework modules of this folder bring their real operations;
// the others carry a stand-in until their own folder provides the real ones.
#include "framework/Localization.h"
#include "framework/Log.h"
#include "framework/ModuleRegistry.h"
#include "framework/SceneLoader.h"
#include "platform/MainThread.h"

namespace nf {
namespace {

// TO BE REPLACED by the module's own Initialize: ready at once.
ModuleOps StandInReadyAtOnce(bool ownSceneObject) {
    return {.Initialize = [ownSceneObject] {
                if (ownSceneObject) LumoraModule::CreateSceneObject();
                return engine::Promise<void>::Resolved();
            },
            .OnQuit = {},
            .OnFocusChanged = {}};
}

// TO BE REPLACED by the module's own Initialize: its outside service "answers" on the next frame.
ModuleOps StandInReadyLater(bool ownSceneObject) {
    return {.Initialize = [ownSceneObject] {
                if (ownSceneObject) LumoraModule::CreateSceneObject();
                engine::Promise<void> ready;
                engine::PostToMainThread([ready] { ready.Resolve(); });
                return ready;
            },
            .OnQuit = {},
            .OnFocusChanged = {}};
}

ModuleOps Real(std::function<engine::Promise<void>()> initialize) {
    return {.Initialize = std::move(initialize), .OnQuit = {}, .OnFocusChanged = {}};
}

}  // namespace

ModuleRegistry ModuleRegistry::Standard() {
    constexpr bool kFramework = true;
    constexpr bool kGame = false;
    constexpr bool kOwnObject = true;
    constexpr bool kNoObject = false;
    return ModuleRegistry({
        {"Ads", kGame, {"Config", "SceneLoader", "Log"}, StandInReadyLater(kOwnObject)},
        {"AutoSave", kGame, {"Profile", "RemoteProfile"}, StandInReadyAtOnce(kOwnObject)},
        {"Log", kGame, {}, Real(&Log::Initialize)},
        {"UUID", kGame, {}},
        {"MenusModule", kFramework, {}},
        {"Analytics", kFramework, {"Config", "RemoteProfile"}, StandInReadyLater(kNoObject)},
        {"Config", kFramework, {}, StandInReadyAtOnce(kNoObject)},
        {"GameAssets", kFramework, {}},
        {"Localization", kFramework, {"Config"}, Real(&Localization::Initialize)},
        {"Music", kFramework, {}, StandInReadyAtOnce(kOwnObject)},
        {"Notifications", kFramework, {"Config", "RemoteConfig"}, StandInReadyAtOnce(kNoObject)},
        {"Profile", kFramework, {"Config"}, StandInReadyAtOnce(kNoObject)},
        {"RemoteConfig", kFramework, {"Config", "Analytics"}, StandInReadyLater(kNoObject)},
        {"RemoteProfile", kFramework, {"Profile"}, StandInReadyLater(kNoObject)},
        {"Rx", kFramework, {}},
        {"SceneLoader", kFramework, {}, Real(&SceneLoader::Initialize)},
        {"Sound", kFramework, {}, StandInReadyAtOnce(kOwnObject)},
        {"PlanNotifications", kFramework, {"Profile", "Notifications"}, StandInReadyAtOnce(kOwnObject)},
    });
}

}  // namespace nf
