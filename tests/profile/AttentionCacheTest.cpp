// The marks' rebuild is skipped when nothing it reads has changed. Whatever changes in between
// (a field written directly, amounts added without a rebuild, another record, another balance),
// the next write must leave the marks a rebuild from scratch would make.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "ProfileFixture.h"

namespace nf::testing {
namespace {

using Marks = std::vector<std::pair<std::string, bool>>;

// Every case works on the fixture's `profile` and `config`. The marks left by the ordinary, cached
// path are compared with those Rebuilt() makes without a cache, so a stale cache shows up as a
// difference between the two lists.
class AttentionCacheTest : public ProfileFixture {
public:
    // For the changes of the table below.
    using ProfileFixture::config;
    using ProfileFixture::profile;
    // The installed hook reads this number through `this`, so raising it takes effect at once. A
    // change to `config` has to come with a higher number, because the version is how the cache
    // learns of a new balance record.
    std::uint64_t configVersion = 1;

protected:
    void SetUp() override {
        ProfileFixture::SetUp();
        // Install hands back the hooks that were in force, so the base fixture's own hooks are
        // kept and only `configVersion` is replaced before they go back in.
        ProfileHooks hooks = ProfileHost::Install({});
        hooks.configVersion = [this] { return configVersion; };
        ProfileHost::Install(std::move(hooks));
        Start();
    }

    // A fresh record and balance with a mark of every kind up.
    void Start() {
        // Cases write into `config` as well, so it is reset together with the record, and the
        // version is raised so that no marks made under the previous case's balance are reused.
        config = ConfigData();
        ++configVersion;
        profile = ProfileData();
        profile.levelReached = 4;  // the star port is open
        profile.RegisterStatistics(EntityId::Merge, 10);
        // Bomb is left out here, and the cases below that add it rely on its being absent at the
        // start.
        profile.AddResources({{EntityId::Gold, 50000}, {EntityId::LightGun, 3}, {EntityId::Missle, 3},
                              {EntityId::SkillPoint, 25}});
    }

