// The saved form of the profile.
#include <limits>

#include "ProfileFixture.h"
#include "values/JsonFwd.h"

namespace nf::testing {
namespace {

// Fixes the saved text of a profile from three sides. One profile built in code and one literal
// text must turn into each other exactly, so the writer and the reader are checked against the
// literal and not just against each other. Later tests move further members off their defaults,
// read partial files and feed in texts that must be refused. KnownProfile and kKnownProfileText
// describe the same data, so a change to one needs the matching change in the other.
class ProfileJsonTest : public ProfileFixture {
protected:
    // A profile touching every kind of saved member.
    static ProfileData KnownProfile() {
        ProfileData p;
        // Fractions such as 2.5 and -2.25 are exact in binary, so the text stays short and the
        // comparison after reading needs no tolerance.
        p.AddResources({{EntityId::Gold, 1250}, {EntityId::Gem, 2.5}});
        p.ships.push_back({.level = 3, .position = {1.5f, -2.25f, 0}});
        p.shipsBought.Set(3, 2);
        p.lastTimeAdUpgrade.Set("weapon.Missle", 1700000000.5);
        p.chests.push_back(Chest{ChestType::Medium, {{EntityId::Gold, 7000}}});
        PortSlotModel slot;
        slot.id = 7;
        // The slot saves its resource as the enum's number, which is 12 for Missle, and the count
        // below happens to be 12 too. In the text they differ only in form: 12 for the resource
        // and 12.0 for the count.
        slot.resource = EntityId::Missle;
        slot.count = 12;
        slot.price.Set(EntityId::Gold, 4725);
        p.starPortProducts.push_back(slot);
        p.boughtPortSlots.push_back(7);
        p.moneyBoost.level = 2;
        p.moneyBoost.started = 1700000000;
        p.moneyBoost.length = 3600;
        p.currentLanguage = "en-US";
        p.owedRewards.push_back(RewardOffer{{{EntityId::Gem, 3}}, "ui.offlineIncome", false, 2});
        return p;
    }
};

// The order of members, the two-space indent and the number form are all part of what is compared:
// a floating value keeps its ".0" while an integer has none. Tables keyed by EntityId use the
// names as keys, but a slot's resource and a chest's type are written as numbers, so renumbering
// those enums would change the meaning of saved files.
constexpr const char* kKnownProfileText = R"({
  "resources": {
    "Gold": 1250.0,
    "Gem": 2.5
  },
  "settingsSounds": 1.0,
  "settingsMusic": 1.0,
  "updatedAt": 0.0,
  "lastOnline": 0.0,
  "lastSpacePortArrival": 0.0,
  "watchedSpaceport": false,
  "lastTimeUpdate": 0.0,
  "_seq": 0,
  "starPortProducts": [
    {
      "isShip": false,
      "level": 0,
      "id": 7,
      "resource": 12,
      "count": 12.0,
      "price": {
        "Gold": 4725.0
      }
    }
  ],
  "boughtPortSlots": [
    7
  ],
  "currentLanguage": "en-US",
  "ratedAlready": false,
  "lastTimeFreeChest": 1620.0,
  "chestNumber": 0,
  "statistics": {
    "PlayerLevel": 1.0
  },
  "shipsReached": 1,
  "questStatistics": {},
  "questLevels": {
    "PlayerLevel": 1
  },
  "bossCheat": 0.0,
  "levelReached": 1,
  "planetsDiscovered": 1,
  "canBossRetry": false,
  "chests": [
    {
      "type": 2,
      "content": {
        "Gold": 7000.0
      }
    }
  ],
  "introPassed": false,
  "world": 1,
  "bankLevel": 1,
  "lastTimeAdShown": 0.0,
  "constructorLevel": 1,
  "shipsBought": {
    "3": 2
  },
  "weaponLevels": {
    "LightGun": 1,
    "Bomb": 1
  },
  "skillLevels": {},
  "ships": [
    {
      "level": 3,
      "position": {
        "x": 1.5,
        "y": -2.25,
        "z": 0.0
      }
    }
  ],
  "bank": {
    "started": -1.7976931348623157e+308,
    "length": 1.7976931348623157e+308
  },
  "moneyBoost": {
    "started": 1700000000.0,
    "length": 3600.0,
    "level": 2
  },
  "lastTimeAdUpgrade": {
    "weapon.Missle": 1700000000.5
  },
  "earningLevels": {},
  "owedRewards": [
    {
      "reward": {
        "Gem": 3.0
      },
      "titleKey": "ui.offlineIncome",
      "canMultiply": false,
      "id": 2
    }
  ],
  "numberNotation": 0
})";

TEST_F(ProfileJsonTest, WritesTheKnownForm) { EXPECT_EQ(ToJsonText(KnownProfile()), kKnownProfileText); }

