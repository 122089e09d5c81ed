#pragma once
// The player's record: everything owned and reached, and the rules that compute with it
// (levels, prices, multipliers, chests, quests, prestige, star port, idle and offline income).
// The rules read the balance through ProfileHost::Config() and the clock and randomness of the
// platform layer, so tests can fix all three.
//
// JSON: ToJsonText(profile) and ReadJsonText(text, profile) (values/JsonFwd.h) are linkable
// through this header; ParseProfileText reads a whole saved file.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "config/ConfigTypes.h"
#include "platform/Math.h"
#include "profile/BaseProfileData.h"
#include "profile/Idle.h"
#include "profile/MarkTable.h"
#include "profile/ProfileHost.h"
#include "profile/PortSlotModel.h"
#include "values/EntityId.h"
#include "values/GameUtils.h"
#include "values/HashTable.h"
#include "values/JsonFwd.h"
#include "values/RecordCheck.h"

namespace nf {

class ProfileData : public BaseProfileData {
public:
    // One ship of the fleet as last stored.
    struct ShipData {
        std::int32_t level = 0;
        engine::Vec3 position;

        // Firepower per second with the weapon levels of `profile`: the sum over the ship
        // weapons it owns of freq(L) × damage(shipForce(level) × L).
        double TimeForce(const ProfileData& profile) const;
        // Gold: base price of the level, raised by the ships of that level already bought.
        Resources Price(const ProfileData& profile) const;

        friend bool operator==(const ShipData&, const ShipData&) = default;
        NF_JSON_FIELDS(level, position)
    };

    double lastSpacePortArrival = 0;
    bool watchedSpaceport = false;
    double lastTimeUpdate = 0;  // with fractions, every frame; 0 = the game never ran
    std::int64_t _seq = 0;
    std::vector<PortSlotModel> starPortProducts;
    std::vector<std::int64_t> boughtPortSlots;
    std::string currentLanguage;  // "en-US", "ru-RU", ...; set through SetLanguage
    bool ratedAlready = false;
    double lastTimeFreeChest = 1620;  // far in the past: the first free chest is due at once
    std::int32_t chestNumber = 0;
    Resources statistics{{EntityId::PlayerLevel, 1}};
    std::int32_t shipsReached = 1;
    Resources questStatistics;
    HashTable<EntityId, std::int32_t> questLevels{{EntityId::PlayerLevel, 1}};
    float bossCheat = 0;
    std::int32_t levelReached = 1;
    std::int32_t planetsDiscovered = 1;
    bool canBossRetry = false;
    MarkTable attentions;                     // the game's marks, rebuilt by UpdateAttentions; not saved
    std::vector<Chest> chests;                // oldest first
    Resources cooldown;                       // not saved
    Resources abilityProgress;                // not saved
    bool introPassed = false;
    std::int32_t world = 1;
    std::int32_t bankLevel = 1;
    double lastTimeAdShown = 0;
    std::int32_t constructorLevel = 1;
    HashTable<std::int32_t, std::int32_t> shipsBought;  // by ship level
    HashTable<EntityId, std::int32_t> weaponLevels{{EntityId::LightGun, 1}, {EntityId::Bomb, 1}};
    HashTable<EntityId, std::int32_t> skillLevels;
    std::vector<ShipData> ships;
    MainMoneyIdle bank;
    BoostedMoneyIdle moneyBoost;
    HashTable<std::string, double> lastTimeAdUpgrade;  // by price button key
    HashTable<EntityId, std::int32_t> earningLevels;
    std::vector<RewardOffer> owedRewards;  // shown and not claimed yet, oldest first
    std::int32_t numberNotation = 0;       // a NumberNotation; set through SetNumberNotation

    // ---- what a sane record holds (see Check) ----
    // Worlds and planets the map and the balance curves can take (the curves stay finite).
    static constexpr std::int32_t kMaxWorld = 1000;
    static constexpr std::int32_t kMaxPlayerLevel = 999;
    // Weapon, skill, quest and earning levels; counters such as chests handed out.
    static constexpr std::int32_t kMaxItemLevel = 100000;
    // Amounts of resources and statistics: far beyond play, and room to add to them.
    static constexpr double kMaxAmount = 1e300;
    // Unix times (the year 5138): later is nonsense, not a clock.
    static constexpr double kMaxTime = 1e11;
    static constexpr std::size_t kMaxListEntries = 256;  // chests, offers, bought ids, ad timers
    static constexpr std::size_t kMaxLanguageCode = 16;

