#pragma once
// The Config module: owns the current balance record. At start-up it keeps the record of
// "config.json" in the data folder when that file is newer than the application, else the
// built-in defaults; the remote configuration may later swap the record and save it back.
// Static, main thread only.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "config/ConfigData.h"
#include "framework/Game.h"
#include "platform/Promise.h"

namespace nf {

class Config {
public:
    static constexpr const char* CONFIG_FILENAME = "config.json";

    // Module entry: points the file helpers at the engine's data folder, gives the
    // localization the device-language table, then LoadLocalConfig.
    static engine::Promise<void> Initialize();

    // The current record. Throws std::logic_error before the module has started.
    static const ConfigData& Data();
    static bool HasData() { return data_.has_value(); }
    // Changes whenever the current record is replaced (it is never changed in place), so a
    // cache of what was worked out from the record can tell when to work it out again.
    static std::uint64_t Version() { return version_; }
    // Makes `d` current, mended where it must be; nothing is saved. A record the rules cannot
    // work with (see ConfigProblems) is refused with an error line and the current one
    // stays: false then.
    static bool SetData(ConfigData d);

    // The whole text of the file; throws TextFileError when absent or unreadable.
    static std::string LoadRawLocalConfig();
    // Never fails: a missing, malformed, older or unusable file leaves the defaults current.
    static engine::Promise<void> LoadLocalConfig();
    // Rejected (no error object) while there is no record; otherwise resolved after the
    // attempt, a failure being logged.
    static engine::Promise<void> SaveLocalConfig();
    static void SaveConfig();
    // Writes `d` to the file without making it current, for the next start; false (logged)
    // when the rules cannot work with it or the write failed.
    static bool SaveForNextStart(ConfigData d);
    static engine::Promise<void> MigrateConfig();

    static void ResetForTests() {
        data_.reset();
        ++version_;
    }

private:
    // The file's record when it is newer than the defaults; the defaults otherwise.
    static ConfigData ChooseRecord(const std::string& text);

    static std::optional<ConfigData> data_;
    static std::uint64_t version_;
};

// Checks `config` (ConfigData::Check, each fix logged under the name `record`) and says what
// makes it unusable for the rules (a zero divisor, a map too large to draw, a chest deck too
// short to draw from), one text per fault; empty when it is usable, perhaps mended.
std::vector<std::string> ConfigProblems(ConfigData& config, const std::string& record);

// Plugs the Config module into the host's registry; call before Game::Init.
void RegisterConfigModule(ModuleRegistry& registry = Game::Registry());

}  // namespace nf
