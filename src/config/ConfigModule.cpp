/*
 * Owns the current configuration record and decides what may replace it. At start-up the file's
 * text goes through ChooseRecord, and whatever cannot be read or used gives way to the built-in
 * defaults. A later replacement through SetData must first pass ConfigProblems, so a refused
 * record leaves data_ and version_ as they were. Both are plain statics without a lock, shared by
 * the loading, swapping and saving methods.
 */
#include "config/ConfigModule.h"

#include <stdexcept>

#include "config/DataFolder.h"
#include "config/DeviceLanguage.h"
#include "framework/Game.h"
#include "framework/Localization.h"
#include "framework/Log.h"
#include "platform/Log.h"
#include "values/TextFile.h"

namespace nf {

std::optional<ConfigData> Config::data_;
std::uint64_t Config::version_ = 0;

namespace {

std::string Join(const std::vector<std::string>& texts) {
    std::string out;
    for (const auto& text : texts) out += (out.empty() ? "" : "; ") + text;
    return out;
}

}  // namespace

std::vector<std::string> ConfigProblems(ConfigData& config, const std::string& record) {
    RecordCheck check(record);
    config.Check(check);
    return check.Refusals();
}

engine::Promise<void> Config::Initialize() {
    // The folder must be set first: LoadLocalConfig reads its file through the text helpers that
    // this call points at the data folder.
    UseStorageDataFolder();
    Localization::SetLanguageTable(&DeviceTranslationCode);
    return LoadLocalConfig();
}

const ConfigData& Config::Data() {
    if (!data_) throw std::logic_error("Config.Data was read before the Config module started");
    return *data_;
}

bool Config::SetData(ConfigData d) {
    // The check may mend `d` in place, so it has to run before the move below; what becomes
    // current is the mended record.
    if (const auto problems = ConfigProblems(d, "config " + d.version); !problems.empty()) {
        engine::log::Error("Config " + d.version + " refused, the current one stays: " + Join(problems));
        return false;
    }
    data_ = std::move(d);
    // Counted only after the swap, so a refusal does not make caches rebuild for nothing.
    ++version_;
    return true;
}

std::string Config::LoadRawLocalConfig() { return LoadTextFile(CONFIG_FILENAME); }

ConfigData Config::ChooseRecord(const std::string& text) {
    ConfigData defaults = BaseConfigData::CreateDefault();
    // Only the base fields are parsed to compare versions, so an old file is dropped before its
    // full record is read. A file with the same version as the defaults also loses to them.
    if (!(FromJsonText<BaseConfigData>(text).Version() > defaults.Version())) return defaults;
    ConfigData fromFile = FromJsonText<ConfigData>(text);
    if (const auto problems = ConfigProblems(fromFile, CONFIG_FILENAME); !problems.empty()) {
        engine::log::Error(std::string(CONFIG_FILENAME) + " is unusable, the defaults are used: " + Join(problems));
        return defaults;
    }
    return fromFile;
}

engine::Promise<void> Config::LoadLocalConfig() {
    Log::Message("Loading Local Config...");
    // One step covers both outcomes below, since the record is replaced whether the file or the
    // defaults win.
    ++version_;
    try {
        data_ = ChooseRecord(LoadRawLocalConfig());
    } catch (...) {
        Log::Message("Can't load local Config, creating a blank one...");
        data_ = BaseConfigData::CreateDefault();
    }
    return engine::Promise<void>::Resolved();
}

engine::Promise<void> Config::SaveLocalConfig() {
    if (!data_) return engine::Promise<void>::Rejected();
    try {
        SaveTextFile(CONFIG_FILENAME, ToJsonText(*data_));
        Log::Message("Saved local Config... ");
    } catch (...) {
        Log::Error(engine::ErrorText(std::current_exception()));
    }
    return engine::Promise<void>::Resolved();
}

void Config::SaveConfig() { SaveLocalConfig(); }

// Leaves data_ and version_ alone, so the running game sees no change. The file gets the record as
// ConfigProblems mended it, and at the next start ChooseRecord takes it only if it is newer than
// the defaults.
bool Config::SaveForNextStart(ConfigData d) {
    if (const auto problems = ConfigProblems(d, "config " + d.version); !problems.empty()) {
        engine::log::Error("Config " + d.version + " refused: " + Join(problems));
        return false;
    }
    try {
        SaveTextFile(CONFIG_FILENAME, ToJsonText(d));
        return true;
    } catch (...) {
        Log::Error(engine::ErrorText(std::current_exception()));
        return false;
    }
}

engine::Promise<void> Config::MigrateConfig() {
    return engine::Promise<void>::Resolved().Then([] {
        Log::Message("Saving Config...");
        SaveConfig();
    });
}

void RegisterConfigModule(ModuleRegistry& registry) {
    registry.Provide("Config", {.Initialize = &Config::Initialize, .OnQuit = {}, .OnFocusChanged = {}});
}

}  // namespace nf
