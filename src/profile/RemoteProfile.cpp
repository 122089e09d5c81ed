/*
 * Decides by experience whether the local or the cloud profile may replace the other. Initialize
 * starts LoadRemoteProfile, which signs in and runs InitialSync; that either hands the cloud copy
 * to Adopt or opens uploads through cloudWritesAllowed_. SaveRemoteProfile is the gate for
 * uploads: it postpones them while syncing_ is set and goes through CheckCloudThenSave while they
 * are not allowed. The flags are shared by callbacks without a lock, so these must run on the main
 * thread. Configure has to come before Initialize, which reads the settings.
 */
#include "profile/RemoteProfile.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "framework/GameRoot.h"
#include "framework/Localization.h"
#include "framework/Log.h"
#include "framework/SceneLoader.h"
#include "platform/Log.h"
#include "platform/MainThread.h"
#include "platform/Routine.h"
#include "profile/CloudNotice.h"
#include "profile/AutoSave.h"
#include "profile/PlayCloudDataManager.h"
#include "profile/ProfileModule.h"

namespace nf {

engine::net::ServiceSettings RemoteProfile::settings_;
bool RemoteProfile::authenticated_ = false;
// Opened when the cloud copy is missing, is not ahead, or has been adopted. Until then
// SaveRemoteProfile reads the cloud copy instead of writing it.
bool RemoteProfile::cloudWritesAllowed_ = false;
bool RemoteProfile::checkingCloud_ = false;
bool RemoteProfile::syncing_ = false;
// A single flag, so any number of saves asked for during the sync become one, made from the
// profile as it is when the sync ends.
bool RemoteProfile::saveAfterSync_ = false;
bool RemoteProfile::noticeShown_ = false;

namespace {

using engine::Promise;

// The type held in an exception pointer shows only when it is thrown again. A null error or any
// other type gives false.
bool IsMissingCopy(const engine::Error& error) {
    try {
        if (error) std::rethrow_exception(error);
    } catch (const engine::net::CloudMissing&) {
        return true;
    } catch (...) {
    }
    return false;
}

double Experience(const ProfileData& profile) { return profile[EntityId::Exp]; }

}  // namespace

std::string SystemUserName() {
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    // The strings of `entry` lie in `buffer`, so the name is copied into the returned string
    // before the buffer goes. An empty name counts as none and falls through to USER.
    if (::getpwuid_r(::geteuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && *found->pw_name)
        return found->pw_name;
    if (const char* user = std::getenv("USER"); user && *user) return user;
    return "player";
}

void RemoteProfile::Configure(const engine::net::ServiceSettings& settings) { settings_ = settings; }

Promise<void> RemoteProfile::Initialize() {
    Promise<void> ready;
    // Sign-in is an outside service: the module answers on the next frame, so the local
    // modules the start-up lists before it are active first, and never later, so neither the
    // splash nor the autosave waits on the cloud.
    engine::PostToMainThread([ready] {
        if (ready.IsPending()) ready.Resolve();
    });
    if (settings_.dev) return ready;
    // Set before the call, because LoadRemoteProfile can return a promise that is already settled.
    // Set afterwards, the flag could outlive SyncEnded and hold back every save.
    syncing_ = true;
    LoadRemoteProfile().Then(&RemoteProfile::SyncEnded);
    return ready;
}

// syncing_ is cleared before the save; otherwise SaveRemoteProfile would only note the request
// again and return.
void RemoteProfile::SyncEnded() {
    syncing_ = false;
    if (!saveAfterSync_) return;
    saveAfterSync_ = false;
    SaveRemoteProfile();
}

Promise<void> RemoteProfile::SignIn() {
    engine::net::CloudStoreOptions options;
    options.timeout = settings_.requestTimeout;
    PlayCloudDataManager& cloud = PlayCloudDataManager::Instance();
    // A CloudError becomes a rejected promise and reaches the handler in LoadRemoteProfile that
    // may tell the player. Other exceptions pass through to that method's catch, which only logs
    // them.
    try {
        cloud.UseStore(engine::net::MakeCloudStore(settings_.cloudTarget, settings_.cloudToken, options));
    } catch (const engine::net::CloudError&) {
        return Promise<void>::Rejected(std::current_exception());
    }
    return cloud.Open();
}

Promise<void> RemoteProfile::LoadRemoteProfile() {
    if (authenticated_) return Promise<void>::Resolved();
    Log::Message("social.localUser.authenticated = false");
    Log::Message("RemoteProfile: connecting to the cloud saves (" + settings_.Describe() + ")");
    Promise<void> signedIn;
    try {
        signedIn = SignIn();
    } catch (...) {
        Log::Error(engine::ErrorText(std::current_exception()));
        return Promise<void>::Resolved();
    }
    return signedIn.Then(
        [] {
            authenticated_ = true;
            return InitialSync();
        },
        [](engine::Error error) {
            Log::Message("RemoteProfile: " + engine::ErrorText(error));
            Log::Error("connecting failure");
            // No target configured is a choice, not a trouble.
            if (!settings_.cloudTarget.empty()) ReportCloudTrouble("cannot connect to the cloud saves: " + engine::ErrorText(error));
        });
}

Promise<void> RemoteProfile::InitialSync() {
    return LoadCloudCopy()
        .Then([](const ProfileData& copy) {
            // The callback gets a const reference, while the check may mend the record and Adopt
            // takes it over, so both work on a copy.
            ProfileData cloud = copy;
            const bool sane = CheckCloudCopy(cloud);
            // Compared after the check, so it is the mended experience that counts. Equal
            // experience is not ahead and keeps the local profile.
            const bool ahead = Experience(cloud) > Experience(Profile::Data());
            if (!sane) {
                // A copy that needed mending is not adopted, but it is protected while it is
                // ahead: against 500 local experience, a mended 800 keeps uploads closed and a
                // mended 300 opens them.
                cloudWritesAllowed_ = !ahead;
                Log::Error("RemoteProfile: the cloud copy is not sane; the local profile is kept");
                return Promise<void>::Resolved();
            }
            if (ahead) return Adopt(std::move(cloud));
            cloudWritesAllowed_ = true;
            Profile::SaveLocalProfile();
            return Promise<void>::Resolved();
        })
        .Catch([](engine::Error error) {
            // No copy yet: nothing up there to lose.
            if (IsMissingCopy(error)) cloudWritesAllowed_ = true;
            Log::Error("Can't load from cloud");
            Log::Error(error);
            // A missing copy is normal for a first run, so it is logged without a notice to the
            // player.
            if (!IsMissingCopy(error)) ReportCloudTrouble("cannot read the cloud copy: " + engine::ErrorText(error));
        });
}

Promise<void> RemoteProfile::Adopt(ProfileData cloud) {
    const std::string scene = SceneLoader::CurrentScene();
    GameRoot* root = Game::Root();
    if (scene == Game::kSplashScene || !root) {
        // Nothing has read the profile for play yet: it is swapped at once.
        cloudWritesAllowed_ = Profile::ReplaceKeepingCopy(std::move(cloud));
        return Promise<void>::Resolved();
    }
    Promise<void> adopted;
    // The routine outlives this call, so it takes the profile and scene name by value. Its copy of
    // `adopted` settles the promise returned here.
    root->StartRoutine(AdoptInPlay(std::move(cloud), scene, adopted));
    return adopted;
}

// The swap waits for the end of the frame and the scene starts again right after it, so
// nothing of the scene that ran on the old profile writes into the new one.
engine::Routine RemoteProfile::AdoptInPlay(ProfileData cloud, std::string scene, Promise<void> adopted) {
    co_await engine::WaitForEndOfFrame{};
    cloudWritesAllowed_ = Profile::ReplaceKeepingCopy(std::move(cloud));
    if (cloudWritesAllowed_) {
        engine::log::Info("RemoteProfile: the cloud copy holds more progress and replaces the profile in play; "
                          "the kept one is in the data folder");
        // A scene that fails to load must not end the routine early: `adopted` would stay pending,
        // SyncEnded would not run and saves would go on waiting.
        try {
            SceneLoader::LoadScene(scene);
        } catch (...) {
            engine::log::Error("RemoteProfile: " + engine::ErrorText(std::current_exception()));
        }
    }
    adopted.Resolve();
}

Promise<ProfileData> RemoteProfile::LoadCloudCopy() {
    return PlayCloudDataManager::Instance().LoadFromCloud<ProfileData>(
        [](const std::string& text) { return ParseProfileText(text); });
}

// Check mends the record in place, so the caller's `cloud` may differ afterwards even when the
// result is false.
bool RemoteProfile::CheckCloudCopy(ProfileData& cloud) {
    RecordCheck check("the cloud copy");
    cloud.Check(check);
    return !check.Mended();
}

void RemoteProfile::CheckCloudThenSave() {
    // One check at a time. A save asked for meanwhile is dropped without loss, since the save
    // after the check takes the profile as it is then.
    if (checkingCloud_) return;
    checkingCloud_ = true;
    LoadCloudCopy()
        .Then([](const ProfileData& copy) {
            // Cleared on both outcomes before anything else; left set, it would turn away every
            // later check.
            checkingCloud_ = false;
            ProfileData cloud = copy;
            // Only the mending matters here. As in InitialSync, the experience after it decides
            // whether the copy may be overwritten.
            CheckCloudCopy(cloud);
            if (Experience(cloud) > Experience(Profile::Data())) {
                Log::Error("RemoteProfile: the cloud copy holds more experience; it is not overwritten");
                return;
            }
            // Opened before the save, which would otherwise come straight back here and read the
            // cloud again.
            cloudWritesAllowed_ = true;
            SaveRemoteProfile();
        })
        .Catch([](engine::Error error) {
            checkingCloud_ = false;
            if (IsMissingCopy(error)) {
                cloudWritesAllowed_ = true;
                SaveRemoteProfile();
                return;
            }
            ReportCloudTrouble("the cloud copy stays untouched until it can be read: " + engine::ErrorText(error));
        });
}

void RemoteProfile::SaveRemoteProfile() {
    if (settings_.dev || !Profile::LoadedOnce()) return;
    if (syncing_) {
        saveAfterSync_ = true;  // whether the cloud copy may be replaced is not known yet
        return;
    }
    if (!authenticated_) return;
    if (!cloudWritesAllowed_) {
        CheckCloudThenSave();
        return;
    }
    try {
        // A copy is cheap; the text is made on the cloud's worker, and only for the save that
        // goes (a newer one replaces a snapshot still waiting).
        auto snapshot = std::make_shared<const ProfileData>(Profile::CheckedForSave());
        // The lambda shares ownership of the constant snapshot, so play can go on changing the
        // profile while the worker writes the text.
        PlayCloudDataManager::Instance().SaveToCloud([snapshot] { return ToJsonText(*snapshot); });
    } catch (...) {
        Log::Error(engine::ErrorText(std::current_exception()));
    }
}

std::string RemoteProfile::Username() { return settings_.dev ? kDeveloperName : SystemUserName(); }

std::string RemoteProfile::AnalyticsUsername() {
    return GameUtils::GetCurrentPlatform() == Platform::GooglePlay ? Username() : "_iOS_" + Username();
}

void RemoteProfile::OnQuit() { SaveRemoteProfile(); }

void RemoteProfile::OnFocusChanged(bool focused) {
    if (!focused) SaveRemoteProfile();
}

void RemoteProfile::ReportCloudTrouble(const std::string& why) {
    engine::log::Error("RemoteProfile: " + why);
    if (noticeShown_) return;
    GameRoot* root = Game::Root();
    // Leaves before noticeShown_ is set, so trouble met before the game root exists does not use
    // up the one notice.
    if (!root) return;
    noticeShown_ = true;
    const auto seconds = static_cast<long>(AutoSave::kPeriodSeconds);
    const std::string text = Localization::Translate("cloud.notice.failed", {std::to_string(seconds)});
    engine::log::Info("RemoteProfile: the player is told: " + text);
    CloudNotice::Show(root->engine(), text);
}

void RemoteProfile::ResetForTests() {
    noticeShown_ = false;
    PlayCloudDataManager::Instance().ResetForTests();
    settings_ = {};
    authenticated_ = false;
    cloudWritesAllowed_ = false;
    checkingCloud_ = false;
    syncing_ = false;
    saveAfterSync_ = false;
}

// Nothing connects here; that waits for Initialize. Failed uploads are routed to
// ReportCloudTrouble, so reading and writing share the one notice per run.
void RegisterRemoteProfileModule(const engine::net::ServiceSettings& settings, ModuleRegistry& registry) {
    RemoteProfile::Configure(settings);
    registry.Provide("RemoteProfile", {.Initialize = &RemoteProfile::Initialize,
                                       .OnQuit = &RemoteProfile::OnQuit,
                                       .OnFocusChanged = &RemoteProfile::OnFocusChanged});
    AutoSave::SetCloudSave(&RemoteProfile::SaveRemoteProfile);
    PlayCloudDataManager::Instance().OnSaveFailure(&RemoteProfile::ReportCloudTrouble);
}

}  // namespace nf
