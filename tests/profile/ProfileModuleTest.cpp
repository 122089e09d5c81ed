// The Profile module on the real host: loading, migrating, saving and resetting the record.
#include <any>
#include <set>
#include <sstream>

#include "ProfileHostFixture.h"
#include "framework/Localization.h"
#include "framework/ProfileVolumes.h"
#include "framework/Rx.h"
#include "framework/SceneLoader.h"
#include "platform/Random.h"
#include "profile/UUIDModule.h"
#include "values/JsonFwd.h"

namespace nf::test {
namespace {

using Lines = std::vector<std::string>;

// Starts the real host and follows the record through loading, migration, saving and both kinds of
// reset. Loading happens inside Game::Init, so a test that needs a saved file or a device language
// sets it before starting the host. Results are read from the record in memory, the stored files
// and the log. Scene changes take effect on the next frame, which is why Frames(1) follows them.
class ProfileModuleTest : public ProfileHostTest {
protected:
    Lines ProfileLines() const {
        Lines out;
        // Leaving out the first letter matches both "Local" and "local", so a "Saved local
        // profile" line is kept as well and an unexpected save would show up in the compared
        // lists. The rfind call with position 0 tests for a prefix.
        for (const std::string& line : log.Texts())
            if (line.find("ocal profile") != std::string::npos || line.rfind("Profile loaded", 0) == 0)
                out.push_back(line);
        return out;
    }

