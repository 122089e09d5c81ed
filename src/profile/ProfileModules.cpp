/*
 * Connects the profile's rules to the framework without making them depend on it.
 * InstallProfileHooks fills the hooks with small adapters to the config, message bus and
 * localization modules, and gives the audio side a source for the saved volumes.
 * RegisterProfileModules hands the host the start, quit and focus handlers of Profile and
 * AutoSave.
 */
#include "profile/ProfileModules.h"

#include <any>

#include "config/ConfigModule.h"
#include "config/DeviceLanguage.h"
#include "framework/Game.h"
#include "framework/Localization.h"
#include "framework/ProfileVolumes.h"
#include "framework/Rx.h"
#include "platform/system/App.h"
#include "profile/AutoSave.h"
#include "profile/ProfileHost.h"
#include "profile/ProfileModule.h"

namespace nf {
namespace {

// What the rules read should they run before the Config module started.
const ConfigData& BuiltInConfig() {
    static const ConfigData defaults;
    return defaults;
}

}  // namespace

void InstallProfileHooks() {
    // Installing an empty set is the way to get the current one back. Hooks not assigned below,
    // showReward and releaseShip, thus survive when the set is installed again.
    ProfileHooks hooks = ProfileHost::Install({});
    hooks.config = []() -> const ConfigData& { return Config::HasData() ? Config::Data() : BuiltInConfig(); };
    // Before the module has a record the built-in one stands in, and it never changes.
    hooks.configVersion = [] { return Config::Version(); };
    hooks.publish = [](ProfileMessage message, std::optional<EntityId> entity) {
        Rx::Publish(static_cast<MessageId>(message), entity ? std::any(*entity) : std::any());
    };
    hooks.setTranslationLanguage = [](const std::string& code) { Localization::SetLanguageQuietly(code); };
    hooks.systemLanguage = [] { return DeviceLanguageName(engine::app::SystemLanguage()).value_or(""); };
    ProfileHost::Install(std::move(hooks));
    ProfileVolumes::SetSource([]() -> std::optional<AudioVolumes> {
        // Without this check Data() would create a default record, and its volumes would pass for
        // the player's own before the file was read.
        if (!Profile::LoadedOnce()) return std::nullopt;
        const ProfileData& data = Profile::Data();
        return AudioVolumes{data.settingsSounds, data.settingsMusic};
    });
}

void RegisterProfileModules(ModuleRegistry& registry) {
    registry.Provide("Profile", {.Initialize = &Profile::Initialize,
                                 .OnQuit = &Profile::OnQuit,
                                 .OnFocusChanged = &Profile::OnFocusChanged});
    registry.Provide("AutoSave", {.Initialize = &AutoSave::Initialize,
                                  .OnQuit = &AutoSave::OnQuit,
                                  .OnFocusChanged = &AutoSave::OnFocusChanged});
}

}  // namespace nf