TEST_F(ProfileJsonTest, NewProfileRoundTripsFieldByField) {
    const ProfileData fresh;
    // A round trip alone would pass if the writer and reader shared the same mistake; reading the
    // literal text on the next line rules that out.
    EXPECT_EQ(ParseProfileText(ToJsonText(fresh)), fresh);
    EXPECT_EQ(ParseProfileText(kKnownProfileText), KnownProfile());
}

TEST_F(ProfileJsonTest, EverySavedMemberComesBackAndTheOthersDoNot) {
    ProfileData p = KnownProfile();
    p.settingsSounds = 0.3f;
    p.settingsMusic = 0.7f;
    p.updatedAt = 1700000001;
    p.lastOnline = 1700000011;
    p.lastSpacePortArrival = 1699999000.25;
    p.watchedSpaceport = true;
    p.lastTimeUpdate = 1700000000.125;
    // Larger than 32 bits can hold (about 4.29 billion), so narrowing on either side would change
    // the value. The slot id below tests the same for list items.
    p._seq = 9'000'000'000;
    p.boughtPortSlots.push_back(8'000'000'000);
    p.ratedAlready = true;
    p.lastTimeFreeChest = 1699990000;
    p.chestNumber = 12;
    p.statistics.Set(EntityId::Merge, 140);
    p.shipsReached = 9;
    p.questStatistics.Set(EntityId::Boss, 3);
    p.questLevels.Set(EntityId::Merge, 4);
    p.bossCheat = 0.1f;
    p.levelReached = 6;
    p.planetsDiscovered = 3;
    p.canBossRetry = true;
    p.introPassed = true;
    p.world = 14;
    p.bankLevel = 2;
    p.lastTimeAdShown = 1699000000;
    p.constructorLevel = 5;
    // Assignment drops the default LightGun and Bomb levels, so a reader that merged the file into
    // the defaults would bring them back and fail the comparison.
    p.weaponLevels = {{EntityId::Missle, 7}};
    p.skillLevels.Set(EntityId::Team3, 2);
    p.earningLevels.Set(EntityId::Engineering, 11);
    // Copied before the unsaved members are set, so the last check expects a profile without them.
    const ProfileData saved = p;

    p.attentions.Set("weapon", true);
    // ProfileData has its own attentions table of bools that hides the base one; the qualified
    // name reaches the base table of AttentionType values.
    p.BaseProfileData::attentions.Set("weapon", AttentionType::Upgrade);
    p.cooldown.Set(EntityId::Bomb, 0.5);
    p.abilityProgress.Set(EntityId::Rage, 2);
    const std::string text = ToJsonText(p);
    for (const char* unsaved : {"attentions", "cooldown", "abilityProgress", "TimeForce", "Idles"})
        EXPECT_EQ(text.find(unsaved), std::string::npos) << unsaved;
    EXPECT_EQ(ParseProfileText(text), saved);
}

TEST_F(ProfileJsonTest, PresentMembersReplaceDefaultsWholeAndAbsentOnesKeepThem) {
    // The bank limits are spelled with a capital E here, while the writer uses a small one; the
    // reader has to take both.
    const ProfileData read = ParseProfileText(R"({"weaponLevels": {"LightGun": 3}, "world": 7,
        "bank": {"started": -1.7976931348623157E+308, "length": 1.7976931348623157E+308},
        "resources": {"Gold": 7000}, "ships": [{"level": 2}]})");
    // The default Bomb level is gone: a table present in the file replaces the default table and
    // is not merged into it.
    EXPECT_EQ(read.weaponLevels, (HashTable<EntityId, std::int32_t>{{EntityId::LightGun, 3}}));
    EXPECT_EQ(read.world, 7);
    EXPECT_EQ(read[EntityId::Gold], 7000);
    // A ship saved without a position gets the default one, which is what Fleet gives.
    EXPECT_EQ(read.ships, Fleet({2}));
    // Plain addition of these two limits would give 0, so End() has to treat this bank as one that
    // never ends.
    EXPECT_EQ(read.bank.End(), std::numeric_limits<double>::max());
    EXPECT_TRUE(read.bank.Active());
    EXPECT_EQ(read.lastTimeFreeChest, 1620);
    EXPECT_EQ(read.statistics, (Resources{{EntityId::PlayerLevel, 1}}));
    EXPECT_TRUE(read.owedRewards.empty());  // files from before owed rewards were kept
}

TEST_F(ProfileJsonTest, TextsThatAreNoProfileFailClearly) {
    // Covers JSON of the wrong kind, cut-off and empty text, wrong value types and an enum name
    // that does not exist. All must surface as JsonError, so a caller has one type to catch.
    for (const char* text : {"null", "[]", "\"profile\"", "{", "", R"({"world": "far"})",
                             R"({"resources": {"Gold": "lots"}})", R"({"weaponLevels": {"Laser": 1}})"})
        EXPECT_THROW(ParseProfileText(text), JsonError) << text;
}

}  // namespace
}  // namespace nf::testing