    // Replaces every value a sane record cannot hold by its default, one line in `check` per
    // field; ship levels follow the balance's maxShipLevel, the fleet its maxShipsOnScreen.
    void Check(RecordCheck& check);

    ProfileData() = default;
    ProfileData(const ProfileData&) = default;
    ProfileData& operator=(const ProfileData&) = default;
    ProfileData(ProfileData&&) = default;
    ProfileData& operator=(ProfileData&&) = default;

    // ---- record hooks ----
    // Rebuilds the game's marks ("starport", "quest.X", "weapon.X", "skill.X", "constructor")
    // and publishes AttentionUpdate.
    void UpdateAttentions() override;
    // Carries introPassed over, adds one level-1 ship, lastOnline = now + 10 s.
    void ResetGame(const ProfileData& previous) override;
    // After a load: settings, the None skill entry, and a language when none is set.
    void Migrate() override;

    // The game's mark of exactly `path` (false when absent).
    bool CheckAttention(const std::string& path) const;
    // Stores the code, makes it the translation language, publishes SwitchLanguage, GlobalUpdate.
    void SetLanguage(const std::string& language);
    // Stores the notation, makes FormatNumber use it and publishes GlobalUpdate.
    void SetNumberNotation(NumberNotation notation);

    // ---- experience, levels and unlocks ----
    double GetExperienceLevel(std::int32_t level) const;  // experience at which `level` ends
    std::int32_t GetLevel(double exp) const;               // 1 to 999
    // Gives level 1 to every weapon and feature the level of the held Exp unlocks, and renews
    // the star port when its timer has run out.
    void ActualizeLevelThings();
    bool IsEntityLocked(EntityId entity) const;

    // ---- worlds and planets ----
    std::int32_t RealWorld() const;  // the planet of the current world
    std::int32_t RealWorldOf(std::int32_t someWorld) const;  // the planet of `someWorld`
    float InWorldProgress() const;   // share of the planet's worlds already passed
    std::int32_t RealPlanetToShow(std::int32_t currentWorld) const;  // picture number, wrapping
    double GetWorldComplexity(std::int32_t worldNumber) const;

    // ---- team skills ----
    double GetTeamMultiplier(EntityId parameter) const;   // (100 + Σ bonus) / 100
    double GetTeamUpgradeBonus(EntityId parameter) const;  // Σ bonus, in percent points
    std::string GetTeamMultiplierText(EntityId skill) const;    // "+30%"
    std::string GetTeamUpgradeBonusText(EntityId skill) const;  // the same at the next level
    float GetCritProbability() const;                           // percent

    // ---- weapons and earnings ----
    std::int32_t GetWeaponLevel(EntityId id) const;  // 0 = not owned
    // The Gold (or configured currency) and own parts the next level costs.
    Resources GetWeaponUpdatePrice(EntityId id) const;
    bool IsWeaponAvailable(EntityId id) const;
    Resources GetEarningUpdatePrice(EntityId id) const;

    // ---- ships and the constructor ----
    double TimeForce() const;  // the fleet's firepower per second, also its Gold per second
    std::int32_t MaxShipLevel() const;  // 0 without ships
    bool IsShipAvailable(std::int32_t level) const;
    std::int32_t MaxShipsOnScreen() const;
    float ConstructorTime() const;  // seconds to build one ship
    // The live fleet, in order (level and position of each ship).
    void UpdateShips(std::vector<ShipData> liveShips);
    std::int64_t GenerateNextId();  // _seq, then _seq + 1

    // ---- chests ----
    void AddChest(Chest chest);
    // Draws the second entry of a shuffled copy of the chest deck. Throws std::logic_error when
    // the deck has fewer than two entries (nothing is added then).
    void GetNextChest();
    void GetFreeChest();
    void CancelFreeChest();  // declined: the timer restarts without a chest
    bool IsFreeChestDue() const;
    std::int64_t FreeChestSecondsLeft() const;  // 0 or less when due