    static Marks MarksOf(const ProfileData& p) {
        Marks marks;
        for (const auto& [path, on] : std::as_const(p.attentions)) marks.emplace_back(path, on);
        return marks;
    }
    // What a rebuild makes of `profile` as it is, under hooks that cannot name their balance
    // record, so nothing is taken from a cache. Installing them also moves every cache on.
    Marks Rebuilt() {
        // The hooks are taken out, changed in a copy and put back at the end, so the caller finds
        // the same hooks installed as before.
        ProfileHooks hooks = ProfileHost::Install({});
        ProfileHooks uncached = hooks;
        uncached.configVersion = nullptr;
        // Without this hook the rebuild of the copy announces nothing, so it cannot add to the
        // messages a test looks at.
        uncached.publish = nullptr;
        ProfileHost::Install(std::move(uncached));
        // Working on a copy leaves the marks of `profile` as the cached path made them. The copy's
        // marks are cleared first, so one that the rebuild does not set cannot survive from
        // before.
        ProfileData copy = profile;
        copy.attentions.Clear();
        copy.UpdateAttentions();
        ProfileHost::Install(std::move(hooks));
        return MarksOf(copy);
    }
    // This is the write that makes the profile decide whether to rebuild. Experience is an amount
    // no mark reads, so any mark that moves after it comes from the change made earlier, not from
    // this write.
    void WriteExperience() { profile.SetItem(EntityId::Exp, profile[EntityId::Exp] + 1); }
};

// For each case the marks are built once, the change is made behind the cache's back, and an
// unrelated write follows. The marks then have to equal a rebuild from scratch.
TEST_F(AttentionCacheTest, AChangeBetweenTwoWritesShowsAfterTheSecond) {
    struct Case {
        const char* what;
        std::function<void(AttentionCacheTest&)> change;
        // When true, the rebuilt marks must also differ from those before the change. Otherwise a
        // case could pass with stale marks simply because the change had no effect. It is false
        // for the cleared marks, where the rebuild brings the same set back.
        bool movesAMark = true;
    };
    const Case cases[] = {
        {"a weapon level", [](auto& t) { t.profile.weaponLevels.Set(EntityId::LightGun, 40); }},
        {"a skill level", [](auto& t) { t.profile.skillLevels.Set(EntityId::Team1, 40); }},
        {"a quest level", [](auto& t) { t.profile.questLevels.Set(EntityId::Merge, 9); }},
        {"a quest counter", [](auto& t) { t.profile.RegisterStatistics(EntityId::Enemy, 1000); }},
        {"a lifetime statistic of an absolute quest",
         [](auto& t) {
             t.config.quests[1].absolute = true;  // Enemy
             ++t.configVersion;
             // This takes in the switch to an absolute quest, so the statistic written next is the
             // only change the later write has not seen.
             t.profile.UpdateAttentions();
             t.profile.statistics.Set(EntityId::Enemy, 1000);
         }},
        {"the star port seen", [](auto& t) { t.profile.watchedSpaceport = true; }},
        {"the player level", [](auto& t) { t.profile.levelReached = 1; }},
        {"the constructor level", [](auto& t) { t.profile.constructorLevel = 60; }},
        {"amounts spent without a rebuild", [](auto& t) { t.profile.SpendResources({{EntityId::Gold, 50000}}); }},
        {"parts spent without a rebuild", [](auto& t) { t.profile.SpendResources({{EntityId::Missle, 3}}); }},
        {"parts gained past a price without a rebuild",
         [](auto& t) {
             // An entry of 0 puts Bomb into the record before the rebuild. The 1000 that follow
             // then raise a known amount, while the next case covers an amount that was not there
             // at all.
             t.profile.AddResources({{EntityId::Bomb, 0}});
             t.profile.UpdateAttentions();
             t.profile.AddResources({{EntityId::Bomb, 1000}});
         }},
        {"a new amount a price reads", [](auto& t) { t.profile.AddResources({{EntityId::Bomb, 1000}}); }},
        {"the record replaced whole",
         [](auto& t) {
             // A copied mark table keeps its original's stamp, so after the assignment the marks
             // look untouched. Only the weapon level carried in by `other` gives the replacement
             // away.
             ProfileData other = t.profile;
             other.weaponLevels.Set(EntityId::Missle, 40);
             t.profile = other;
         }},
        {"the marks written directly", [](auto& t) { t.profile.attentions.Clear(); }, false},
        {"a new balance record",
         [](auto& t) {
             // Against the 50000 Gold of Start() an offset of 1e9 changes what can be afforded, so
             // a mark has to move although the record itself stays the same.
             t.config.constuctorPriceLevel = Formula{.offset = 1e9};
             ++t.configVersion;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Start();
        profile.UpdateAttentions();
        const Marks before = MarksOf(profile);
        c.change(*this);
        WriteExperience();
        const Marks now = MarksOf(profile);
        // This has to come after `now` is taken, because Rebuilt() installs hooks, which moves
        // every cache on and would hide a stale one.
        const Marks expected = Rebuilt();
        EXPECT_EQ(now, expected);
        if (c.movesAMark) {
            EXPECT_NE(expected, before) << "the change should have moved a mark";
        }
    }
}

// Since each write to the table takes a new stamp, an equal stamp proves that the marks were not
// even rewritten, which comparing their values could not show.
TEST_F(AttentionCacheTest, AWriteNoMarkReadsKeepsTheMarksAndStillAnnouncesBoth) {
    profile.UpdateAttentions();
    const std::uint64_t stamp = profile.attentions.Stamp();
    // Drops whatever the setup and the first rebuild announced, so the list below holds the
    // messages of one write only, in their order.
    messages.clear();
    WriteExperience();
    EXPECT_EQ(profile.attentions.Stamp(), stamp);
    EXPECT_EQ(messages, (std::vector<std::pair<ProfileMessage, std::optional<EntityId>>>{
                            {ProfileMessage::AttentionUpdate, std::nullopt}, {ProfileMessage::EntityUpdate, EntityId::Exp}}));

    // A write a price reads that moves no mark rebuilds them to the same marks: the stamp stays.
    profile.SetItem(EntityId::Gold, profile[EntityId::Gold] + 1);
    EXPECT_EQ(profile.attentions.Stamp(), stamp);
    // With no Gold left the constructor's mark goes down. This is a real change, so the stamp has
    // to move this time.
    profile.SetItem(EntityId::Gold, 0);
    EXPECT_NE(profile.attentions.Stamp(), stamp);
    EXPECT_FALSE(profile.CheckAttention("constructor"));
}

// The cache relies on stamps to notice marks written from outside, so every way of changing a
// table must move its stamp and reading must not.
TEST(MarkTableTest, EveryWriteTakesANewStampAndACopyKeepsItsOriginalsStamp) {
    MarkTable marks;
    marks.Set("weapon", true);
    const std::uint64_t stamp = marks.Stamp();
    MarkTable copy = marks;
    EXPECT_EQ(copy.Stamp(), stamp);
    EXPECT_TRUE(std::as_const(marks).Find("weapon"));
    EXPECT_EQ(marks.Stamp(), stamp) << "reads leave the stamp alone";

    // Besides the plain setters, the list holds writes through a reference, a pointer and an
    // iterator, as well as a swap with an empty table and a move out of the table.
    const std::function<void(MarkTable&)> writes[] = {
        [](MarkTable& t) { t["quest"] = true; },
        [](MarkTable& t) { t.Set("weapon", false); },
        [](MarkTable& t) { *t.Find("weapon") = false; },
        [](MarkTable& t) { t.begin()->second = false; },
        [](MarkTable& t) { t.Remove("weapon"); },
        [](MarkTable& t) { t.Clear(); },
        [](MarkTable& t) {
            MarkTable other;
            swap(t, other);
        },
        [](MarkTable& t) { MarkTable taken = std::move(t); },
    };
    for (const auto& write : writes) {
        // Each write gets a fresh copy that starts with the same stamp, so one write cannot hide
        // the failure of another.
        MarkTable table = marks;
        write(table);
        EXPECT_NE(table.Stamp(), stamp);
    }
}

}  // namespace
}  // namespace nf::testing
