/*
 * Holds the one current player record and moves it between memory and disk. Loading tries the main
 * file, then its backup, then starts blank, and tells the file keeper which files could not be
 * read. Saving only queues a request; Snapshot builds the text later, when the save writer asks
 * for it, from whatever record is current then. Code that swaps the record therefore flushes
 * first, so that a pending save still writes the old one.
 */
#include "profile/ProfileModule.h"

#include "config/DataFolder.h"
#include "framework/Game.h"
#include "framework/Log.h"
#include "framework/SceneLoader.h"
#include "platform/Log.h"
#include "platform/system/SaveWriter.h"
#include "profile/ProfileFileKeeper.h"
#include "profile/ProfileModules.h"
#include "values/HashTable.h"
#include "values/TextFile.h"

namespace nf {

std::optional<ProfileData> Profile::data_;
bool Profile::loadedOnce_ = false;

namespace {

ProfileFileKeeper& Keeper() {
    static ProfileFileKeeper keeper(Profile::PROFILE_FILENAME);
    return keeper;
}

void TellSaved(const engine::storage::SaveResult& result) {
    // A backup can fail while the write itself succeeds, so the two outcomes are logged
    // separately.
    if (!result.backupError.empty()) engine::log::Error(result.backupError);
    static const std::string saved = "Saved local profile... ";  // made once: a save is no text to build
    if (result.written) Log::Message(saved);
    else Log::Error(result.error);
}

ProfileData StampedNow(ProfileData record) {
    record.updatedAt = static_cast<double>(GameUtils::GetCurrentTimestamp());
    return record;
}

}  // namespace

engine::Promise<void> Profile::Initialize() {
    InstallProfileHooks();
    return LoadLocalProfile();
}

ProfileData& Profile::Data() {
    if (!data_) data_.emplace();
    return *data_;
}

std::string Profile::LoadRawLocalProfile() { return LoadTextFile(PROFILE_FILENAME); }

// The record is assigned before it is checked and migrated, so a throw in either step leaves it in
// data_. LoadLocalProfile covers this by going on to the backup or a blank record.
bool Profile::TryLoad(const std::string& fileName, std::string& failure) {
    try {
        data_ = ParseProfileText(LoadTextFile(fileName));
        RecordCheck check(fileName);
        data_->Check(check);
        data_->Migrate();
        Log::Message("Profile loaded. Experience: " + DoubleToText((*data_)[EntityId::Exp]));
        return true;
    } catch (...) {
        failure = engine::ErrorText(std::current_exception());
        return false;
    }
}

bool Profile::TryLoadKeeping(const std::string& fileName) {
    std::string failure;
    if (TryLoad(fileName, failure)) return true;
    // A missing file is normal on a first start and passes without an error; only one that exists
    // but fails is reported to the keeper.
    if (Keeper().Exists(fileName)) {
        engine::log::Error("Can't read " + fileName + ": " + failure);
        Keeper().FoundUnreadable(fileName);
    }
    return false;
}

engine::Promise<void> Profile::LoadLocalProfile() {
    FlushSaves();  // a save on its way lands before the file is read
    UseStorageDataFolder();
    ProfileFileKeeper& keeper = Keeper();
    keeper.Forget();
    Log::Message("Loading Local profile...");
    const std::string backup = keeper.BackupName();
    if (TryLoadKeeping(PROFILE_FILENAME)) {
        // Called for the main file only. After a restore from the backup the main file does not
        // count as good, so the next save does not rename it over the backup that was just read.
        keeper.LoadedMain();
    } else if (keeper.Exists(backup) && TryLoadKeeping(backup)) {
        engine::log::Info("Local profile restored from " + backup);
    } else {
        Log::Message("Can't load local profile, creating a blank one...");
        data_.emplace();
    }
    loadedOnce_ = true;
    return engine::Promise<void>::Resolved();
}

// Returns nothing when there is no record or building the text fails, so no job reaches the
// writer. BackupForNextWrite comes last because it marks the main file as good from then on; a
// throw while the text or path is made leaves that state untouched.
std::optional<engine::storage::SaveJob> Profile::Snapshot() {
    if (!data_) return std::nullopt;
    try {
        data_->updatedAt = static_cast<double>(GameUtils::GetCurrentTimestamp());
        std::string text = ToJsonText(CheckedForSave());
        std::string path = StartSavingTextFile(PROFILE_FILENAME);
        return engine::storage::SaveJob{std::move(path), std::move(text), Keeper().BackupForNextWrite()};
    } catch (...) {
        Log::Error(engine::ErrorText(std::current_exception()));
        return std::nullopt;
    }
}

engine::Promise<void> Profile::SaveLocalProfile() {
    if (!loadedOnce_ || !data_) return engine::Promise<void>::Rejected();
    data_->updatedAt = static_cast<double>(GameUtils::GetCurrentTimestamp());
    try {
        // When an unreadable file cannot be moved aside this throws, the request below is skipped
        // and the file stays as it is. The promise still resolves: it says the save was handled,
        // not that it reached the disk.
        Keeper().PrepareOverwrite();
        engine::storage::Saves().Request(PROFILE_FILENAME, &Profile::Snapshot, &TellSaved);
    } catch (...) {
        Log::Error(engine::ErrorText(std::current_exception()));
    }
    // A settled promise never changes, so every save hands out the same one.
    static const engine::Promise<void> requested = engine::Promise<void>::Resolved();
    return requested;
}

ProfileData& Profile::CheckedForSave() {
    // What play computed passes the same gate as what was read: no NaN or overflow is saved.
    RecordCheck check("the profile to save");
    Data().Check(check);
    return Data();
}

void Profile::FlushSaves() {
    if (!engine::storage::Saves().Flush())
        engine::log::Error("The profile is still being written; the game goes on without waiting for it");
}

void Profile::SaveProfile() { SaveLocalProfile(); }

// A save asked for before the swap writes the record it was asked for.
void Profile::OverrideData(ProfileData newData) {
    FlushSaves();
    data_ = std::move(newData);
}

// The order matters: pending saves land, the current record is written as a dated copy, and only
// then is it replaced. A failed copy returns before data_ is touched.
bool Profile::ReplaceKeepingCopy(ProfileData newData) {
    FlushSaves();
    try {
        Keeper().KeepReplaced(ToJsonText(Data()));
    } catch (...) {
        Log::Error(engine::ErrorText(std::current_exception()));
        return false;
    }
    data_ = std::move(newData);
    SaveLocalProfile();
    return true;
}

transfer::ReadResult Profile::Import(std::string_view text) {
    transfer::ReadResult result = transfer::ReadText(text);
    if (!result.profile) {
        engine::log::Info("Import refused: " + std::string(transfer::FaultKey(result.fault)) + " " + result.detail);
        return result;
    }
    if (!ReplaceKeepingCopy(std::move(*result.profile))) {
        result.fault = transfer::Fault::NotKept;
        return result;
    }
    result.profile.reset();
    ProfileData& adopted = Data();
    // The save requested in ReplaceKeepingCopy takes its snapshot later, so it normally writes the
    // record as migrated here.
    adopted.Migrate();
    if (!adopted.currentLanguage.empty()) adopted.SetLanguage(adopted.currentLanguage);
    engine::log::Info("Imported a profile; the one it replaced is kept in the data folder");
    SceneLoader::LoadScene(SceneLoader::CurrentScene());
    return result;
}

engine::Promise<void> Profile::MigrateProfile() {
    Data().Migrate();
    return engine::Promise<void>::Resolved().Then([] {
        Log::Message("Saving profile...");
        SaveProfile();
    });
}

// Unlike HardReset, this requests no save, so the old file stays on disk until something else
// saves.
void Profile::Reset() {
    FlushSaves();
    data_ = StampedNow(ProfileData{});
    GameUtils::SetNumberNotation(NumberNotation::Letters);  // the fresh record's
    SceneLoader::LoadScene(SceneLoader::CurrentScene());
}

void Profile::HardReset() {
    FlushSaves();
    data_.emplace();
    SaveLocalProfile();
    SceneLoader::LoadScene(Game::kSplashScene);
}

void Profile::OnQuit() {
    SaveLocalProfile();
    FlushSaves();
}

// Saves on losing focus and waits for the write, since a mobile system may end a background app
// without a quit call.
void Profile::OnFocusChanged(bool focused) {
    if (focused) return;
    SaveLocalProfile();
    FlushSaves();
}

void Profile::ResetForTests() {
    FlushSaves();
    data_.reset();
    GameUtils::SetNumberNotation(NumberNotation::Letters);
    loadedOnce_ = false;
    Keeper().Forget();
}

}  // namespace nf
