// The team screen: hiring and upgrading members for skill points, and the earning-source rows.
#include <gtest/gtest.h>

#include "ScreensFixture.h"
#include "config/ConfigModule.h"
#include "framework/Localization.h"
#include "platform/ui/Image.h"
#include "screens/EarningsPopup.h"
#include "screens/EarningsPosition.h"
#include "screens/EntityThumb.h"
#include "screens/PriceButton.h"

namespace nf::test {
namespace {

// Presses the popup's buttons and checks the widgets together with the profile they change. A test
// starts the game screen, writes balances and levels straight into the shared profile, opens the
// popup and buys. Hiring or upgrading a member spends SkillPoint and raises skillLevels, while an
// earning-source row spends Gold and raises earningLevels; both count under the TeamUpgrade
// statistic. The popup itself lives through closing and reopening, so selection and thumbnails are
// checked across several openings.
class TeamScreenTest : public ScreensTest {
protected:
    // Registered before a test body runs, because the selection test expects exactly one play of
    // this sound.
    TeamScreenTest() { engine::Assets::Shared().RegisterSound("Sounds\\click", {"wav", Wav(0.05)}); }

    static constexpr const char* kScreen = EarningsPopup::kName;

    EarningsPopup& Team() { return View<EarningsPopup>(kScreen); }
    engine::GameObject& Thumb(EntityId id) { return Child(kScreen, EntityThumb::NameOf(id)); }
    void Buy() { Press(kScreen, EarningsPopup::kUpgradeButton); }
    // Collects the flag from each thumbnail instead of asking Selected(), so a second thumbnail
    // left highlighted shows up as an extra id.
    std::vector<EntityId> SelectedThumbs() {
        std::vector<EntityId> ids;
        for (const auto& thumb : Team().Thumbs())
            if (thumb->Model()->selected) ids.push_back(thumb->Model()->id);
        return ids;
    }
    // Replaces the balance, it does not add to it: after HoldPoints(30) a purchase for 25 leaves
    // exactly 5.
    static void HoldPoints(double amount) { Profile::Data().SetItem(EntityId::SkillPoint, amount); }
    // Level 0 stands for a member not hired yet, which is also the result for an id with no entry.
    static std::int32_t Level(EntityId id) { return Profile::Data().skillLevels.Get(id, 0); }
    static std::string Price(double points) { return "<sprite name=SkillPoint>" + GameUtils::FormatNumber(points); }
    // Tells something about a purchase only after StartWithoutFile(), since an ordinary start
    // already writes the file.
    bool ProfileWritten() const { return data.Has(kFile); }
    // The game screen, with the profile file the start of the world wrote taken away.
    void StartWithoutFile() {
        Start();
        data.Remove(kFile);
    }
    static long Count(const std::vector<std::string>& events, const std::string& name) {
        return std::count(events.begin(), events.end(), name);
    }
};

TEST_F(TeamScreenTest, TheGameScreensButtonOpensItOnTheFirstMemberWithWhatHiringGives) {
    Start();
    Press(*engine.FindIncludingInactive("Earnings"));
    ASSERT_EQ(Current(), &Screen(kScreen));
    // One thumbnail per entry in the configured skills; taking one entry out of the configuration
    // later leaves one fewer.
    ASSERT_EQ(Team().Thumbs().size(), 15u);
    EXPECT_EQ(Team().Selected(), EntityId::Team1);
    EXPECT_EQ(SelectedThumbs(), std::vector<EntityId>{EntityId::Team1});
    // At level 0 the hire block takes the place of the details, and its text offers the bonus of
    // the first level, +10%.
    EXPECT_TRUE(Team().hireBlock->activeSelf());
    EXPECT_FALSE(Team().details->activeSelf());
    EXPECT_EQ(Team().hireText->text, Localization::Translate("ui.ifHire") + "\n<color=yellow>+10%</color> " +
                                         Localization::Translate("teamBonus.Team1"));
    // Prices grow as 10 + 15 x level: 25 for level 1, 40 for level 2, 55 for level 3.
    EXPECT_EQ(Team().priceButton->text->text, Price(25));  // the price of level 1
    EXPECT_EQ(Team().priceButton->icon->sprite, Team().unlockSprite);
    Back();
    EXPECT_EQ(Current(), nullptr);
}

TEST_F(TeamScreenTest, HiringSpendsThePointsShowsTheBonusAndSavesAtOnce) {
    StartWithoutFile();
    HoldPoints(30);
    Open(kScreen);
    Buy();
    EXPECT_EQ(Level(EntityId::Team1), 1);
    EXPECT_EQ(Held(EntityId::SkillPoint), 5);
    EXPECT_FALSE(Team().hireBlock->activeSelf());
    EXPECT_TRUE(Team().details->activeSelf());
    EXPECT_EQ(Team().levelText->text, "1\n+10%");
    EXPECT_EQ(Team().priceButton->text->text, Price(40));  // the price of level 2
    EXPECT_EQ(Team().priceButton->icon->sprite, Team().upgradeSprite);
    // The thumbnail's model follows the purchase while the popup stays open.
    EXPECT_EQ(Team().Thumbs().front()->Model()->level, 1);
    // No frame is run between the purchase and this check, so the file must have been written by
    // the purchase itself. It also has to exist before Saved() is asked for the level.
    ASSERT_TRUE(ProfileWritten());
    EXPECT_EQ(Saved().skillLevels.Get(EntityId::Team1, 0), 1);
    EXPECT_EQ(Profile::Data().statistics[EntityId::TeamUpgrade], 1);
    EXPECT_EQ(Count(AnalyticsEvents(), "UpgradeEarnings_Team1"), 1);
}

TEST_F(TeamScreenTest, WithoutEnoughPointsNothingChangesAndNothingIsSaved) {
    StartWithoutFile();
    // One point short of the price of 25.
    HoldPoints(24);
    Open(kScreen);
    Buy();
    EXPECT_EQ(Played("error"), 1);
    EXPECT_EQ(Level(EntityId::Team1), 0);
    EXPECT_EQ(Held(EntityId::SkillPoint), 24);
    EXPECT_TRUE(Team().hireBlock->activeSelf());
    EXPECT_FALSE(ProfileWritten());
    EXPECT_EQ(Profile::Data().statistics[EntityId::TeamUpgrade], 0);
}

TEST_F(TeamScreenTest, ThePickedMemberStaysSelectedAcrossOpeningsAndIsTheOneUpgraded) {
    Start();
    // Set before opening, so the member counts as hired and the details show 10% per level: +20%.
    Profile::Data().skillLevels.Set(EntityId::Team3, 2);
    HoldPoints(100);
    Open(kScreen);
    Press(Thumb(EntityId::Team3));
    EXPECT_EQ(Played("click"), 1);
    Back();
    RunFor(0.5);
    Open(kScreen);
    EXPECT_EQ(SelectedThumbs(), std::vector<EntityId>{EntityId::Team3});
    EXPECT_EQ(Team().title->text, Localization::Translate("team.Team3"));
    EXPECT_EQ(Team().levelText->text, "2\n+20%");
    Buy();  // 10 + 15 x 3
    EXPECT_EQ(Level(EntityId::Team3), 3);
    // Team1 is the default choice, so its untouched level shows that the purchase went to the
    // picked member.
    EXPECT_EQ(Level(EntityId::Team1), 0);
    EXPECT_EQ(Held(EntityId::SkillPoint), 100 - 55);
    EXPECT_EQ(Count(AnalyticsEvents(), "UpgradeEarnings_Team3"), 1);
}

TEST_F(TeamScreenTest, TheEarningSourceRowUnlocksAndUpgradesForGold) {
    struct Case {
        double gold;
        std::int32_t levelAfter;
    };
    Start();
    Open(kScreen);
    engine::GameObject& row = Child(kScreen, std::string(EarningsPosition::kNamePrefix) + "Engineering");
    // Row and view are held through all the presses below, which relies on a purchase updating the
    // row in place.
    auto& view = *row.GetComponent<EarningsPosition>();
    EXPECT_EQ(view.actionText->text, Localization::Translate("ui.unlock"));
    EXPECT_FALSE(view.details->activeSelf());
    EXPECT_TRUE(view.lockedIcon->activeSelf());
    // 0.1 x 1.1^level Gold, not rounded
    for (const Case& c : {Case{0.05, 0}, Case{0.1, 1}, Case{0.109, 1}, Case{0.2, 2}}) {
        SCOPED_TRACE(c.gold);
        // Gold is replaced for each case while the level carries over. The first level costs 0.1,
        // so 0.05 is refused and 0.1 is just enough. The second costs 0.11: 0.109 is refused,
        // though it would do if the price were rounded to 0.1, and 0.2 buys level 2.
        Profile::Data().SetItem(EntityId::Gold, c.gold);
        Press(*row.FindChild(EarningsPosition::kUpgradeButton));
        EXPECT_EQ(Profile::Data().earningLevels.Get(EntityId::Engineering, 0), c.levelAfter);
    }
    // Four presses, two of them paid for; refused ones are not counted.
    EXPECT_EQ(Profile::Data().statistics[EntityId::TeamUpgrade], 2);
    EXPECT_EQ(view.actionText->text, Localization::Translate("ui.upgrade"));
    EXPECT_TRUE(view.details->activeSelf());
    EXPECT_FALSE(view.lockedIcon->activeSelf());
    EXPECT_EQ(view.levelText->text, "<sprite name=Exp>2");
    EXPECT_EQ(view.damageText->text, "<sprite name=Gold>" + GameUtils::FormatNumber(1.02f) + "/s");
}

TEST_F(TeamScreenTest, TheThumbnailsOutlivePurchasesAndOpeningsYetShowTheLevelsOfNowAndFollowTheConfiguration) {
    Start();
    HoldPoints(100);
    Profile::Data().SetItem(EntityId::Gold, 1);
    Open(kScreen);
    // A copy of the references, so it still names the first thumbnails after the popup changes its
    // own list.
    const std::vector<engine::Ref<EntityThumb>> made = Team().Thumbs();
    Press(*Child(kScreen, std::string(EarningsPosition::kNamePrefix) + "Engineering").FindChild(EarningsPosition::kUpgradeButton));
    ASSERT_EQ(Profile::Data().earningLevels.Get(EntityId::Engineering, 0), 1);
    Buy();
    Back();
    RunFor(0.5);
    Profile::Data().skillLevels.Set(EntityId::Team5, 4);  // raised while the screen was closed
    Open(kScreen);
    ASSERT_EQ(Team().Thumbs().size(), made.size());
    // Compares addresses: equal contents in newly made thumbnails would not pass.
    for (std::size_t i = 0; i < made.size(); ++i) EXPECT_EQ(Team().Thumbs()[i].get(), made[i].get()) << i;
    EXPECT_EQ(Thumb(EntityId::Team1).GetComponent<EntityThumb>()->Model()->level, 1);
    EXPECT_EQ(Thumb(EntityId::Team5).GetComponent<EntityThumb>()->levelText->text, "4");
    EXPECT_EQ(SelectedThumbs(), std::vector<EntityId>{EntityId::Team1});
    Back();
    RunFor(0.5);
    ConfigData config = Config::Data();
    // Dropping the last entry changes the team itself, and then the kept thumbnails no longer fit
    // and are made anew.
    config.skills.pop_back();
    ASSERT_TRUE(Config::SetData(config));
    Open(kScreen);
    // Gives the discarded thumbnails a frame to be destroyed; a Ref tests false once its object is
    // gone.
    Frames(1);
    EXPECT_EQ(Team().Thumbs().size(), made.size() - 1);
    EXPECT_FALSE(made.back());  // made for the old team, gone
}

}  // namespace
}  // namespace nf::test
