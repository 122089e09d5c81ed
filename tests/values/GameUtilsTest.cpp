/*
 * Checks the game's shared helpers: arithmetic and affordability tests on resource tables, number
 * and icon text, timestamps, shuffles and weighted draws. Resource results are mostly compared
 * through their text, so key order counts, and so do the zero entries left behind by reading a
 * missing key. Three pieces of state outlive a test: the current clock, the current random
 * generator and the number notation. Tests whose outcome depends on the draws seed the generator
 * first, the clock fixture puts the earlier clock back, and the notation test ends by restoring
 * letters, which the other format tests rely on.
 */
#include "values/GameUtils.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <memory>
#include <set>

#include "platform/Clock.h"
#include "platform/Random.h"
#include "values/Formula.h"
#include "values/ResourcesFormula.h"

namespace nf {
namespace {

using E = EntityId;
using GameUtils::FormatNumber;

// Keys of the first argument lead, then those found only in the second. Gold is 1+3=4 and stays in
// front although b lists Gem first. Both inputs must come out unchanged.
TEST(ResourceArithmetic, SummAppendsNewKeysAfterA) {
    const Resources a{{E::Gold, 1}};
    const Resources b{{E::Gem, 2}, {E::Gold, 3}};
    const Resources r = GameUtils::Summ(a, b);
    EXPECT_EQ(r.ToString(), "Gold=>4, Gem=>2, ");
    EXPECT_EQ(a.ToString(), "Gold=>1, ");
    EXPECT_EQ(b.ToString(), "Gem=>2, Gold=>3, ");
}

// Time is scaled like any other key here, unlike in Minus and IsEnough. A factor of 0 keeps the
// keys with zero values, so the result is not empty() even though it holds nothing.
TEST(ResourceArithmetic, Multiply) {
    const Resources a{{E::Gold, 1.5}, {E::Time, 10}};
    EXPECT_EQ(GameUtils::Multiply(a, 2).ToString(), "Gold=>3, Time=>20, ");
    EXPECT_EQ(GameUtils::Multiply(a, 0).ToString(), "Gold=>0, Time=>0, ");
    EXPECT_EQ(a.ToString(), "Gold=>1.5, Time=>10, ");
    EXPECT_TRUE(GameUtils::Multiply(Resources{}, 3).empty());
}

// The producer adds in place what Summ(storage, Multiply(production, n)) would give, to the
// last bit and in the same key order.
TEST(ResourceArithmetic, AddMultipliedIsSummOfMultiply) {
    struct Case { const char* name; Resources into, b; double mult; };
    const Case cases[] = {
        {"same keys", {{E::Gold, 0.1}, {E::Gem, 3}}, {{E::Gold, 0.7}, {E::Gem, 1e-9}}, 3},
        {"new keys append", {{E::Gold, 1}}, {{E::Gem, 2}, {E::Gold, 0.3}}, 7},
        {"into empty", {}, {{E::Time, 1.1}}, 0.3},
        {"nothing to add", {{E::Gold, 1}}, {}, 5},
    };
    for (const Case& c : cases) {
        Resources inPlace = c.into;
        GameUtils::AddMultiplied(inPlace, c.b, c.mult);
        const Resources expected = GameUtils::Summ(c.into, GameUtils::Multiply(c.b, c.mult));
        EXPECT_EQ(inPlace.ToString(), expected.ToString()) << c.name;
        // The text settles keys and order; comparing the doubles themselves demands the same last
        // bit. Multiplying and adding with a single rounding could already differ from the two
        // separate steps.
        for (const auto& [key, value] : expected) EXPECT_EQ(inPlace[key], value) << c.name;
    }
}

// Amounts may go negative: Gem is missing from a, so it counts as 0 and gives -2. Time is left out
// whichever side it comes from.
TEST(ResourceArithmetic, MinusDropsTime) {
    const Resources a{{E::Gold, 5}, {E::Time, 3}};
    const Resources b{{E::Gem, 2}};
    const Resources r = GameUtils::Minus(a, b);
    EXPECT_EQ(r.ToString(), "Gold=>5, Gem=>-2, ");
    EXPECT_FALSE(r.Contains(E::Time));
    // Time stands only in the subtracted table here and must not turn up as -9.
    EXPECT_EQ(GameUtils::Minus(Resources{{E::Gold, 5}}, Resources{{E::Time, 9}, {E::Gold, 2}})
                  .ToString(),
              "Gold=>3, ");
    EXPECT_EQ(a.Count(), 2);
}

// The requirement of 60 Time is skipped before the owned table is read: the answer is true and no
// Time entry appears in it.
TEST(ResourceArithmetic, IsEnoughIgnoresTime) {
    const Resources need{{E::Gold, 10}, {E::Time, 60}};
    Resources have{{E::Gold, 10}};
    EXPECT_TRUE(GameUtils::IsEnough(have, need));
    EXPECT_EQ(have.ToString(), "Gold=>10, ");

    // The owned table is read with the inserting lookup, so it can't be const: the missing Gold
    // counts as 0 and stays behind as an entry.
    Resources none;
    EXPECT_FALSE(GameUtils::IsEnough(none, need));
    EXPECT_EQ(none.ToString(), "Gold=>0, ");

    // Amounts are compared unrounded, so 9.99 does not cover 10. An empty requirement is met even
    // by an empty table.
    Resources poor{{E::Gold, 9.99}};
    EXPECT_FALSE(GameUtils::IsEnough(poor, need));
    Resources empty;
    EXPECT_TRUE(GameUtils::IsEnough(empty, Resources{}));
}

// The walk follows the key order of the requirement and ends at the first key that falls short.
// The zero entries left in the owned table show how far it got: with 10 Gold it goes on to Gem,
// reads 0 and fails there.
TEST(ResourceArithmetic, IsEnoughStopsAtFirstShortage) {
    const Resources need{{E::Gold, 10}, {E::Gem, 1}};
    Resources have;
    EXPECT_FALSE(GameUtils::IsEnough(have, need));
    EXPECT_EQ(have.ToString(), "Gold=>0, ");  // Gem never read
    Resources rich{{E::Gold, 10}};
    EXPECT_FALSE(GameUtils::IsEnough(rich, need));
    EXPECT_EQ(rich.ToString(), "Gold=>10, Gem=>0, ");
}

// Empty means that no amount is above zero. Keys with 0 or a negative value don't count, while a
// fraction such as 0.1 does.
TEST(ResourceArithmetic, IsEmptyResources) {
    EXPECT_TRUE(GameUtils::IsEmptyResources(Resources{}));
    EXPECT_TRUE(GameUtils::IsEmptyResources(Resources{{E::Gold, 0}, {E::Gem, -3}}));
    EXPECT_FALSE(GameUtils::IsEmptyResources(Resources{{E::Gold, 0}, {E::Gem, 0.1}}));
}

// Each formula is evaluated at the given x, truncated to a whole number and kept only if the
// result is positive. Gold at x=2 gives 10+15*2=40.
TEST(ResourceArithmetic, CalculateEntityFormulas) {
    ResourcesFormula f;
    f[E::Gold].offset = 10;
    f[E::Gold].linearMultiplier = 15;  // 10 + 15x
    f[E::Gem].offset = 0.9;             // truncates to 0: left out
    f[E::Exp].offset = -5;              // negative: left out
    f[E::Part].offset = 1.99;           // truncates to 1
    const Resources r = GameUtils::CalculateEntityFormulas(f, 2);
    EXPECT_EQ(r.ToString(), "Gold=>40, Part=>1, ");
    EXPECT_TRUE(GameUtils::CalculateEntityFormulas(ResourcesFormula{}, 1).empty());
    // NaN yields no entry. Infinity is held at the largest 64-bit integer, which as a double
    // rounds to 2^63.
    HashTable<E, Formula> nan;
    nan[E::Gold].offset = std::numeric_limits<double>::quiet_NaN();
    nan[E::Gem].offset = std::numeric_limits<double>::infinity();
    const Resources r2 = GameUtils::CalculateEntityFormulas(nan, 1);
    EXPECT_FALSE(r2.Contains(E::Gold));
    EXPECT_EQ(r2.Get(E::Gem), 9223372036854775807.0);
}

// A number moves to the next unit at 900 of the current one, not at 1000, and is then cut to one
// decimal rather than rounded: 999/1000=0.999 gives 0.9K, and 899999 stays at 899.9K. A zero
// decimal is dropped, as in 1K. Negative numbers take no suffix whatever their size and are
// rounded to one decimal.
TEST(FormatNumber, SpecExamples) {
    EXPECT_EQ(FormatNumber(899), "899");
    EXPECT_EQ(FormatNumber(900), "0.9K");
    EXPECT_EQ(FormatNumber(999), "0.9K");
    EXPECT_EQ(FormatNumber(1000), "1K");
    EXPECT_EQ(FormatNumber(1250), "1.2K");
    EXPECT_EQ(FormatNumber(1999), "1.9K");
    EXPECT_EQ(FormatNumber(15300), "15.3K");
    EXPECT_EQ(FormatNumber(899999), "899.9K");
    EXPECT_EQ(FormatNumber(900000), "0.9M");
    EXPECT_EQ(FormatNumber(123456789), "123.4M");
    EXPECT_EQ(FormatNumber(2.5e9), "2.5B");
    EXPECT_EQ(FormatNumber(1e12), "1T");
    EXPECT_EQ(FormatNumber(1e15), "1aa");
    EXPECT_EQ(FormatNumber(12.34), "12.3");
    EXPECT_EQ(FormatNumber(0.5), "0.5");
    EXPECT_EQ(FormatNumber(-5000), "-5000");
    EXPECT_EQ(FormatNumber(-1234.56), "-1234.6");
}

// Below 900 the number is rounded, not cut. Whole inputs show no decimal, but a fraction that
// rounds to a whole keeps its ".0", as 9.96 does. The doubles for 0.35 and 1.45 lie just below
// those decimals, so they round up only because the value is first taken to 15 digits. A result of
// zero loses its minus sign.
TEST(FormatNumber, SmallAndRounding) {
    EXPECT_EQ(FormatNumber(0), "0");
    EXPECT_EQ(FormatNumber(-0.0), "0");
    EXPECT_EQ(FormatNumber(1), "1");
    EXPECT_EQ(FormatNumber(0.25), "0.3");   // halves away from zero
    EXPECT_EQ(FormatNumber(-0.25), "-0.3");
    EXPECT_EQ(FormatNumber(0.35), "0.4");   // on 15 significant digits
    EXPECT_EQ(FormatNumber(1.45), "1.5");
    EXPECT_EQ(FormatNumber(0.04), "0.0");
    EXPECT_EQ(FormatNumber(-0.04), "0.0");
    EXPECT_EQ(FormatNumber(9.96), "10.0");
    EXPECT_EQ(FormatNumber(899.96), "900.0");  // below 900 before rounding: no suffix
    EXPECT_EQ(FormatNumber(0.001), "0.0");
    EXPECT_EQ(FormatNumber(123.05), "123.1");
    EXPECT_EQ(FormatNumber(-1e20), "-100000000000000000000");
}

TEST(FormatNumber, EverySuffixInOrder) {
    // The index is the power of 1000: none, four single letters, then aa to az and ba to bz, which
    // makes 1+4+52=57 entries and ends at 10^168.
    const std::vector<std::string> expected{
        "",   "K",  "M",  "B",  "T",  "aa", "ab", "ac", "ad", "ae", "af", "ag", "ah", "ai", "aj",
        "ak", "al", "am", "an", "ao", "ap", "aq", "ar", "as", "at", "au", "av", "aw", "ax", "ay",
        "az", "ba", "bb", "bc", "bd", "be", "bf", "bg", "bh", "bi", "bj", "bk", "bl", "bm", "bn",
        "bo", "bp", "bq", "br", "bs", "bt", "bu", "bv", "bw", "bx", "by", "bz"};
    ASSERT_EQ(expected.size(), 57u);
    // The steps truncate the binary value: a double just below 5·10^(3i) may show 4.9, so only the suffix and the leading digits are checked here.
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const double v = 5 * std::pow(10.0, 3.0 * static_cast<double>(i));
        const std::string text = FormatNumber(v);
        // Stops the test before the subtraction below could wrap around on a text shorter than its
        // suffix.
        ASSERT_GE(text.size(), expected[i].size());
        EXPECT_EQ(text.substr(text.size() - expected[i].size()), expected[i]) << text;
        const std::string number = text.substr(0, text.size() - expected[i].size());
        EXPECT_TRUE(number == "5" || number == "4.9") << text;
        const double v2 = 12.3 * std::pow(10.0, 3.0 * static_cast<double>(i));
        EXPECT_EQ(FormatNumber(v2), "12.3" + expected[i]) << i;
    }
    EXPECT_EQ(FormatNumber(5e57), "4.9ao");  // 5e57 as a double lies just below 5·10^57
}

// The last unit is 10^168, so its range ends at 900 times that, 9e170. From there on an exponent
// takes over, still cut to one decimal: the largest double, about 1.797e308, shows 1.7.
TEST(FormatNumber, PastTheLastSuffix) {
    EXPECT_EQ(FormatNumber(8.999e170), "899.9bz");
    EXPECT_EQ(FormatNumber(9e170), "9E+170");
    EXPECT_EQ(FormatNumber(9.57e170), "9.5E+170");  // truncated like the suffixes
    EXPECT_EQ(FormatNumber(1e171), "1E+171");
    EXPECT_EQ(FormatNumber(2.5e300), "2.5E+300");
    EXPECT_EQ(FormatNumber(std::numeric_limits<double>::max()), "1.7E+308");
    EXPECT_EQ(FormatNumber(std::numeric_limits<double>::infinity()), "Infinity");
    EXPECT_EQ(FormatNumber(-std::numeric_limits<double>::infinity()), "-Infinity");
    EXPECT_EQ(FormatNumber(std::numeric_limits<double>::quiet_NaN()), "NaN");
}

// Entries follow the table's order with one space between them and none at the ends, which is why
// an empty table gives an empty text. The flag only swaps icon and number within an entry.
TEST(FormatEntities, IconBeforeAndAfter) {
    const Resources r{{E::Gold, 1250}, {E::Gem, 3}};
    EXPECT_EQ(GameUtils::FormatEntities(r), "<sprite name=Gold>1.2K <sprite name=Gem>3");
    EXPECT_EQ(GameUtils::FormatEntities(r, true), "1.2K<sprite name=Gold> 3<sprite name=Gem>");
    EXPECT_EQ(GameUtils::FormatEntities(Resources{}), "");
}

// The default name converter maps weapons to the Part icon. Entries that end up with the same icon
// are not added together: 5 and 2 stay apart.
TEST(FormatEntities, WeaponsShowThePartIcon) {
    const Resources r{{E::LightGun, 5}, {E::Drones, 2}, {E::SkillPoint, 1}};
    EXPECT_EQ(GameUtils::FormatEntities(r),
              "<sprite name=Part>5 <sprite name=Part>2 <sprite name=SkillPoint>1");
    // The base converter leaves names as they are, so passing it shows the weapons' own icons.
    const EntityNameConverter plain;
    EXPECT_EQ(GameUtils::FormatEntities(r, false, &plain),
              "<sprite name=LightGun>5 <sprite name=Drones>2 <sprite name=SkillPoint>1");
}

// Values are rounded down, not toward zero: 1250.9 gives 1250 but -2.5 gives -3. No suffix or
// exponent is used, even at 1e15.
TEST(FormatEntities, FullWritesWholeDigits) {
    const Resources r{{E::Gold, 1250.9}, {E::Gem, 1e15}, {E::Exp, -2.5}};
    EXPECT_EQ(GameUtils::FormatEntitiesFull(r),
              "<sprite name=Gold>1250 <sprite name=Gem>1000000000000000 <sprite name=Exp>-3");
    EXPECT_EQ(GameUtils::FormatEntitiesFull(Resources{{E::Bomb, 7}}, true), "7<sprite name=Part>");
}

// The colour goes into the tag as given, be it a name or a hex code, and an empty text still gets
// both tags.
TEST(HighlightText, WrapsInColorTag) {
    EXPECT_EQ(GameUtils::HighlightText("Hi", "yellow"), "<color=yellow>Hi</color>");
    EXPECT_EQ(GameUtils::HighlightText("", "#ffff00"), "<color=#ffff00></color>");
}

// Replaces the current clock for one test. The earlier clock is kept and put back in TearDown,
// since the setting is global and later tests would otherwise run on a stopped clock.
class ClockTest : public ::testing::Test {
protected:
    void SetUp() override {
        clock_ = std::make_shared<engine::ManualClock>(1'700'000'000.0);
        previous_ = engine::SetCurrentClock(clock_);
    }
    void TearDown() override { engine::SetCurrentClock(previous_); }
    // The same object that is installed as the current clock, so Set and Advance here are seen at
    // once by the timestamp functions.
    std::shared_ptr<engine::ManualClock> clock_;
    std::shared_ptr<engine::Clock> previous_;
};

// Both timestamps cut off what they can't show: the first keeps whole seconds, the second
// milliseconds, so .9876 becomes .987.
TEST_F(ClockTest, TimestampsReadTheInjectedClock) {
    clock_->Set(1'700'000'123.9876);
    EXPECT_EQ(GameUtils::GetCurrentTimestamp(), 1'700'000'123);
    EXPECT_DOUBLE_EQ(GameUtils::GetCurrentTimestampFull(), 1'700'000'123.987);
    // Near 1.7e9 neighbouring doubles are about 2.4e-7 apart, so .123 may be stored slightly low,
    // and plain truncation would then give .122. The double comparison allows only about a
    // millionth here, so a millisecond too few still fails.
    clock_->Set(1'700'000'000.123);  // not exactly representable: still 123 ms
    EXPECT_DOUBLE_EQ(GameUtils::GetCurrentTimestampFull(), 1'700'000'000.123);
    EXPECT_EQ(GameUtils::GetCurrentTimestamp(), 1'700'000'000);
    // .123+.9 passes the next whole second, so the short timestamp goes up by one.
    clock_->Advance(0.9);
    EXPECT_EQ(GameUtils::GetCurrentTimestamp(), 1'700'000'001);
    clock_->Set(0);
    EXPECT_EQ(GameUtils::GetCurrentTimestamp(), 0);
    EXPECT_EQ(GameUtils::GetCurrentTimestampFull(), 0.0);
}

// Pins the numbers as well as the names, so reordering the enumeration or inserting a platform in
// the middle fails here.
TEST(GameUtils, Platform) {
    EXPECT_EQ(GameUtils::GetCurrentPlatform(), Platform::GooglePlay);
    EXPECT_EQ(static_cast<int>(Platform::PC), 0);
    EXPECT_EQ(static_cast<int>(Platform::GooglePlay), 1);
    EXPECT_EQ(static_cast<int>(Platform::AppStore), 2);
}

TEST(Randomize, PermutesWithoutChangingTheArgument) {
    engine::SeedCurrentRandom(42);
    const std::vector<int> list{1, 2, 3, 4, 5, 6, 7, 8};
    const auto shuffled = GameUtils::Randomize(list);
    EXPECT_EQ(list, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
    // Compared as multisets, since the order is unknown but each element must survive exactly
    // once.
    EXPECT_EQ(std::multiset<int>(shuffled.begin(), shuffled.end()),
              std::multiset<int>(list.begin(), list.end()));
    // The first shuffle has advanced the generator, so it needs the same seed again to repeat the
    // order.
    engine::SeedCurrentRandom(42);
    EXPECT_EQ(GameUtils::Randomize(list), shuffled);  // repeatable by seed
    EXPECT_TRUE(GameUtils::Randomize(std::vector<int>{}).empty());
    EXPECT_EQ(GameUtils::Randomize(std::vector<E>{E::Gem}), std::vector<E>{E::Gem});
}

// Three elements have 6 orders, so each is expected 6000/6=1000 times. The standard deviation is
// about 29, which puts the margin of 150 beyond five of them, and the fixed seed keeps the counts
// the same from run to run.
TEST(Randomize, AllOrdersAppear) {
    engine::SeedCurrentRandom(7);
    std::map<std::vector<int>, int> seen;
    for (int i = 0; i < 6000; ++i) ++seen[GameUtils::Randomize(std::vector<int>{1, 2, 3})];
    ASSERT_EQ(seen.size(), 6u);
    for (const auto& [order, count] : seen) EXPECT_NEAR(count, 1000, 150);
}

TEST(Randomize, WithRandomizerFollowsTheTable) {
    Randomizer r;
    const std::vector<int> list{10, 20, 30, 40};
    // Table starts 16, 277, 251, 405: k = 16%4=0, 277%3=1, 251%2=1, then the last one.
    EXPECT_EQ(GameUtils::Randomize(r, list), (std::vector<int>{10, 30, 40, 20}));
    // One table entry is used for each element, the last one included, although it has no choice
    // left. An empty list uses none, so later draws from the same table don't shift.
    EXPECT_EQ(r.index, 4);
    Randomizer r2;
    EXPECT_TRUE(GameUtils::Randomize(r2, std::vector<int>{}).empty());
    EXPECT_EQ(r2.index, 0);
}

// Each letter is expected 8000/4=2000 times, with a standard deviation of about 39. An empty list
// has no value to return and throws, where Frequently returns nullopt.
TEST(RandomValue, UniformOverTheList) {
    engine::SeedCurrentRandom(3);
    const std::vector<char> list{'a', 'b', 'c', 'd'};
    std::map<char, int> counts;
    for (int i = 0; i < 8000; ++i) ++counts[GameUtils::RandomValue(list)];
    ASSERT_EQ(counts.size(), 4u);
    for (const auto& [c, n] : counts) EXPECT_NEAR(n, 2000, 200) << c;
    EXPECT_EQ(GameUtils::RandomValue(std::vector<int>{9}), 9);
    EXPECT_THROW(GameUtils::RandomValue(std::vector<int>{}), std::out_of_range);
}

TEST(Frequently, EmptyGivesNone) {
    GameUtils::Frequently<E> f;
    EXPECT_EQ(f.GetRandom(), std::nullopt);
    EXPECT_EQ(f.totalFrequency, 0);
}

// Each object owns a band of numbers as wide as its frequency, and accumulator stores where the
// band starts, that is the total before it was registered. Pick takes the last band starting at or
// below the number: 69 is still Gold, 70 is Gem.
TEST(Frequently, RegisterBuildsBands) {
    GameUtils::Frequently<E> f;
    f.Register(E::Gold, 70);
    f.Register(E::Gem, 20);
    f.Register(E::Part, 10);
    EXPECT_EQ(f.totalFrequency, 100);
    EXPECT_EQ(f.accumulator, (std::vector<int>{0, 70, 90}));
    EXPECT_EQ(f.Pick(0), E::Gold);
    EXPECT_EQ(f.Pick(69), E::Gold);
    EXPECT_EQ(f.Pick(70), E::Gem);
    EXPECT_EQ(f.Pick(89), E::Gem);
    EXPECT_EQ(f.Pick(90), E::Part);
    EXPECT_EQ(f.Pick(99), E::Part);
    EXPECT_EQ(f.Pick(1000), E::Part);  // the last takes everything beyond its band start
    // The objects, their band starts and the total belong together and must be reset together, or
    // the next registration would start its band at the old total.
    f.Clear();
    EXPECT_EQ(f.totalFrequency, 0);
    EXPECT_TRUE(f.objects.empty());
    EXPECT_TRUE(f.accumulator.empty());
    EXPECT_EQ(f.GetRandom(), std::nullopt);
}

TEST(Frequently, DrawsByFrequency) {
    engine::SeedCurrentRandom(11);
    GameUtils::Frequently<std::string> f;
    f.Register("common", 75);
    f.Register("rare", 25);
    // Its band starts at 100, the total, while draws stay below the total, so it can't come up.
    f.Register("never", 0);
    std::map<std::string, int> counts;
    for (int i = 0; i < 10000; ++i) ++counts[*f.GetRandom()];
    EXPECT_NEAR(counts["common"], 7500, 300);
    EXPECT_NEAR(counts["rare"], 2500, 300);
    EXPECT_EQ(counts["never"], 0);
}

// Both bands start at 0, and the last band starting at or below the drawn number wins, hence the
// second object.
TEST(Frequently, ZeroTotalGivesTheLast) {
    GameUtils::Frequently<int> f;
    f.Register(1, 0);
    f.Register(2, 0);
    EXPECT_EQ(f.GetRandom(), 2);
}

TEST(FormatNumber, EachNotationOverATableOfValues) {
    using N = NumberNotation;
    struct Case {
        double value;
        const char* letters;  // null: the letters' own tests cover it
        // One digit before the point, at most two after, cut off and without trailing zeros.
        const char* scientific;
        // The exponent is a multiple of 3, so one to three digits stand before the point; three
        // digits are shown in all.
        const char* engineering;
    };
    // Outside letters, the plain form lasts as long as the number rounded to one decimal stays
    // below 1000: 999.94 gives 999.9, but 999.96 would give 1000.0 and so changes to the exponent
    // form, where it is cut to 9.99e2. Negative numbers get exponents too, though letters give
    // them no suffix.
    const Case cases[] = {
        {0, "0", "0", "0"},
        {12.34, "12.3", "12.3", "12.3"},
        {899, "899", "899", "899"},
        {999.94, "0.9K", "999.9", "999.9"},
        {999.96, "0.9K", "9.99e2", "999e0"},  // never rounded up to "1000.0"
        {1000, "1K", "1e3", "1e3"},
        {1999, "1.9K", "1.99e3", "1.99e3"},   // truncated, like the letters
        {15300, "15.3K", "1.53e4", "15.3e3"},
        {123456789, "123.4M", "1.23e8", "123e6"},
        {1e15, "1aa", "1e15", "1e15"},
        {4.56e100, nullptr, "4.56e100", "45.6e99"},
        {1.7976931348623157e308, nullptr, "1.79e308", "179e306"},
        {-1234.56, "-1234.6", "-1.23e3", "-1.23e3"},
        {-0.04, "0.0", "0.0", "0.0"},
        {std::numeric_limits<double>::infinity(), "Infinity", "Infinity", "Infinity"},
        {std::nan(""), "NaN", "NaN", "NaN"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        if (c.letters) {
            EXPECT_EQ(FormatNumber(c.value, N::Letters), c.letters);
        }
        EXPECT_EQ(FormatNumber(c.value, N::Scientific), c.scientific);
        EXPECT_EQ(FormatNumber(c.value, N::Engineering), c.engineering);
    }
}

// The notation is a global setting, read whenever a caller names none, FormatEntities included.
TEST(FormatNumber, ThePlayersNotationIsTheDefaultOfEveryCaller) {
    GameUtils::SetNumberNotation(NumberNotation::Scientific);
    EXPECT_EQ(FormatNumber(15300), "1.53e4");
    EXPECT_EQ(GameUtils::FormatEntities({{EntityId::Gold, 2500}}), "<sprite name=Gold>2.5e3");
    // Put back for the tests that follow. The checks above are EXPECT, so a failed one still
    // reaches this line.
    GameUtils::SetNumberNotation(NumberNotation::Letters);
    EXPECT_EQ(FormatNumber(15300), "15.3K");
}

}  // namespace
}  // namespace nf
