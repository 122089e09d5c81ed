// The weapons screen: its list, the details of the selected weapon, and buying through its button.
#include <gtest/gtest.h>

#include "ScreensFixture.h"
#include "config/ConfigModule.h"
#include "framework/Localization.h"
#include "gameplay/Ability.h"
#include "platform/ui/Image.h"
#include "screens/AttentionMark.h"
#include "screens/EntityThumb.h"
#include "screens/PriceButton.h"
#include "screens/WeaponPosition.h"
#include "screens/WeaponShopPopup.h"

namespace nf::test {
namespace {

// Opens the weapons popup in a running game, picks weapons by their thumbnails and buys through
// the one upgrade button, then compares texts, icons and marks with the profile. Gold and parts
// are written straight into the shared profile, usually before the popup opens. A purchase takes
// both, raises the weapon's level by one and sends messages that ships, the ability bar and the
// marks depend on. The popup keeps its selection and its thumbnails from one opening to the next,
// so several tests close it, change the profile and open it again.
class WeaponShopTest : public ScreensTest {
protected:
    WeaponShopTest() { engine::Assets::Shared().RegisterSound("Sounds\\click", {"wav", Wav(0.05)}); }

    static constexpr const char* kScreen = WeaponShopPopup::kName;

    WeaponShopPopup& Shop() { return View<WeaponShopPopup>(kScreen); }
    WeaponPosition& Details() { return *Shop().details; }
    engine::GameObject& Thumb(EntityId id) { return Child(kScreen, EntityThumb::NameOf(id)); }
    // Looks the thumbnail up by name on each call, so it reads the one now in the list and not one
    // kept from before a refresh.
    const EntityThumbData& ThumbData(EntityId id) { return *Thumb(id).GetComponent<EntityThumb>()->Model(); }
    void Buy() { Press(kScreen, WeaponShopPopup::kUpgradeButton); }
    // The ids shown, in list order, with the section titles as None.
    std::vector<EntityId> Listed() {
        // Walks the children of the list and not Thumbs(), because section titles are children
        // without an EntityThumb and would otherwise be missed.
        std::vector<EntityId> ids;
        for (const auto& child : Shop().list->children()) {
            if (!child->activeSelf()) continue;  // a thumb of the previous fill, going away
            const auto* thumb = child->GetComponent<EntityThumb>();
            ids.push_back(thumb ? thumb->Model()->id : EntityId::None);
        }
        return ids;
    }
    std::vector<EntityId> SelectedThumbs() {
        std::vector<EntityId> ids;
        for (const auto& thumb : Shop().Thumbs())
            if (thumb->Model()->selected) ids.push_back(thumb->Model()->id);
        return ids;
    }
    // A weapon's id is also the item key of its parts: Hold(LightGun, 5) gives five parts and
    // leaves the weapon's level alone.
    static void Hold(EntityId id, double amount) { Profile::Data().SetItem(id, amount); }
    static std::int32_t Level(EntityId id) { return Profile::Data().GetWeaponLevel(id); }
    // Compares the sprite pointers, so the icon must be the very sprite the details view holds for
    // that state.
    bool ButtonIcon(const std::shared_ptr<engine::Sprite>& sprite) { return Details().priceButton->icon->sprite == sprite; }
};

TEST_F(WeaponShopTest, TheGameScreensButtonOpensShipWeaponsThenAbilitiesWithTheFirstConfiguredSelected) {
    Start();
    ConfigData config = Config::Data();
    // Moves the first two entries to the back. With an ability in front, the first configured
    // entry is no longer the first one listed, which tells apart the two ways a default selection
    // could be chosen.
    std::rotate(config.weapons.begin(), config.weapons.begin() + 2, config.weapons.end());  // Bomb, an ability, first
    ASSERT_EQ(config.weapons.front().id, EntityId::Bomb);
    // Has to come before the popup is opened, as list and default selection are expected to follow
    // the new order.
    ASSERT_TRUE(Config::SetData(config));
    Press(*engine.FindIncludingInactive("Weapons"));
    ASSERT_EQ(Current(), &Screen(kScreen));
    using E = EntityId;
    // Ship weapons come first whatever the configuration starts with, and LightGun and Missle,
    // moved to the back, now close their section. Bomb leads the second section and is still the
    // one selected.
    EXPECT_EQ(Listed(), (std::vector<E>{E::None, E::Flamethrower, E::Blaster, E::Weapon5, E::LightGun, E::Missle,
                                        E::None, E::Bomb, E::Enforce, E::Freeze, E::Rage, E::Drones}));
    EXPECT_EQ(Shop().Selected(), E::Bomb);
    EXPECT_EQ(SelectedThumbs(), std::vector<E>{E::Bomb});
    EXPECT_EQ(Details().Model()->id, E::Bomb);
    EXPECT_EQ(ThumbData(E::Missle).path, "weapon.Missle");
    Back();
    EXPECT_EQ(Current(), nullptr);
}

TEST_F(WeaponShopTest, AnAffordableUpgradeSpendsGoldAndPartsAndRaisesTheLevelByOne) {
    Start();
    Hold(EntityId::Gold, 1000);
    Hold(EntityId::LightGun, 5);
    // Counters only see messages sent after they are set up, so both are made before the purchase.
    int* upgrades = CountMessages(MessageId::WeaponUpgrade);
    int* abilities = CountMessages(MessageId::UpdateAbilities);
    Open(kScreen);
    ASSERT_EQ(Details().Model()->id, EntityId::LightGun);
    // The price for going from level 1 to 2. Out of 1000 Gold and 5 parts the purchase leaves 250
    // and 2.
    EXPECT_EQ(Details().priceButton->text->text, "<sprite name=Gold>750 <sprite name=Part>3");
    Buy();
    EXPECT_EQ(Level(EntityId::LightGun), 2);
    EXPECT_EQ(Held(EntityId::Gold), 250);
    EXPECT_EQ(Held(EntityId::LightGun), 2);
    EXPECT_EQ(*upgrades, 1);
    // Sent for this purchase too, although LightGun is a ship weapon and not an ability.
    EXPECT_EQ(*abilities, 1);
    EXPECT_EQ(Played("buy"), 1);
    EXPECT_EQ(Profile::Data().statistics[EntityId::WeaponUpgrade], 1);
    const std::vector<std::string> events = AnalyticsEvents();
    // Two events go out for one purchase, a general one and one with the weapon's name.
    EXPECT_EQ(std::count(events.begin(), events.end(), "UpgradeWeapon"), 1);
    EXPECT_EQ(std::count(events.begin(), events.end(), "UpgradeWeapon_LightGun"), 1);
    // The screen shows the new level and the next price at once.
    EXPECT_EQ(Details().levelText->text, "<sprite name=Exp>2");
    EXPECT_EQ(ThumbData(EntityId::LightGun).level, 2);
    EXPECT_EQ(Details().priceButton->text->text, "<sprite name=Gold>1.1K <sprite name=Part>4");
    EXPECT_EQ(Current(), &Screen(kScreen));
}

TEST_F(WeaponShopTest, WithoutTheGoldOrThePartsNothingIsSpentAndTheLevelStays) {
    struct Case {
        const char* what;
        double gold, parts;
    };
    Start();
    int* upgrades = CountMessages(MessageId::WeaponUpgrade);
    // In each case one currency is exactly enough and the other is one short of 750 Gold and 3
    // parts, so both have to be checked before either is taken.
    for (const Case& c : {Case{"gold short", 749, 3}, Case{"parts short", 750, 2}}) {
        SCOPED_TRACE(c.what);
        Hold(EntityId::Gold, c.gold);
        Hold(EntityId::LightGun, c.parts);
        // Forgets the plays of the previous case, so that one error sound is expected each time
        // round.
        sounds.clear();
        Open(kScreen);
        Buy();
        EXPECT_EQ(Level(EntityId::LightGun), 1);
        EXPECT_EQ(Held(EntityId::Gold), c.gold);
        EXPECT_EQ(Held(EntityId::LightGun), c.parts);
        EXPECT_EQ(Played("error"), 1);
        Back();
        RunFor(0.5);  // the same sound again so soon would be held back
    }
    EXPECT_EQ(*upgrades, 0);
    EXPECT_EQ(Profile::Data().statistics[EntityId::WeaponUpgrade], 0);
}

TEST_F(WeaponShopTest, UnlockingAWeaponTurnsTheScreenIntoItsUpgradeAndArmsTheShipsAlreadyFlying) {
    Start();
    Profile::Data().levelReached = 2;  // Missle's unlock level, but not bought yet
    // With its level entry removed the weapon counts as not owned, whatever the start of the game
    // gave.
    Profile::Data().weaponLevels.Remove(EntityId::Missle);
    Ship* ship = PlaceShip(1, {0, -4, 0});
    Frames(1);
    // The ship has lived for a frame and has no producer for Missle, so the one found after the
    // purchase must have been added by it.
    ASSERT_EQ(ship->bulletProducers.Find(EntityId::Missle), nullptr);
    Hold(EntityId::Gold, 700);
    Hold(EntityId::Missle, 3);
    Open(kScreen);
    Press(Thumb(EntityId::Missle));
    EXPECT_EQ(Played("click"), 1);
    ASSERT_EQ(Details().Model()->id, EntityId::Missle);
    // Two different locks: lockedIcon marks a weapon not bought yet, lockedBlock one whose unlock
    // level is not reached. At level 2 Missle can be bought, so only the icon shows.
    EXPECT_TRUE(Details().lockedIcon->activeSelf());
    EXPECT_FALSE(Details().details->activeSelf());
    EXPECT_FALSE(Details().lockedBlock->activeSelf());
    EXPECT_EQ(Details().actionText->text, Localization::Translate("ui.unlock"));
    EXPECT_TRUE(ButtonIcon(Details().unlockSprite));
    EXPECT_TRUE(Thumb(EntityId::Missle).GetComponent<EntityThumb>()->locked->activeSelf());

    Buy();
    EXPECT_EQ(Level(EntityId::Missle), 1);
    EXPECT_FALSE(Details().lockedIcon->activeSelf());
    EXPECT_TRUE(Details().details->activeSelf());
    EXPECT_EQ(Details().actionText->text, Localization::Translate("ui.upgrade"));
    EXPECT_TRUE(ButtonIcon(Details().upgradeSprite));
    EXPECT_FALSE(Thumb(EntityId::Missle).GetComponent<EntityThumb>()->locked->activeSelf());
    const Producer* missiles = ship->bulletProducers.Find(EntityId::Missle);
    ASSERT_NE(missiles, nullptr);  // the ship created before the screen was ever opened fires it too
    // The period is the time between shots, the inverse of 0.3 shots a second, about 3.33 seconds.
    EXPECT_NEAR(missiles->period, 1 / 0.3, 1e-6);
}

TEST_F(WeaponShopTest, AWeaponAboveThePlayersLevelSaysFromWhichLevelAndCannotBeBought) {
    Start();
    ASSERT_EQ(Profile::Data().levelReached, 1);
    // Gold and parts are plentiful here, so that the level is what stands in the way.
    Hold(EntityId::Gold, 10000);
    Hold(EntityId::Blaster, 10);
    Open(kScreen);
    Press(Thumb(EntityId::Blaster));
    // Asks for the whole chain of parents, since a block that is active under a hidden parent
    // would not be seen.
    EXPECT_TRUE(Details().lockedBlock->activeInHierarchy());
    EXPECT_FALSE(Details().details->activeSelf());
    EXPECT_EQ(Details().lockedText->text, "Opens at level <color=#ffff00>6</color>");
    Buy();  // the notice lies over the button
    EXPECT_EQ(Level(EntityId::Blaster), 0);
    EXPECT_EQ(Held(EntityId::Gold), 10000);
}

TEST_F(WeaponShopTest, DetailsShowDamagePerSecondForShipWeaponsAndDurationOnlyWhenThereIsOne) {
    struct Case {
        EntityId id;
        std::int32_t level;
        // The held count turns #f88 only while it is below the need: 2 of 5 is coloured, 3 of 3
        // and 12 of 7 stay white.
        double partsHeld;
        const char* damage;
        const char* duration;  // null: the row is hidden
        const char* parts;
    };
    Start();
    // Missle opens at level 2; below that the notice would stand where the details are read.
    Profile::Data().levelReached = 5;
    const Case cases[] = {
        // 2 damage x 0.3 shots a second at level 1; parts for level 2: 2.4 x 1.4^2 = 4.7
        {EntityId::Missle, 1, 2, "<sprite name=Multiply>0.6/s", nullptr,
         "<sprite name=Part><color=#f88>2<color=white>/5"},
        // an ability's damage is its own value: 1.1^2 = 1.21; it lasts 3 + 0.3 x 2 seconds
        {EntityId::Enforce, 2, 12, "<sprite name=Multiply>1.2", "<sprite name=Time>3.6",
         "<sprite name=Part><color=white>12<color=white>/7"},
        {EntityId::Bomb, 1, 3, "<sprite name=Multiply>16.1", nullptr, "<sprite name=Part><color=white>3<color=white>/3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(ToString(c.id));
        // Level and parts are set before opening, so the details are filled from them.
        Profile::Data().weaponLevels.Set(c.id, c.level);
        Hold(c.id, c.partsHeld);
        Open(kScreen);
        Press(Thumb(c.id));
        EXPECT_EQ(Details().damageText->text, c.damage);
        EXPECT_EQ(Details().durationText->gameObject().activeSelf(), c.duration != nullptr);
        // Value and label are separate objects, and both have to vanish for the row to be hidden.
        EXPECT_EQ(Details().durationLabel->activeSelf(), c.duration != nullptr);
        if (c.duration) {
            EXPECT_EQ(Details().durationText->text, c.duration);
        }
        EXPECT_EQ(Details().parts->text, c.parts);
        Back();
    }
}

TEST_F(WeaponShopTest, TheSelectionIsKeptBetweenOpenings) {
    Start();
    Open(kScreen);
    Press(Thumb(EntityId::Freeze));
    Back();
    RunFor(0.5);
    Open(kScreen);
    // LightGun is the default, so Freeze can only come from the press before the popup was closed.
    EXPECT_EQ(Details().Model()->id, EntityId::Freeze);
    EXPECT_EQ(SelectedThumbs(), std::vector<EntityId>{EntityId::Freeze});
}

TEST_F(WeaponShopTest, AnAbilityLostAtPrestigeIsBoughtBackHereAndReturnsToTheAbilityBar) {
    Start();
    ProfileData& p = Profile::Data();
    p.weaponLevels.Set(EntityId::Bomb, 4);
    // Puts the player in the world where prestige becomes available, ready for the call that
    // follows.
    p.world = p.PrestigeAvailableWorld();
    G().DoPrestige();
    // Prestige takes a while: the popup is opened only once the world is 1 again, no alert is
    // waiting and the warp has ended, with 30 seconds as the limit.
    ASSERT_TRUE(RunUntil([&] { return p.world == 1 && G().Alerts().Pending().empty() && !G().Warping(); }, 30));
    ASSERT_EQ(Level(EntityId::Bomb), 0);
    ASSERT_FALSE(p.IsEntityLocked(EntityId::Bomb));  // no unlock level: nothing gives it back but this screen
    auto* bar = engine.FindIncludingInactive("Abilities");
    ASSERT_NE(bar, nullptr);
    const std::size_t abilitiesBefore = bar->childCount();
    // Exactly the unlocking price in Gold, so nothing is left of it afterwards.
    Hold(EntityId::Gold, 500);
    Hold(EntityId::Bomb, 3);
    Open(kScreen);
    Press(Thumb(EntityId::Bomb));
    EXPECT_EQ(Details().actionText->text, Localization::Translate("ui.unlock"));
    Buy();
    EXPECT_EQ(Level(EntityId::Bomb), 1);
    EXPECT_EQ(Held(EntityId::Gold), 0);
    Back();
    Frames(2);
    std::size_t shown = 0;
    // Counts active children only, so entries that are switched off do not pass for abilities on
    // offer.
    for (const auto& child : bar->children()) shown += child->activeSelf() ? 1 : 0;
    EXPECT_EQ(shown, abilitiesBefore + 1);
}

TEST_F(WeaponShopTest, MarksFollowWhatThePlayerCanAfford) {
    Start();
    Open(kScreen);
    engine::GameObject& hud = *engine.FindIncludingInactive("Weapons")->FindChild("Mark");
    engine::GameObject& thumb = *Thumb(EntityId::LightGun).FindChild("Mark");
    EXPECT_FALSE(hud.activeSelf());
    EXPECT_FALSE(thumb.activeSelf());
    // Exactly one upgrade's worth. Once it is spent the marks must go out, since the next level
    // cannot be paid.
    Hold(EntityId::Gold, 750);
    Hold(EntityId::LightGun, 3);
    // Recomputes the marks after balances were written directly. The purchase below is followed by
    // no such call, and the marks are still right.
    Profile::Data().UpdateAttentions();
    EXPECT_TRUE(hud.activeSelf());
    EXPECT_TRUE(thumb.activeSelf());
    EXPECT_TRUE(Details().attention->mark->activeSelf());
    Buy();  // spent: nothing more to buy
    EXPECT_FALSE(hud.activeSelf());
    EXPECT_FALSE(Thumb(EntityId::LightGun).FindChild("Mark")->activeSelf());
}

TEST_F(WeaponShopTest, TheListOutlivesUpgradesAndOpeningsYetShowsTheLevelsAndTitlesOfNow) {
    Start();
    Hold(EntityId::Gold, 1000);
    Hold(EntityId::LightGun, 5);
    Open(kScreen);
    const std::vector<engine::Ref<EntityThumb>> made = Shop().Thumbs();
    Buy();
    ASSERT_EQ(Level(EntityId::LightGun), 2);
    EXPECT_EQ(ThumbData(EntityId::LightGun).level, 2);
    // The first child of the list is the title of the ship weapons section. The pointer is used
    // again after reopening, which relies on the title object being kept.
    auto* title = Shop().list->GetChild(0)->GetComponentInChildren<engine::ui::RichText>();
    ASSERT_NE(title, nullptr);
    const std::string caption = title->text;
    // Spoils the caption on purpose: if reopening only kept the old title without writing its text
    // again, this word would still be there.
    title->text = "stale";
    Back();
    RunFor(0.5);
    // Written past the popup, so the kept thumbnail shows 3 only if opening reads the levels
    // again.
    Profile::Data().weaponLevels.Set(EntityId::Missle, 3);  // raised while the screen was closed
    Open(kScreen);
    ASSERT_EQ(Shop().Thumbs().size(), made.size());
    // Compares addresses, so thumbnails made anew with the same contents would fail.
    for (std::size_t i = 0; i < made.size(); ++i) EXPECT_EQ(Shop().Thumbs()[i].get(), made[i].get()) << i;
    EXPECT_EQ(ThumbData(EntityId::Missle).level, 3);
    EXPECT_EQ(title->text, caption);
    EXPECT_EQ(SelectedThumbs(), std::vector<EntityId>{EntityId::LightGun});
}

}  // namespace
}  // namespace nf::test