    // Every saved member away from its default.
    static void FillEverything(ProfileData& p) {
        // The Exp amount comes back in the log line of the load, as "Experience: 1250.5".
        p.AddResources({{EntityId::Gold, 1250}, {EntityId::Exp, 1250.5}, {EntityId::Gem, 3}});
        p.settingsSounds = 0.25f;
        p.settingsMusic = 0.5f;
        p.lastOnline = 1'699'999'000;
        p.lastSpacePortArrival = 1'699'998'000;
        p.watchedSpaceport = true;
        p.lastTimeUpdate = 1'699'999'999.25;
        p._seq = 42;
        PortSlotModel slot;
        slot.isShip = true;
        slot.level = 4;
        slot.id = 7;
        slot.resource = EntityId::Missle;
        slot.count = 2;
        slot.price.Set(EntityId::Gem, 30);
        p.starPortProducts.push_back(slot);
        p.boughtPortSlots = {7, 9};
        // A stored language and the None skill level below are what migration would otherwise fill
        // in. With both present, loading leaves the record equal to the saved one.
        p.currentLanguage = "ru-RU";
        p.ratedAlready = true;
        p.lastTimeFreeChest = 1'699'990'000;
        p.chestNumber = 5;
        p.statistics.Set(EntityId::Merge, 17);
        p.shipsReached = 6;
        p.questStatistics.Set(EntityId::Enemy, 250);
        p.questLevels.Set(EntityId::Boss, 3);
        p.bossCheat = 0.75f;
        p.levelReached = 4;
        p.planetsDiscovered = 2;
        p.canBossRetry = true;
        p.chests.push_back(Chest{ChestType::Huge, {{EntityId::Gold, 7000}, {EntityId::Missle, 8}}});
        p.introPassed = true;
        p.world = 13;
        p.bankLevel = 3;
        p.lastTimeAdShown = 1'699'999'500;
        p.constructorLevel = 5;
        p.shipsBought.Set(3, 2);
        p.weaponLevels.Set(EntityId::Missle, 4);
        p.skillLevels = {{EntityId::None, 1}, {EntityId::Team3, 2}};
        p.ships = {{.level = 3, .position = {1.5f, -2.25f, 0}}, {.level = 5, .position = {}}};
        // Replaces the extreme default limits of the bank with ordinary times, so the test shows
        // that these fields are really read.
        p.bank.started = 1'699'000'000;
        p.bank.length = 9000;
        p.moneyBoost.level = 2;
        p.moneyBoost.started = 1'699'999'000;
        p.moneyBoost.length = 3600;
        p.lastTimeAdUpgrade.Set("weapon.Missle", 1'699'999'800.5);
        p.earningLevels.Set(EntityId::Engineering, 6);
    }
};

TEST_F(ProfileModuleTest, FirstStartMakesABlankUnmigratedProfileAndWritesNothing) {
    StartHost();
    ASSERT_TRUE(Game::Root()->IsActivated("Profile"));
    EXPECT_EQ(ProfileLines(), (Lines{"Loading Local profile...", "Can't load local profile, creating a blank one..."}));
    const ProfileData& p = Profile::Data();
    EXPECT_TRUE(Profile::LoadedOnce());
    EXPECT_EQ(p.world, 1);
    EXPECT_EQ(p.weaponLevels, (HashTable<EntityId, std::int32_t>{{EntityId::LightGun, 1}, {EntityId::Bomb, 1}}));
    EXPECT_EQ(p.skillLevels.Find(EntityId::None), nullptr) << "no migration on a blank profile";
    // An empty list also rules out a backup file.
    EXPECT_EQ(data.Names(), Lines{});
}

TEST_F(ProfileModuleTest, EveryMemberSurvivesASaveAndALoad) {
    StartHost();
    // The host must have started first, because a save is refused until a load has been tried.
    FillEverything(Profile::Data());
    clock->Set(1'700'000'123.75);
    ASSERT_TRUE(Profile::SaveLocalProfile().IsResolved());
    // Copied after the save, since saving itself stamps updatedAt: 1700000123.75 becomes
    // 1700000123.
    const ProfileData expected = Profile::Data();
    EXPECT_EQ(expected.updatedAt, 1'700'000'123.0) << "whole seconds of the save";

    // Forgets the record in memory, so the values compared below can only come from the file.
    Profile::ResetForTests();
    Profile::LoadLocalProfile();
    EXPECT_EQ(ToJsonText(Profile::Data()), ToJsonText(expected));
    EXPECT_EQ(Profile::Data(), expected);
    // The first start found no file and logged no such line, so the single match belongs to the
    // second load.
    EXPECT_EQ(log.Count("Profile loaded. Experience: 1250.5"), 1);
}

TEST_F(ProfileModuleTest, TwoSavesASecondApartDifferOnlyInTheSaveTime) {
    StartHost();
    Profile::SaveLocalProfile();
    const std::string first = data.Read(kFile);
    clock->Advance(1);
    Profile::SaveLocalProfile();
    const std::string second = data.Read(kFile);

    std::istringstream a(first), b(second);
    Lines changed;
    // Walks both texts line by line and keeps the second one's version of a differing line. The
    // expected line therefore includes its indent and trailing comma.
    for (std::string la, lb; std::getline(a, la) && std::getline(b, lb);)
        if (la != lb) changed.push_back(lb);
    EXPECT_EQ(changed, (Lines{"  \"updatedAt\": 1700000001.0,"}));
}

TEST_F(ProfileModuleTest, OlderProfileKeepsDefaultsForMissingMembersAndIsMigrated) {
    engine::app::SetLanguage("ru-RU");
    data.Write(kFile, R"({"resources": {"Gold": 500.0}, "world": 12, "skillLevels": {"Team2": 3}})");
    // Spells out the steps of StartHost so that the subscriptions sit before Game::Init; the
    // messages are published during the load and would be missed afterwards.
    StartInScene(Game::kSplashScene);
    std::vector<MessageId> heard;
    for (MessageId id : {MessageId::UpdateSettings, MessageId::SwitchLanguage, MessageId::GlobalUpdate})
        Rx::Subscribe(id, [&heard, id](const std::any&) { heard.push_back(id); });
    RegisterConfigModule();
    RegisterProfileModules();
    Game::Init();

    const ProfileData& p = Profile::Data();
    EXPECT_EQ(p.world, 12);
    EXPECT_EQ(p[EntityId::Gold], 500);
    EXPECT_EQ(p.weaponLevels.Get(EntityId::LightGun), 1) << "absent members keep their defaults";
    EXPECT_EQ(p.lastTimeFreeChest, 1620);
    // Team2 comes from the file and None is added by migration, so the table from the file is
    // extended and not replaced.
    EXPECT_EQ(p.skillLevels, (HashTable<EntityId, std::int32_t>{{EntityId::Team2, 3}, {EntityId::None, 1}}));
    EXPECT_EQ(p.currentLanguage, "ru-RU");
    EXPECT_EQ(Localization::currentLanguage(), "ru-RU");
    EXPECT_EQ(heard, (std::vector<MessageId>{MessageId::UpdateSettings, MessageId::SwitchLanguage, MessageId::GlobalUpdate}));
    EXPECT_EQ(ProfileLines(), (Lines{"Loading Local profile...", "Profile loaded. Experience: 0"}));
}

TEST_F(ProfileModuleTest, DeviceLanguageWithoutTranslationMigratesToEnglish) {
    engine::app::SetLanguage("de-DE");
    // The file holds only a world, so no language is stored and migration has to choose one.
    // Without a file the profile would be blank and not migrated at all.
    data.Write(kFile, ProfileText(2));
    StartHost();
    EXPECT_EQ(Profile::Data().currentLanguage, "en-US");
    EXPECT_EQ(Localization::currentLanguage(), "en-US") << "the profile sets the translation language";
}

TEST_F(ProfileModuleTest, SavingBeforeTheLoadIsRefusedAndLeavesTheFile) {
    data.Write(kFile, ProfileText(30));
    // The scene is running but Game::Init has not been called, so nothing has been loaded yet.
    StartInScene(Game::kSplashScene);
    Profile::Data().world = 1;  // an early read makes a default record
    EXPECT_TRUE(Profile::SaveLocalProfile().IsRejected());
    // Both calls normally save. Here they must do nothing, or the default record would overwrite
    // world 30.
    Profile::OnFocusChanged(false);
    Profile::OnQuit();
    EXPECT_EQ(data.Read(kFile), ProfileText(30));
    EXPECT_EQ(data.Names(), Lines{kFile});

    RegisterConfigModule();
    RegisterProfileModules();
    Game::Init();
    // The normal load still runs later and replaces the record made by the early read.
    EXPECT_EQ(Profile::Data().world, 30);
}

TEST_F(ProfileModuleTest, FocusLossAndQuitSaveButFocusGainDoesNot) {
    StartHost();
    engine.NotifyFocus(true);
    // No file existed at the start, so its absence proves that gaining focus saved nothing.
    EXPECT_FALSE(data.Has(kFile));
    Profile::Data().world = 4;
    engine.NotifyFocus(false);
    EXPECT_EQ(Saved().world, 4);
    // A different world for each save shows which event wrote the file.
    Profile::Data().world = 5;
    engine.NotifyQuit();
    EXPECT_EQ(Saved().world, 5);
}

TEST_F(ProfileModuleTest, ResetSwapsTheRecordAndReloadsTheSceneWithoutTouchingTheFile) {
    data.Write(kFile, ProfileText(9));
    StartHost();
    // An empty scene is enough: the test only needs an active scene other than splash. The name
    // has to be spelled the same way in each place it is used.
    engine.RegisterScene("sapce", [](engine::Engine&) {});
    SceneLoader::LoadScene("sapce");
    Frames(1);
    // Moves the clock away from the load time, so updatedAt shows that the new record was stamped
    // at the reset.
    clock->Set(1'700'000'500);

    Profile::Reset();
    EXPECT_EQ(Profile::Data().world, 1);
    EXPECT_EQ(Profile::Data().updatedAt, 1'700'000'500);
    EXPECT_EQ(data.Read(kFile), ProfileText(9));
    int loads = 0;
    // Added after Reset and still in time, because the reload waits for the next frame.
    engine.AddSceneLoadedListener([&loads](const std::string& scene) { loads += scene == "sapce"; });
    Frames(1);
    EXPECT_EQ(loads, 1);
}

TEST_F(ProfileModuleTest, HardResetSavesABlankProfileKeepsTheOldOneAsBackupAndGoesToSplash) {
    data.Write(kFile, ProfileText(9));
    StartHost();
    engine.RegisterScene("sapce", [](engine::Engine&) {});
    SceneLoader::LoadScene("sapce");
    Frames(1);

    Profile::HardReset();
    EXPECT_EQ(Saved().world, 1);
    // The file's earlier content moves to the backup name when the blank profile is written, so
    // world 9 can still be read there.
    EXPECT_EQ(Saved(kBackup).world, 9);
    Frames(1);
    EXPECT_EQ(engine.ActiveSceneName(), "splash");
}

TEST(UUIDTest, TimeAndARandomNumberBelow99999) {
    engine::SeedCurrentRandom(7);
    // The .9 shows that the time is cut to whole seconds; rounding would give 1700000001.
    auto clock = std::make_shared<engine::ManualClock>(1'700'000'000.9);
    auto previous = engine::SetCurrentClock(clock);
    std::set<int> numbers;
    for (int i = 0; i < 2000; ++i) {
        const std::string id = UUID::GenerateUUID();
        // Ten digits and the underscore make 11 characters; the drawn number starts right after
        // them.
        ASSERT_EQ(id.substr(0, 11), "1700000000_") << id;
        const int number = std::stoi(id.substr(11));
        ASSERT_GE(number, 0);
        ASSERT_LT(number, 99999);
        // std::stoi ignores trailing characters and accepts leading zeros, so converting back is
        // what catches both.
        ASSERT_EQ(id.substr(11), std::to_string(number)) << "plain decimal";
        numbers.insert(number);
    }
    engine::SetCurrentClock(previous);
    // Among 2000 draws from 99999 values about 20 repeats are expected, so around 1980 distinct
    // numbers; 1900 leaves ample room.
    EXPECT_GT(numbers.size(), 1900u) << "drawn, not fixed";
}

TEST_F(ProfileModuleTest, AudioVolumesFollowTheLoadedProfile) {
    StartHost();
    // Set after the start with no save or message in between, so the volumes must be read from the
    // live record.
    Profile::Data().settingsSounds = 0.25f;
    Profile::Data().settingsMusic = 0.5f;
    EXPECT_FLOAT_EQ(ProfileVolumes::Sounds(), 0.25f);
    EXPECT_FLOAT_EQ(ProfileVolumes::Music(), 0.5f);
}

}  // namespace
}  // namespace nf::test
