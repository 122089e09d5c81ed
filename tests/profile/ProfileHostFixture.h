#pragma once
// The Profile and AutoSave modules on the real host (see ModuleHostTest), with their statics
// and the record's hooks emptied before and after each test.
#include <string>

#include "../config/ModuleHostFixture.h"
#include "framework/GameRoot.h"
#include "profile/AutoSave.h"
#include "profile/ProfileHost.h"
#include "profile/ProfileModule.h"
#include "profile/ProfileModules.h"

namespace nf::test {

class ProfileHostTest : public ModuleHostTest {
protected:
    static constexpr const char* kFile = Profile::PROFILE_FILENAME;
    static constexpr const char* kBackup = "profile.json.bak";

    ProfileHostTest() : previousHooks_(ProfileHost::Install({})) {
        Profile::ResetForTests();
        AutoSave::ResetForTests();
    }
    ~ProfileHostTest() override {
        Profile::ResetForTests();
        AutoSave::ResetForTests();
        ProfileHost::Install(std::move(previousHooks_));
    }

    void StartHost() {
        StartInScene(Game::kSplashScene);
        RegisterConfigModule();
        RegisterProfileModules();
        Game::Init();
    }
    // AutoSave waits for the cloud sign-in, whose stand-in answers on the next frame.
    void StartHostWithAutoSave() {
        StartHost();
        Frames(1);
        ASSERT_TRUE(Game::Root()->IsActivated("AutoSave"));
    }

    int Saves() const { return log.Count("Saved local profile... "); }
    ProfileData Saved(const std::string& name = kFile) const { return ParseProfileText(data.Read(name)); }

    // A saved profile of this world, as a hand-written file.
    static std::string ProfileText(int world) { return "{\"world\": " + std::to_string(world) + "}"; }

private:
    ProfileHooks previousHooks_;
};

}  // namespace nf::test
