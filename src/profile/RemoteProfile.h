#pragma once
// The RemoteProfile module: keeps a copy of the profile in the player's cloud saves. At
// start-up it signs the local player in to the configured cloud target and keeps whichever
// of the local and cloud profiles has more experience; afterwards every save also writes the
// cloud copy. A cloud copy is checked like a local file and adopted only when it needed no
// mending; the local profile it replaces is kept as a dated copy in the data folder. In
// development mode there is no sign-in and no cloud copy. Static, main thread.
//
// Nothing waits on the cloud: the module is ready on the next frame, and the first sync goes
// on behind the splash or the play. A cloud copy that arrives ahead is adopted when it comes;
// in play the current scene starts again on it.
//
// The cloud copy is written only once it is known not to hold more progress than this one:
// after the first sync read it (or found none). Saves asked for while that sync is on its
// way wait for it; a copy that could not be read is left alone, and each later save reads it
// again first.
#include <string>

#include "framework/Game.h"
#include "platform/Promise.h"
#include "platform/Routine.h"
#include "platform/net/ServiceSettings.h"
#include "profile/ProfileData.h"

namespace nf {

class RemoteProfile {
public:
    static constexpr const char* kDeveloperName = "_Developer_";

    // The cloud target, its token and time limit, and the development mode.
    static void Configure(const engine::net::ServiceSettings& settings);

    // Module entry, answered on the next frame like any outside service; the sign-in and the
    // first sync (LoadRemoteProfile) run on without holding the start-up.
    static engine::Promise<void> Initialize();
    // Sign-in, then InitialSync. Always resolves; a failed sign-in logs "connecting failure".
    static engine::Promise<void> LoadRemoteProfile();
    // Reads the cloud copy and keeps the profile with strictly more experience, then saves
    // locally. Always resolves.
    static engine::Promise<void> InitialSync();
    // Hands a snapshot of the current profile to the cloud-save component, which makes it
    // into text and sends it off the main thread (see above for when).
    static void SaveRemoteProfile();

    static bool IsAuthenticated() { return authenticated_; }
    // The sign-in and first sync are still on their way.
    static bool Syncing() { return syncing_; }
    // In development mode "_Developer_"; otherwise the local player (the system user name).
    static std::string Username();
    // Username on GooglePlay, "_iOS_" + Username elsewhere: the analytics user id.
    static std::string AnalyticsUsername();

    static void OnQuit();
    static void OnFocusChanged(bool focused);

    static void ResetForTests();

    // A cloud copy that cannot be read or written: an error line in every build, and once
    // per run a notice to the player saying when it is tried again (the next autosave).
    static void ReportCloudTrouble(const std::string& why);

private:
    static engine::Promise<void> SignIn();
    // The slot's record, read off the main thread; rejected for a text that is no profile.
    static engine::Promise<ProfileData> LoadCloudCopy();
    // Checks the cloud copy like a local file; true when it needed no mending.
    static bool CheckCloudCopy(ProfileData& cloud);
    // Reads the cloud copy before the first write of a run whose first sync could not.
    static void CheckCloudThenSave();
    // Makes a sane cloud copy that is ahead the current profile, once the profile it
    // replaces is kept (nothing is replaced when it cannot be); in play the scene starts again
    // on it. Resolves when done.
    static engine::Promise<void> Adopt(ProfileData cloud);
    static engine::Routine AdoptInPlay(ProfileData cloud, std::string scene, engine::Promise<void> adopted);
    // The first sync has ended, whatever its outcome: a save asked for meanwhile goes now.
    static void SyncEnded();

    static engine::net::ServiceSettings settings_;
    static bool authenticated_;
    static bool cloudWritesAllowed_;
    static bool checkingCloud_;
    static bool syncing_;
    static bool saveAfterSync_;
    static bool noticeShown_;
};

// Configures the module, plugs it into the host's registry and makes every autosave write
// the cloud copy too; call before Game::Init.
void RegisterRemoteProfileModule(const engine::net::ServiceSettings& settings,
                                 ModuleRegistry& registry = Game::Registry());

// The name of the user running the program; "player" when the system knows none.
std::string SystemUserName();

}  // namespace nf
