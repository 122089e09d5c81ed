#pragma once
// The Profile module: owns the current player record. At start-up it reads "profile.json"
// from the data folder (falling back to its backup, then to a blank record) and saves the
// record when asked, when the app loses focus and when it quits. Static, main thread only.
#include <optional>
#include <string>

#include "platform/Promise.h"
#include "platform/system/SaveWriter.h"
#include "profile/ProfileData.h"
#include "profile/ProfileTransfer.h"

namespace nf {

class Profile {
public:
    static constexpr const char* PROFILE_FILENAME = "profile.json";

    // Module entry: installs the record's hooks, then LoadLocalProfile.
    static engine::Promise<void> Initialize();

    // The current record; a default one is created on the first read when none exists.
    static ProfileData& Data();
    // LoadLocalProfile has run: saving is allowed from then on.
    static bool LoadedOnce() { return loadedOnce_; }

    // The text of the file; throws TextFileError when it is missing or unreadable.
    static std::string LoadRawLocalProfile();
    // Always resolved: the file's record (migrated), its backup's, or a blank one.
    static engine::Promise<void> LoadLocalProfile();
    // Rejected (no error object) before LoadLocalProfile ran, writing nothing, so an early
    // default record never replaces a file not read yet. Otherwise stamps updatedAt, hands
    // the save to the save writer and resolves; the record is snapshotted at the start of the
    // next frame (several saves in a frame make one) and written off the main thread. A failed
    // write is logged and the file on disk stays as it was.
    static engine::Promise<void> SaveLocalProfile();
    // Waits, bounded, until the saves asked for are on disk (quit, focus loss, reload).
    static void FlushSaves();
    // The current record through the gate every save passes: a value play computed that a
    // sane record cannot hold (a NaN, an overflow) is mended in place, one log line each.
    static ProfileData& CheckedForSave();
    static void SaveProfile();
    static void OverrideData(ProfileData newData);
    // Replaces the current profile with one from elsewhere (the cloud) and saves it, after
    // keeping the current one as a dated copy. False, and nothing replaced, when that copy
    // cannot be written.
    static bool ReplaceKeepingCopy(ProfileData newData);
    static engine::Promise<void> MigrateProfile();
    // A profile exported as one line of text takes the current one's place: only when the
    // whole text passes its checks, and after the current profile is kept as a dated copy.
    // Then it is saved, its settings take effect and the current scene loads again. The
    // result says what was wrong when nothing was replaced.
    static transfer::ReadResult Import(std::string_view text);

    // A new record stamped now, then the current scene again; the file waits for the next save.
    static void Reset();
    // A new record, saved, then the splash scene.
    static void HardReset();

    static void OnQuit();
    static void OnFocusChanged(bool focused);

    static void ResetForTests();

private:
    // Makes the record of `fileName` current and migrates it; false (with why) when it fails.
    static bool TryLoad(const std::string& fileName, std::string& failure);
    // TryLoad; a file that exists but fails is logged and kept from being overwritten.
    static bool TryLoadKeeping(const std::string& fileName);
    // The record's text for the writer, with the backup to keep; main thread.
    static std::optional<engine::storage::SaveJob> Snapshot();

    static std::optional<ProfileData> data_;
    static bool loadedOnce_;
};

}  // namespace nf
