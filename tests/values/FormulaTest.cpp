/*
 * Checks a curve that adds an offset, a linear, a power and an exponential term, and its rounding
 * to 64-bit whole numbers. Formula keeps the value of its last evaluation, so some tests evaluate,
 * change something and evaluate again to catch a stale answer. The ResourcesFormula tests then
 * cover a table with one formula per entity, which evaluates them all at the same x and returns a
 * table of results. Most expected values are small enough to be exact in double, which allows
 * plain equality.
 */
#include "values/Formula.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "values/ResourcesFormula.h"

namespace nf {
namespace {

// A formula that gives `value` at every x.
Formula Constant(double value) { return Formula{.offset = value}; }

// Rounding does not give 0 for a zero value but -1, and that holds for a formula nobody has filled
// in.
TEST(FormulaTest, NewFormulaIsZeroEverywhereAndRoundsToMinusOne) {
    const Formula f;
    for (double x : {-3.0, 0.0, 0.5, 1.0, 7.0, 1000.0}) {
        EXPECT_EQ(f.Calculate(x), 0.0) << x;
        EXPECT_EQ(f.CalculateRound(x), -1) << x;
    }
}

TEST(FormulaTest, LinearAndOffset) {
    // At x = 4 this is 10 + 15 * 4 = 70.
    const Formula f{.offset = 10, .linearMultiplier = 15};
    EXPECT_EQ(f.Calculate(0), 10);
    EXPECT_EQ(f.Calculate(1), 25);
    EXPECT_EQ(f.Calculate(4), 70);
}

TEST(FormulaTest, ExponentialTerm) {
    const Formula f{.exponentialFunctionMultiplier = 1000,
                    .exponentialFunctionBase = 1.5,
                    .exponentialFunctionPowerMultiplier = 1};
    EXPECT_DOUBLE_EQ(f.Calculate(0), 1000);
    // 1000 * 1.5^2 = 2250.
    EXPECT_DOUBLE_EQ(f.Calculate(2), 2250);
    EXPECT_DOUBLE_EQ(f.Calculate(3), 1000 * std::pow(1.5, 3));
}

TEST(FormulaTest, ExponentialPowerOffset) {
    // 5^(x + 6), the bank upgrade cost shape.
    const Formula f{.exponentialFunctionMultiplier = 1,
                    .exponentialFunctionBase = 5,
                    .exponentialFunctionPowerMultiplier = 1,
                    .exponentialFunctionPowerOffset = 6};
    // At x = 0 the offset alone sets the exponent: 5^6 = 15625. One step further gives 5^7 =
    // 78125.
    EXPECT_DOUBLE_EQ(f.Calculate(0), 15625);
    EXPECT_DOUBLE_EQ(f.Calculate(1), 78125);
}

TEST(FormulaTest, PowerTerm) {
    // 3 * 4^2 = 48.
    const Formula f{.powerFunctionMultiplier = 3, .powerFunctionPower = 2};
    EXPECT_EQ(f.Calculate(4), 48);
    // 0^0 is 1: a power of 0 makes the term a constant.
    const Formula g{.powerFunctionMultiplier = 3};
    EXPECT_EQ(g.Calculate(0), 3);
    EXPECT_EQ(g.Calculate(9), 3);
}

TEST(FormulaTest, TermsAddedLeftToRightInDouble) {
    const Formula f{.offset = 1,
                    .linearMultiplier = 2,
                    .powerFunctionMultiplier = 3,
                    .powerFunctionPower = 2,
                    .exponentialFunctionMultiplier = 4,
                    .exponentialFunctionBase = 2,
                    .exponentialFunctionPowerMultiplier = 1,
                    .exponentialFunctionPowerOffset = 1};
    const double x = 3;
    // The brackets spell out the order of the additions, because floating-point sums can differ in
    // the last bit when regrouped. Here it is 1 + 6 + 27 + 64 = 98.
    const double expected = ((1 + 2 * x) + 3 * std::pow(x, 2.0)) + 4 * std::pow(2.0, 1 + x);
    EXPECT_EQ(f.Calculate(x), expected);
}

TEST(FormulaTest, NegativeBaseWithFractionalExponentIsNaN) {
    const Formula f{.exponentialFunctionMultiplier = 1,
                    .exponentialFunctionBase = -2,
                    .exponentialFunctionPowerMultiplier = 1};
    // (-2)^0.5 has no real value, so pow gives NaN. The whole exponent below works: (-2)^3 = -8.
    EXPECT_TRUE(std::isnan(f.Calculate(0.5)));
    EXPECT_EQ(f.Calculate(3), -8);
}

TEST(FormulaTest, CalculateRoundTable) {
    struct Case {
        double value;
        std::int64_t expected;
    };
    // Halves go to the even neighbour, so 2.5 gives 2 and 3.5 gives 4. A result that would round
    // to 0 becomes 1 or -1 by its sign: 0.3 gives 1, -0.3 gives -1, and both zeros give -1.
    // Doubles near 1e15 lie 0.125 apart, so 1e15 + 0.5 is a true half and goes to the even 1e15.
    const Case cases[] = {
        {0.0, -1},  {0.3, 1},   {-0.3, -1}, {0.5, 1},   {0.999, 1}, {-0.999, -1},
        {1.0, 1},   {-1.0, -1}, {1.4, 1},   {1.5, 2},   {2.5, 2},   {3.5, 4},
        {-1.5, -2}, {-2.5, -2}, {-3.5, -4}, {2.6, 3},   {-2.6, -3}, {1e15 + 0.5, 1'000'000'000'000'000},
        {13671.875, 13672},     {4.5, 4},   {5.5, 6},   {-0.0, -1},
    };
    for (const Case& c : cases) EXPECT_EQ(Constant(c.value).CalculateRound(0), c.expected) << c.value;
}

TEST(FormulaTest, CalculateRoundSaturatesAndNaNGivesZero) {
    // Converting a double that does not fit into an integer is undefined in C++, so the limits
    // have to be applied before the cast.
    EXPECT_EQ(Constant(1e300).CalculateRound(0), std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(Constant(-1e300).CalculateRound(0), std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(Constant(std::numeric_limits<double>::infinity()).CalculateRound(0),
              std::numeric_limits<std::int64_t>::max());
    // NaN is the one input in these tests that rounds to 0, as even a plain zero gives -1.
    EXPECT_EQ(Constant(std::numeric_limits<double>::quiet_NaN()).CalculateRound(0), 0);
}

TEST(FormulaTest, SingleWidensLikeThePlatform) {
    // A float holds 1.1 only approximately, and widening it to double keeps that error.
    // Coefficients passed through Single therefore differ from the same number written as a
    // double.
    EXPECT_EQ(Single(1.1f), 1.100000023841858);
    EXPECT_EQ(Single(0.3f), static_cast<double>(0.3f));
    EXPECT_NE(Single(0.3f), 0.3);
}

TEST(FormulaTest, EqualityComparesAllCoefficients) {
    Formula a{.offset = 1};
    Formula b{.offset = 1};
    EXPECT_EQ(a, b);
    // Equality has no tolerance: a difference of 1e-12 in one coefficient is enough.
    b.exponentialFunctionPowerOffset = 1e-12;
    EXPECT_NE(a, b);
}

TEST(ResourcesFormulaTest, CalculateKeepsOrder) {
    ResourcesFormula rf;
    rf.Set(EntityId::Gold, Formula{.exponentialFunctionMultiplier = 1000,
                                   .exponentialFunctionBase = 1.5,
                                   .exponentialFunctionPowerMultiplier = 1});
    rf.Set(EntityId::Part, Formula{.exponentialFunctionMultiplier = 5,
                                   .exponentialFunctionBase = 1.5,
                                   .exponentialFunctionPowerMultiplier = 1});
    // At x = 1 Gold is 1000 * 1.5 = 1500 and Part is 5 * 1.5 = 7.5. The key check below compares a
    // vector, so the order of the entities counts too.
    const auto values = rf.Calculate(1);
    ASSERT_EQ(values.Keys(), (std::vector<EntityId>{EntityId::Gold, EntityId::Part}));
    EXPECT_DOUBLE_EQ(values.Get(EntityId::Gold), 1500);
    EXPECT_DOUBLE_EQ(values.Get(EntityId::Part), 7.5);

    const auto rounded = rf.CalculateRound(1);
    ASSERT_EQ(rounded.Keys(), (std::vector<EntityId>{EntityId::Gold, EntityId::Part}));
    EXPECT_EQ(rounded.Get(EntityId::Gold), 1500);
    EXPECT_EQ(rounded.Get(EntityId::Part), 8);  // 7.5 to the even neighbour
    // 5 * 1.5^3 = 16.875, which rounds up to 17.
    EXPECT_EQ(rf.CalculateRound(3).Get(EntityId::Part), 17);  // 16.875
}

TEST(ResourcesFormulaTest, ZeroFormulaRoundsToMinusOne) {
    ResourcesFormula rf;
    rf.Set(EntityId::Gem, Formula{});
    // The rule that zero rounds to -1 carries over to the table, so an entity with an empty
    // formula shows -1 here and 0 when not rounded.
    EXPECT_EQ(rf.CalculateRound(5).Get(EntityId::Gem), -1);
    EXPECT_EQ(rf.Calculate(5).Get(EntityId::Gem), 0);
}

TEST(ResourcesFormulaTest, ReadingAMissingEntityInsertsAZeroFormula) {
    ResourcesFormula rf;
    // Reading through the brackets adds the entity, as std::map does, so a mere look changes Count
    // and the keys of later results.
    EXPECT_EQ(rf[EntityId::Gold], Formula{});
    EXPECT_EQ(rf.Count(), 1);
    EXPECT_EQ(rf.Calculate(2).Keys(), std::vector<EntityId>{EntityId::Gold});
}

TEST(ResourcesFormulaTest, EmptyTableGivesEmptyTables) {
    // Being const, this table shows that both calculations can run without changing it.
    const ResourcesFormula rf;
    EXPECT_EQ(rf.Calculate(1).Count(), 0);
    EXPECT_EQ(rf.CalculateRound(1).Count(), 0);
}

// The value a formula keeps from its last evaluation must never answer for another x or
// another curve: each case evaluates once, changes one thing, and expects a fresh value.
TEST(FormulaTest, TheRememberedValueAnswersOnlyForTheSameXAndCoefficients) {
    struct Case {
        const char* what;
        double x;
        // A plain function pointer is enough, since the lambdas in the table capture nothing.
        void (*change)(Formula&);
        double then;  // the x asked for after the change
        double expected;
    };
    // The starting curve is 1 + 2x + x^3, which is 13 at x = 2. With the offset set to 5 it
    // becomes 5 + 4 + 8 = 17. The exponential row adds 3^0 = 1, because the exponent's multiplier
    // is still 0, and the power offset row adds 2^3 = 8.
    const Case cases[] = {
        {"another x", 2, [](Formula&) {}, 3, 1 + 2 * 3 + 27},
        {"an offset", 2, [](Formula& f) { f.offset = 5; }, 2, 5 + 4 + 8},
        {"a linear term", 2, [](Formula& f) { f.linearMultiplier = 10; }, 2, 1 + 20 + 8},
        {"a power", 2, [](Formula& f) { f.powerFunctionPower = 4; }, 2, 1 + 4 + 16},
        {"an exponential term", 2, [](Formula& f) { f.exponentialFunctionMultiplier = 1, f.exponentialFunctionBase = 3; }, 2,
         1 + 4 + 8 + 1},
        {"a power offset", 2,
         [](Formula& f) { f.exponentialFunctionMultiplier = 1, f.exponentialFunctionBase = 2, f.exponentialFunctionPowerOffset = 3; },
         2, 1 + 4 + 8 + 8},
        {"a whole new curve", 2, [](Formula& f) { f = Formula{.offset = 7}; }, 2, 7},
    };
    for (const Case& c : cases) {
        Formula f{.offset = 1, .linearMultiplier = 2, .powerFunctionMultiplier = 1, .powerFunctionPower = 3};
        // This evaluation makes the formula remember a value; without it the check after the
        // change would prove nothing. The formula is built anew for each case so that no change
        // carries over.
        ASSERT_EQ(f.Calculate(c.x), 1 + 2 * c.x + c.x * c.x * c.x) << c.what;
        c.change(f);
        EXPECT_EQ(f.Calculate(c.then), c.expected) << c.what;
        // Rounding must not answer from an old value either, so it is asked after the same change.
        EXPECT_EQ(f.CalculateRound(c.then), static_cast<std::int64_t>(c.expected)) << c.what;
    }
}

TEST(FormulaTest, MinusZeroIsNotZeroAndEvaluationLeavesEqualityAlone) {
    // 0^-1 is +infinity, (-0)^-1 is -infinity: the two must not share a remembered value.
    const Formula inverse{.powerFunctionMultiplier = 1, .powerFunctionPower = -1};
    EXPECT_EQ(inverse.Calculate(0.0), std::numeric_limits<double>::infinity());
    // 0.0 == -0.0 is true in C++, so comparing x with == alone would return the remembered
    // +infinity here.
    EXPECT_EQ(inverse.Calculate(-0.0), -std::numeric_limits<double>::infinity());
    const Formula f{.offset = 1, .linearMultiplier = 2}, g = f;
    // f is const, yet evaluating it stores the remembered value. That value must stay out of the
    // comparison with g, a copy made before the call.
    f.Calculate(4);
    EXPECT_EQ(f, g);
    EXPECT_TRUE(f.SameCurve(g));
    // SameCurve tells 0.0 from -0.0 in a coefficient, though == on the two doubles would not.
    EXPECT_FALSE(Formula{}.SameCurve(Formula{.offset = -0.0}));
}

}  // namespace
}  // namespace nf
