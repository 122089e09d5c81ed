// Resource operations, attention marks, language and the record hooks.
#include "ProfileFixture.h"

namespace nf::testing {
namespace {

using Message = std::pair<ProfileMessage, std::optional<EntityId>>;

// Checks the record's own operations without a host: the fixture's hooks collect the messages it
// publishes, and the tests compare their content and order. Most tests set up stock or levels,
// clear the collected messages and then run one operation. Attention marks are derived from the
// record, so they go stale until something rebuilds them; several tests fix when that rebuild
// happens relative to the announcement.
class ProfileRecordTest : public ProfileFixture {};

TEST_F(ProfileRecordTest, IsEnoughComparesEveryKeyButTime) {
    // A negative Gem stock is allowed and is needed by the last case, where a price of 0 Gem is
    // still too much for -1.
    profile.AddResources({{EntityId::Gold, 100}, {EntityId::Gem, -1}});
    struct Case {
        const char* name;
        Resources price;
        bool enough;
    };
    const Case cases[] = {
        {"exact amount, time ignored", {{EntityId::Gold, 100}, {EntityId::Time, 999}}, true},
        {"empty price", {}, true},
        {"one unit short", {{EntityId::Gold, 101}}, false},
        {"absent key counts as 0", {{EntityId::SkillPoint, 1}}, false},
        {"absent key asked at 0", {{EntityId::SkillPoint, 0}}, true},
        {"negative stock", {{EntityId::Gold, 1}, {EntityId::Gem, 0}}, false},
    };
    for (const Case& c : cases) EXPECT_EQ(profile.IsEnough(c.price), c.enough) << c.name;
    // Only Gold and Gem may be there. A lookup that inserted missing keys would leave SkillPoint
    // behind and raise the count.
    EXPECT_EQ(profile.GetResourcesCopy().Count(), 2) << "IsEnough must not insert the keys it reads";
}

TEST_F(ProfileRecordTest, SpendingTakesThePriceWithoutRefusingAndDropsTime) {
    profile.AddResources({{EntityId::Gold, 100}, {EntityId::Time, 5}});
    // Drops the announcement of AddResources, so only what spending publishes is compared.
    messages.clear();
    profile.SpendResources({{EntityId::Gold, 30}, {EntityId::Time, 60}});
    EXPECT_EQ(profile[EntityId::Gold], 70);
    // The Time entry is removed outright, not reduced to 5 - 60 = -55.
    EXPECT_FALSE(profile.GetResourcesCopy().Contains(EntityId::Time));
    EXPECT_EQ(messages, (std::vector<Message>{{ProfileMessage::EntityUpdate, std::nullopt}}));

    // Nothing checks the stock here: 70 - 100 leaves -30, and the absent Gem counts as 0 and ends
    // at -2. A caller that must not overspend has to ask IsEnough first.
    profile.SpendResources({{EntityId::Gold, 100}, {EntityId::Gem, 2}});
    EXPECT_EQ(profile[EntityId::Gold], -30);
    EXPECT_EQ(profile[EntityId::Gem], -2);
}

TEST_F(ProfileRecordTest, AutomaticAttentionsRunInTheirOrderAroundTheAnnouncement) {
    // This flag is static and shared by all profiles; the fixture's TearDown sets it back to true
    // for the next test.
    BaseProfileData::manuallyCheckUpdateAttentions = false;
    profile.AddResources({{EntityId::Gold, 750}, {EntityId::LightGun, 3}});
    // Adding rebuilds the marks before it announces the change, while spending below announces
    // first and rebuilds afterwards. A listener to EntityUpdate therefore sees fresh marks after
    // adding but the old ones after spending.
    EXPECT_EQ(messages, (std::vector<Message>{{ProfileMessage::AttentionUpdate, std::nullopt},
                                              {ProfileMessage::EntityUpdate, std::nullopt}}));
    EXPECT_TRUE(profile.CheckAttention("weapon.LightGun"));

    messages.clear();
    // 750 Gold is just enough for the LightGun mark; at 749 it must go.
    profile.SpendResources({{EntityId::Gold, 1}});
    EXPECT_EQ(messages, (std::vector<Message>{{ProfileMessage::EntityUpdate, std::nullopt},
                                              {ProfileMessage::AttentionUpdate, std::nullopt}}));
    EXPECT_FALSE(profile.CheckAttention("weapon.LightGun"));
}

TEST_F(ProfileRecordTest, SettingAnItemRebuildsTheMarksThenAnnouncesTheEntity) {
    profile.SetItem(EntityId::Gold, 750);
    profile.SetItem(EntityId::LightGun, 3);
    EXPECT_TRUE(profile.CheckAttention("weapon.LightGun"));
    messages.clear();
    // Unlike adding and spending, SetItem rebuilds the marks without the static flag being
    // cleared, and its announcement names the entity that changed.
    profile.SetItem(EntityId::Gem, 4);
    EXPECT_EQ(profile[EntityId::Gem], 4);
    EXPECT_EQ(messages, (std::vector<Message>{{ProfileMessage::AttentionUpdate, std::nullopt},
                                              {ProfileMessage::EntityUpdate, EntityId::Gem}}));
}

TEST_F(ProfileRecordTest, MakeAttentionMarksEveryPrefixOfThePath) {
    profile.MakeAttention("weapon.Missle", AttentionType::Upgrade);
    profile.MakeAttention("a.b.c", AttentionType::Warning);
    // Marks go to the path and its parents, not to siblings such as weapon.Bomb. "b" stays
    // unmarked because a prefix is counted from the start of the path.
    const std::pair<const char*, AttentionType> expected[] = {
        {"weapon", AttentionType::Upgrade}, {"weapon.Missle", AttentionType::Upgrade},
        {"weapon.Bomb", AttentionType::None}, {"a", AttentionType::Warning},
        {"a.b", AttentionType::Warning},     {"a.b.c", AttentionType::Warning},
        {"b", AttentionType::None},
    };
    // ProfileData's CheckAttention answers with a bool and hides the base version; the base
    // reference reaches the one that returns the AttentionType.
    const BaseProfileData& base = profile;
    for (const auto& [path, type] : expected) EXPECT_EQ(base.CheckAttention(path), type) << path;
}

TEST_F(ProfileRecordTest, GameMarksShowWhatCanBeDoneNow) {
    // Level 4 is enough to open the star port; the next test shows it still locked at 3.
    profile.levelReached = 4;
    profile.RegisterStatistics(EntityId::Merge, 10);
    profile.AddResources({{EntityId::Gold, 50000}, {EntityId::LightGun, 3}, {EntityId::Missle, 3},
                          {EntityId::SkillPoint, 25}});
    // With 25 skill points a price of 40 is out of reach, so Team2 must stay unmarked while Team1
    // and Team15 are marked.
    profile.skillLevels.Set(EntityId::Team2, 1);  // its next level costs 40
    profile.UpdateAttentions();

    for (const char* path : {"starport", "quest", "quest.Merge", "weapon", "weapon.LightGun",
                             "weapon.Missle", "skill", "skill.Team1", "skill.Team15", "constructor"})
        EXPECT_TRUE(profile.CheckAttention(path)) << path;
    // A mark does not spread downwards either: weapon.Missle is marked, but weapon.Missle.x is
    // not.
    for (const char* path : {"quest.Enemy", "weapon.Bomb", "skill.Team2", "weapon.Missle.x", "nothing"})
        EXPECT_FALSE(profile.CheckAttention(path)) << path;
    // AddResources left the marks alone, so the one message comes from the explicit call, however
    // many marks it set.
    EXPECT_EQ(Count(ProfileMessage::AttentionUpdate), 1u);
}

TEST_F(ProfileRecordTest, MarksAreClearedWhenNoLongerTrue) {
    profile.levelReached = 4;
    profile.UpdateAttentions();
    EXPECT_TRUE(profile.CheckAttention("starport"));
    // A key can be present with the value false, so Contains does not tell whether something is
    // marked; CheckAttention does.
    EXPECT_TRUE(profile.attentions.Contains("constructor"));
    EXPECT_FALSE(profile.CheckAttention("constructor"));

    profile.watchedSpaceport = true;
    profile.UpdateAttentions();
    EXPECT_FALSE(profile.CheckAttention("starport"));
    // Cleared again so that the level alone decides the last check.
    profile.watchedSpaceport = false;
    profile.levelReached = 3;
    profile.UpdateAttentions();
    EXPECT_FALSE(profile.CheckAttention("starport")) << "the star port is still locked";
}

TEST_F(ProfileRecordTest, SetLanguageSwitchesTranslationsAndAnnouncesIt) {
    profile.SetLanguage("ru-RU");
    EXPECT_EQ(profile.currentLanguage, "ru-RU");
    EXPECT_EQ(translationLanguages, std::vector<std::string>{"ru-RU"});
    // The order matters to listeners: the language switch is announced before the general update.
    EXPECT_EQ(messages, (std::vector<Message>{{ProfileMessage::SwitchLanguage, std::nullopt},
                                              {ProfileMessage::GlobalUpdate, std::nullopt}}));
}

TEST_F(ProfileRecordTest, MigrateAppliesSettingsAndFillsWhatOldProfilesLack) {
    struct Case {
        std::string storedLanguage;
        std::string deviceLanguage;
        std::string expected;
    };
    // The device reports a language by its English name, while the profile stores a code. Anything
    // other than Russian in these cases, including an empty name, ends as en-US.
    const Case cases[] = {
        {"", "Russian", "ru-RU"},
        {"", "English", "en-US"},
        {"", "German", "en-US"},
        {"", "", "en-US"},
        {"ru-RU", "English", "ru-RU"},
    };
    for (const Case& c : cases) {
        // A new record for each case, since the language and None skill level filled in by one
        // migration would hide the work of the next.
        ProfileData loaded;
        loaded.currentLanguage = c.storedLanguage;
        systemLanguage = c.deviceLanguage;
        messages.clear();
        translationLanguages.clear();
        loaded.Migrate();
        EXPECT_EQ(loaded.currentLanguage, c.expected) << c.deviceLanguage;
        EXPECT_EQ(loaded.skillLevels.Get(EntityId::None, 0), 1);
        ASSERT_FALSE(messages.empty());
        EXPECT_EQ(messages.front().first, ProfileMessage::UpdateSettings);
        // The translation hook runs only when migration had to choose a language. A stored ru-RU
        // wins over an English device and causes no call.
        EXPECT_EQ(translationLanguages.size(), c.storedLanguage.empty() ? 1u : 0u) << c.deviceLanguage;
    }
}

TEST_F(ProfileRecordTest, MigrateKeepsAnExistingNoneSkillLevel) {
    profile.skillLevels.Set(EntityId::None, 4);
    profile.Migrate();
    // Migration adds the None level only where it is missing; overwriting it would give 1.
    EXPECT_EQ(profile.skillLevels.Get(EntityId::None, 0), 4);
}

TEST_F(ProfileRecordTest, ResetGameCarriesTheIntroAndStartsWithOneShip) {
    ProfileData previous;
    previous.introPassed = true;
    // Must not be carried over: only the intro flag is expected to survive, and the world starts
    // at 1 again.
    previous.world = 40;
    ProfileData fresh;
    fresh.ResetGame(previous);
    EXPECT_TRUE(fresh.introPassed);
    EXPECT_EQ(fresh.world, 1);
    EXPECT_EQ(fresh.ships, Fleet({1}));
    // The new record is stamped 10 seconds ahead of the clock, at 1700000010 for a start of
    // 1700000000.
    EXPECT_EQ(fresh.lastOnline, kStart + 10);
}

}  // namespace
}  // namespace nf::testing