    // ---- statistics and quests ----
    // Absolute quests store `value`; every other id adds it to the statistic and the quest counter.
    void RegisterStatistics(EntityId id, double value);
    std::int32_t GetQuestLevel(EntityId id) const;
    // The quest functions throw std::out_of_range for an id without a configured quest.
    bool IsQuestCompleted(EntityId quest) const;
    std::int32_t QuestProgress(EntityId quest) const;  // percent of the target, not capped
    // When completed: hands the level's reward to gameplay, takes the target off the quest
    // counter (unless absolute) and raises the quest level.
    void RewardQuest(EntityId quest);
    // Turns the generic Part amount into parts of up to three shuffled unlocked weapons.
    // Without an unlocked weapon the Part amount stays as it is.
    Resources UnpackRandomContent(const Resources& prev) const;

    // ---- prestige ----
    std::int32_t PrestigeAvailableWorld() const;
    bool IsPrestigeAvailable() const;
    std::int32_t SkillPointsForPrestige() const;
    // Resets the run (Gold, world, weapons, parts, constructor, ships) for skill points.
    void MakePrestige();

    // ---- star port ----
    std::int32_t SpaceportTimer() const;  // whole seconds until the next renewal, never below 0
    void ActualizeSpaceport();            // draws a new offer
    // Delivers a paid offer: a ship offer releases the ship; a resource offer is credited by
    // the reward popover the screen shows. Records the offer as sold.
    void BuySlot(const PortSlotModel& slot);

    // ---- idle and offline income ----
    std::vector<const Idle*> Idles() const { return {&bank, &moneyBoost}; }
    // What the idle sources yield over [start, end], bank first.
    Resources Calculate(double start, double end) const;
    // Gold, SkillPoint, Gem and Part for `seconds` away, before the parts are unpacked.
    Resources OfflineIncome(double seconds) const;
    // The unpacked offline reward when the last frame lies more than the configured gap in the
    // past (and the game ran before); nothing otherwise. Does not move lastTimeUpdate.
    std::optional<Resources> CheckOfflineIncome() const;
    // lastTimeUpdate = now, with fractions; every frame, paused or not. The step since the
    // last frame (up to 5 s) adds to statistics[Time], the time played, and
    // statistics[WorldsOpened] keeps the highest world reached.
    void StampLastTimeUpdate();
    void StartGameSession() {}
    void EndGameSession() {}

    // ---- rewards shown and not claimed yet ----
    // Keeps `offer` owed until it is claimed: it replaces the owed offer of its id (the same
    // reward multiplied), or joins the end under a new id, which is written into `offer`.
    void OweReward(RewardOffer& offer);
    // The owed offer of `id` leaves the record; false when none is owed under it.
    bool SettleReward(std::int64_t id);
    const RewardOffer* OwedReward(std::int64_t id) const;

    friend bool operator==(const ProfileData&, const ProfileData&) = default;

    NF_JSON_FIELDS_DERIVED(BaseProfileData, lastSpacePortArrival, watchedSpaceport, lastTimeUpdate,
                           _seq, starPortProducts, boughtPortSlots, currentLanguage, ratedAlready,
                           lastTimeFreeChest, chestNumber, statistics, shipsReached,
                           questStatistics, questLevels, bossCheat, levelReached,
                           planetsDiscovered, canBossRetry, chests, introPassed, world, bankLevel,
                           lastTimeAdShown, constructorLevel, shipsBought, weaponLevels,
                           skillLevels, ships, bank, moneyBoost, lastTimeAdUpgrade, earningLevels,
                           owedRewards, numberNotation)

private:
    const QuestConfig& QuestOf(EntityId quest) const;
    double QuestCounter(const QuestConfig& quest) const;
    std::int64_t QuestTarget(const QuestConfig& quest) const;
    void RebuildAttentions();
    bool CanPayWeaponUpdate(const WeaponData& weapon) const;  // IsEnough(GetWeaponUpdatePrice), without the table
    std::vector<PortSlotModel> SpaceportCandidates();
};

// A whole saved profile text read over the defaults. Throws JsonError when the text is not
// JSON or is not an object (a literal null reads as nothing and must not pass for a profile).
ProfileData ParseProfileText(std::string_view text);
// The saved file's form on one line, without indentation.
std::string ToCompactJsonText(const ProfileData& profile);

}  // namespace nf
