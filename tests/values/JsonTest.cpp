/*
 * Checks how records, tables, enumerations and numbers are turned into JSON and back. A record
 * lists its fields once, in a macro, and that list fixes the member names, the written order and
 * what is read; a type with its own form supplies a codec instead. Most tests send the Sample
 * record, which has a field for each supported kind, through text and back, or read small texts
 * into it to see what absent, null, unknown or mistyped members do. Failures arrive as JsonError,
 * with the path to the member where there is one.
 */
#include "values/Json.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "values/Formula.h"
#include "values/ResourcesFormula.h"

namespace nf {
namespace {

// Blue is 7 rather than 2, so a mix-up of value and position would show.
enum class Colour : std::int32_t { Red = 0, Green = 1, Blue = 7 };
// Gets no name list on purpose of comparison with Colour: it can be written and read as a number,
// but a name for it is an error.
enum class Unnamed : std::int32_t { A = 0, B = 3 };

}  // namespace

// Stands in nf itself, which is why the unnamed namespace is closed before it and opened again
// after it.
NF_JSON_ENUM_NAMES(Colour, Red, Green, Blue);

namespace {

// The defaults differ from the values Sample gives its own Inner, so a test can tell a freshly
// created record from one left untouched.
struct Inner {
    int a = 1;
    std::string b = "inner";
    NF_JSON_FIELDS(a, b)
    friend bool operator==(const Inner&, const Inner&) = default;
};

struct Sample {
    // A whole double is written with ".0", unlike an int.
    double whole = 7000;
    double fraction = 0.1;
    // Widened to double this float has a long tail of digits; the text must still say 0.005.
    float single = 0.005f;
    int count = 3;
    // This is 2^53+1, which a double can't hold, so a detour through double would change it.
    std::int64_t big = 9007199254740993;
    bool flag = true;
    std::string name = "sample";
    Colour colour = Colour::Blue;
    Unnamed unnamed = Unnamed::B;
    std::vector<int> list{1, 2, 3};
    std::vector<Colour> colours{Colour::Green, Colour::Red};
    HashTable<Colour, std::string> byColour{{Colour::Green, "g"}, {Colour::Blue, "b"}};
    HashTable<EntityId, double> resources{{EntityId::Gold, 1250}, {EntityId::Gem, 2.5}};
    // Out of numeric order and with a negative key, to show that insertion order is kept and the
    // sign survives as part of the key.
    HashTable<int, int> byLevel{{3, 2}, {-1, 5}};
    HashTable<std::string, bool> byName{{"weapon.Missle", true}};
    Inner inner{.a = 5, .b = "set by the owner"};
    std::optional<Formula> maybe;
    std::vector<Inner> inners{Inner{}, Inner{.a = 2, .b = "two"}};
    // The order here is the order in the text. A field left out would be neither written nor read.
    NF_JSON_FIELDS(whole, fraction, single, count, big, flag, name, colour, unnamed, list, colours,
                   byColour, resources, byLevel, byName, inner, maybe, inners)
};

struct Base {
    std::string version = "0.0.0";
    double latency = 300;
    NF_JSON_FIELDS(version, latency)
};

// Names its base in the macro so that the inherited fields are handled too, ahead of its own.
struct Derived : Base {
    int own = 1;
    NF_JSON_FIELDS_DERIVED(Base, own)
};

// A type with its own codec: written as an array of two numbers.
struct Pair2 {
    float x = 0, y = 0;
};

}  // namespace

// A specialization has to stand in a namespace that encloses the template, so it can't go inside
// the unnamed one.
template <>
struct JsonCodec<Pair2> {
    static void Write(Json& out, const Pair2& p) { out = Json::array({ToJson(p.x), ToJson(p.y)}); }
    static void Read(const Json& in, Pair2& p) {
        // Must come before the elements are touched: it raises the error for anything but an array
        // of two. The path of the member is put in front of the message further up.
        if (!in.is_array() || in.size() != 2) JsonFail("expected [x, y]");
        ReadJson(in[0], p.x);
        ReadJson(in[1], p.y);
    }
};

namespace {

struct WithCustom {
    Pair2 at{1.5f, 2};
    NF_JSON_FIELDS(at)
};

// Gives the names in stored order, so comparing the lists checks the order as well as the
// presence.
std::vector<std::string> MemberNames(const Json& j) {
    std::vector<std::string> names;
    for (const auto& [key, value] : j.items()) names.push_back(key);
    return names;
}

TEST(JsonTest, FormulaIsAnObjectOfItsEightCoefficientsInFieldOrder) {
    const Formula f{.offset = 10, .linearMultiplier = 15};
    const Json j = ToJson(f);
    EXPECT_EQ(MemberNames(j),
              (std::vector<std::string>{"offset", "linearMultiplier", "powerFunctionMultiplier",
                                        "powerFunctionPower", "exponentialFunctionMultiplier",
                                        "exponentialFunctionBase", "exponentialFunctionPowerMultiplier",
                                        "exponentialFunctionPowerOffset"}));
    // The coefficients left at zero are written too, so the text doesn't depend on which ones are
    // set.
    EXPECT_EQ(ToJsonText(f),
              "{\n"
              "  \"offset\": 10.0,\n"
              "  \"linearMultiplier\": 15.0,\n"
              "  \"powerFunctionMultiplier\": 0.0,\n"
              "  \"powerFunctionPower\": 0.0,\n"
              "  \"exponentialFunctionMultiplier\": 0.0,\n"
              "  \"exponentialFunctionBase\": 0.0,\n"
              "  \"exponentialFunctionPowerMultiplier\": 0.0,\n"
              "  \"exponentialFunctionPowerOffset\": 0.0\n"
              "}");
    EXPECT_EQ(FromJsonText<Formula>(ToJsonText(f)), f);
}

TEST(JsonTest, FormulaReadsIntegersAndKeepsAbsentCoefficientsAtZero) {
    const auto f = FromJsonText<Formula>(R"({"offset": 10, "linearMultiplier": 1.5e1})");
    EXPECT_EQ(f, (Formula{.offset = 10, .linearMultiplier = 15}));
}

// The coefficient is a double that holds a widened float, so all its digits must be written: the
// short 1.1 would read back as a different double. Float fields, in contrast, are written with
// their short form.
TEST(JsonTest, WidenedSinglePrecisionCoefficientRoundTripsExactly) {
    const Formula f{.exponentialFunctionBase = Single(1.1f)};
    EXPECT_NE(ToJsonText(f).find("\"exponentialFunctionBase\": 1.100000023841858,"), std::string::npos);
    EXPECT_EQ(FromJsonText<Formula>(ToJsonText(f)).exponentialFunctionBase, Single(1.1f));
}

TEST(JsonTest, ResourcesFormulaIsKeyedByEntityNamesInOrder) {
    const auto rf = FromJsonText<ResourcesFormula>(
        R"({"Gold": {"exponentialFunctionMultiplier": 1000, "exponentialFunctionBase": 1.5,
                     "exponentialFunctionPowerMultiplier": 1},
            "Part": {"offset": 2}})");
    ASSERT_EQ(rf.Keys(), (std::vector<EntityId>{EntityId::Gold, EntityId::Part}));
    // 1000*1.5^(1*1)=1500, with the coefficients that the text omits at zero.
    EXPECT_DOUBLE_EQ(rf.Get(EntityId::Gold).Calculate(1), 1500);
    EXPECT_EQ(rf.Get(EntityId::Part), Formula{.offset = 2});
    const Json j = ToJson(rf);
    EXPECT_EQ(MemberNames(j), (std::vector<std::string>{"Gold", "Part"}));
    EXPECT_EQ(FromJsonText<ResourcesFormula>(ToJsonText(rf)), rf);
}

// Keys of a table are data, so an unknown one is an error, while an unknown member of a record is
// skipped.
TEST(JsonTest, ResourcesFormulaRejectsUnknownEntityNames) {
    EXPECT_THROW(FromJsonText<ResourcesFormula>(R"({"Golden": {}})"), JsonError);
}

TEST(JsonTest, WrittenFormFollowsTheConvention) {
    const Json j = ToJson(Sample{});
    EXPECT_EQ(MemberNames(j),
              (std::vector<std::string>{"whole", "fraction", "single", "count", "big", "flag", "name",
                                        "colour", "unnamed", "list", "colours", "byColour", "resources",
                                        "byLevel", "byName", "inner", "maybe", "inners"}));
    // The searched pieces include the line break and two spaces, so they match only members at the
    // top level with this exact indentation.
    const std::string text = DumpJson(j);
    EXPECT_NE(text.find("\n  \"whole\": 7000.0,\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\n  \"fraction\": 0.1,\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\n  \"single\": 0.005,\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\n  \"count\": 3,\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\n  \"big\": 9007199254740993,\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\n  \"colour\": 7,\n"), std::string::npos) << text;  // a number
    EXPECT_NE(text.find("\n  \"unnamed\": 3,\n"), std::string::npos) << text;
    // Inside a list, enumerations are numbers as well; names are used only for map keys.
    EXPECT_NE(text.find("\n  \"colours\": [\n    1,\n    0\n  ],\n"), std::string::npos) << text;
    // Enumerations as map keys: their names.
    EXPECT_NE(text.find("\"byColour\": {\n    \"Green\": \"g\",\n    \"Blue\": \"b\"\n  },"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("\"resources\": {\n    \"Gold\": 1250.0,\n    \"Gem\": 2.5\n  },"),
              std::string::npos)
        << text;
    // Integer keys as decimal digits, string keys as they are.
    EXPECT_NE(text.find("\"byLevel\": {\n    \"3\": 2,\n    \"-1\": 5\n  },"), std::string::npos) << text;
    EXPECT_NE(text.find("\"byName\": {\n    \"weapon.Missle\": true\n  },"), std::string::npos) << text;
    // An empty optional is still written, as null, and not left out.
    EXPECT_NE(text.find("\n  \"maybe\": null,\n"), std::string::npos) << text;
    EXPECT_EQ(text.front(), '{');
    EXPECT_EQ(text.back(), '}');
}

// The optional and the float are changed first so that the test doesn't pass on defaults alone.
TEST(JsonTest, RoundTripKeepsEveryValue) {
    Sample s;
    s.maybe = Formula{.offset = 3};
    s.single = 1.1f;
    const auto back = FromJsonText<Sample>(ToJsonText(s));
    EXPECT_EQ(back.whole, s.whole);
    EXPECT_EQ(back.fraction, s.fraction);
    EXPECT_EQ(back.single, s.single);
    EXPECT_EQ(back.count, s.count);
    EXPECT_EQ(back.big, s.big);
    EXPECT_EQ(back.flag, s.flag);
    EXPECT_EQ(back.name, s.name);
    EXPECT_EQ(back.colour, s.colour);
    EXPECT_EQ(back.unnamed, s.unnamed);
    EXPECT_EQ(back.list, s.list);
    EXPECT_EQ(back.colours, s.colours);
    EXPECT_EQ(back.byColour, s.byColour);
    // Equality of tables ignores the order, so the keys are compared separately. The comparison of
    // the two texts at the end covers the order of everything else.
    EXPECT_EQ(back.byColour.Keys(), s.byColour.Keys());
    EXPECT_EQ(back.resources, s.resources);
    EXPECT_EQ(back.byLevel, s.byLevel);
    EXPECT_EQ(back.byName, s.byName);
    EXPECT_EQ(back.inner, s.inner);
    EXPECT_EQ(back.maybe, s.maybe);
    EXPECT_EQ(back.inners, s.inners);
    EXPECT_EQ(ToJsonText(back), ToJsonText(s));
}

// A member that is absent is not touched at all, so the nested record keeps the values its owner
// gave it.
TEST(JsonTest, AbsentMembersKeepTheirDefaults) {
    const auto s = FromJsonText<Sample>(R"({"count": 9})");
    EXPECT_EQ(s.count, 9);
    EXPECT_EQ(s.list, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(s.name, "sample");
    EXPECT_EQ(s.inner.b, "set by the owner");
    EXPECT_EQ(s.resources.Count(), 2);
}

// A present member is replaced as a whole, not merged into the default: the empty list clears 1,
// 2, 3.
TEST(JsonTest, PresentMembersReplaceDefaultsWhole) {
    const auto s = FromJsonText<Sample>(
        R"({"list": [], "resources": {"Exp": 4}, "inner": {"a": 8}, "inners": [{"b": "x"}]})");
    EXPECT_TRUE(s.list.empty());
    // Maps are not merged with the default entries.
    EXPECT_EQ(s.resources.Keys(), std::vector<EntityId>{EntityId::Exp});
    EXPECT_EQ(s.resources.Get(EntityId::Exp), 4);
    // A nested record is created anew: its absent members take the constructor's defaults,
    // not the owner's values.
    EXPECT_EQ(s.inner, (Inner{.a = 8, .b = "inner"}));
    ASSERT_EQ(s.inners.size(), 1u);
    EXPECT_EQ(s.inners[0], (Inner{.a = 1, .b = "x"}));
}

// What counts as the starting point is the record's present state: count stays at 42 and doesn't
// return to its default of 3.
TEST(JsonTest, ReadJsonTextFillsAnExistingRecord) {
    Sample s;
    s.count = 42;
    s.name = "mine";
    ReadJsonText(R"({"name": "theirs"})", s);
    EXPECT_EQ(s.count, 42);
    EXPECT_EQ(s.name, "theirs");
}

TEST(JsonTest, UnknownMembersAndTypeNamesAreIgnored) {
    const auto s = FromJsonText<Sample>(R"({"$type": "Sample, Assembly", "nobody": [1, 2], "count": 4})");
    EXPECT_EQ(s.count, 4);
}

TEST(JsonTest, EnumerationsReadFromNumbersOrNames) {
    EXPECT_EQ(FromJsonText<Sample>(R"({"colour": 1})").colour, Colour::Green);
    EXPECT_EQ(FromJsonText<Sample>(R"({"colour": "Red"})").colour, Colour::Red);
    // Any number converts, like the platform's enumerations.
    EXPECT_EQ(static_cast<int>(FromJsonText<Sample>(R"({"colour": 42})").colour), 42);
    EXPECT_THROW(FromJsonText<Sample>(R"({"colour": "Purple"})"), JsonError);
    EXPECT_THROW(FromJsonText<Sample>(R"({"unnamed": "B"})"), JsonError);  // no names known
    // Map keys: names, or the digits of a value.
    const auto s = FromJsonText<Sample>(R"({"byColour": {"7": "seven", "Red": "r"}})");
    EXPECT_EQ(s.byColour.Keys(), (std::vector<Colour>{Colour::Blue, Colour::Red}));
}

// JSON has no numbers for these values, so they are written as strings and recognised when a
// double is read. NaN is unequal even to itself, hence isnan.
TEST(JsonTest, NonFiniteDoublesUseThePlatformStrings) {
    Sample s;
    s.whole = std::numeric_limits<double>::infinity();
    s.fraction = std::numeric_limits<double>::quiet_NaN();
    const std::string text = ToJsonText(s);
    EXPECT_NE(text.find("\"whole\": \"Infinity\""), std::string::npos);
    EXPECT_NE(text.find("\"fraction\": \"NaN\""), std::string::npos);
    const auto back = FromJsonText<Sample>(text);
    EXPECT_EQ(back.whole, std::numeric_limits<double>::infinity());
    EXPECT_TRUE(std::isnan(back.fraction));
    EXPECT_EQ(FromJsonText<Sample>(R"({"whole": "-Infinity"})").whole,
              -std::numeric_limits<double>::infinity());
}

// At the edge of the range a digit too few could round up to infinity or come back smaller.
TEST(JsonTest, LargestDoublesRoundTrip) {
    Sample s;
    s.whole = std::numeric_limits<double>::max();
    s.fraction = -std::numeric_limits<double>::max();
    const auto back = FromJsonText<Sample>(ToJsonText(s));
    EXPECT_EQ(back.whole, s.whole);
    EXPECT_EQ(back.fraction, s.fraction);
    // The platform library's spelling reads too.
    EXPECT_EQ(FromJsonText<Sample>(R"({"whole": 1.7976931348623157E+308})").whole, s.whole);
}

TEST(JsonTest, NullHandling) {
    // Null into an optional: none. Into a string, list, map or record: the empty value.
    Sample s;
    // Set beforehand, so that the null has to clear it; an untouched default would be empty
    // anyway. The nested record becomes a new Inner, without the owner's values.
    s.maybe = Formula{.offset = 1};
    ReadJsonText(R"({"maybe": null, "name": null, "list": null, "resources": null, "inner": null})", s);
    EXPECT_FALSE(s.maybe.has_value());
    EXPECT_EQ(s.name, "");
    EXPECT_TRUE(s.list.empty());
    EXPECT_EQ(s.resources.Count(), 0);
    EXPECT_EQ(s.inner, Inner{});
    // Null into a number, a bool or an enumeration is an error.
    EXPECT_THROW(FromJsonText<Sample>(R"({"count": null})"), JsonError);
    EXPECT_THROW(FromJsonText<Sample>(R"({"flag": null})"), JsonError);
    EXPECT_THROW(FromJsonText<Sample>(R"({"colour": null})"), JsonError);
}

// Digits in a string are accepted for numbers, and 5.0 is accepted for an int because nothing is
// lost. 5.5 would lose its fraction, and 3000000000 exceeds the int limit of 2147483647. Other
// kinds are not converted: 1 is neither a bool nor a string.
TEST(JsonTest, NumbersAreCheckedAndConverted) {
    EXPECT_EQ(FromJsonText<Sample>(R"({"count": 5.0})").count, 5);
    EXPECT_EQ(FromJsonText<Sample>(R"({"count": "6"})").count, 6);
    EXPECT_EQ(FromJsonText<Sample>(R"({"whole": "2.5"})").whole, 2.5);
    EXPECT_THROW(FromJsonText<Sample>(R"({"count": 5.5})"), JsonError);
    EXPECT_THROW(FromJsonText<Sample>(R"({"count": 3000000000})"), JsonError);
    EXPECT_THROW(FromJsonText<Sample>(R"({"whole": "abc"})"), JsonError);
    EXPECT_THROW(FromJsonText<Sample>(R"({"flag": 1})"), JsonError);
    EXPECT_THROW(FromJsonText<Sample>(R"({"name": 1})"), JsonError);
    EXPECT_THROW(FromJsonText<Sample>(R"({"list": {}})"), JsonError);
    EXPECT_THROW(FromJsonText<Sample>(R"({"byLevel": {"x": 1}})"), JsonError);
}

// List positions appear in brackets and member names after a dot, so the message leads to the
// exact place in a large text.
TEST(JsonTest, ErrorsNameTheMemberPath) {
    try {
        FromJsonText<Sample>(R"({"inners": [{}, {"a": "no"}]})");
        FAIL() << "no error";
    } catch (const JsonError& e) {
        EXPECT_EQ(std::string(e.what()), "inners[1].a: expected a whole number, found the string \"no\"");
    }
    // A table's key becomes part of the path just like a member's name.
    try {
        FromJsonText<Sample>(R"({"resources": {"Gold": true}})");
        FAIL() << "no error";
    } catch (const JsonError& e) {
        EXPECT_EQ(std::string(e.what()), "resources.Gold: expected a number, found boolean");
    }
    // At the top level there is no path, so the message has no prefix.
    try {
        FromJsonText<Sample>(R"([1])");
        FAIL() << "no error";
    } catch (const JsonError& e) {
        EXPECT_EQ(std::string(e.what()), "expected an object, found array");
    }
}

// Broken syntax raises the same type as a mistyped member, so a caller needs to catch only one.
// Text after the closing brace counts as broken too.
TEST(JsonTest, MalformedTextIsAJsonError) {
    EXPECT_THROW(FromJsonText<Sample>("{"), JsonError);
    EXPECT_THROW(FromJsonText<Sample>(""), JsonError);
    EXPECT_THROW(FromJsonText<Sample>("{} trailing"), JsonError);
    // Comments are skipped, as the platform library does.
    EXPECT_EQ(FromJsonText<Sample>("{ /* c */ \"count\": 2 // d\n}").count, 2);
}

TEST(JsonTest, DerivedRecordsWriteBaseMembersFirst) {
    Derived d;
    d.own = 4;
    const Json j = ToJson(d);
    EXPECT_EQ(MemberNames(j), (std::vector<std::string>{"version", "latency", "own"}));
    // Reading goes by name, so the order in the text doesn't matter, and the absent latency keeps
    // the base's 300.
    const auto back = FromJsonText<Derived>(R"({"own": 2, "version": "1.2"})");
    EXPECT_EQ(back.own, 2);
    EXPECT_EQ(back.version, "1.2");
    EXPECT_EQ(back.latency, 300);
    // The base part alone reads from the same text.
    EXPECT_EQ(FromJsonText<Base>(R"({"own": 2, "version": "1.2"})").version, "1.2");
}

TEST(JsonTest, CustomCodec) {
    WithCustom w;
    // The codec's array is indented like any other value, and its floats follow the usual rule, so
    // 2 becomes 2.0.
    EXPECT_EQ(DumpJson(ToJson(w)), "{\n  \"at\": [\n    1.5,\n    2.0\n  ]\n}");
    const auto back = FromJsonText<WithCustom>(R"({"at": [3, 4.25]})");
    EXPECT_EQ(back.at.x, 3);
    EXPECT_EQ(back.at.y, 4.25);
    try {
        FromJsonText<WithCustom>(R"({"at": 1})");
        FAIL() << "no error";
    } catch (const JsonError& e) {
        EXPECT_EQ(std::string(e.what()), "at: expected [x, y]");
    }
}

// The result is the double nearest to the shortest decimal that identifies the float. Plain
// widening of 0.005f would give 0.00499999988 and so on. Cast back, the result must be the same
// float again.
TEST(JsonTest, FloatsUseTheirShortestDigits) {
    EXPECT_EQ(JsonFloatToDouble(0.005f), 0.005);
    EXPECT_EQ(JsonFloatToDouble(1.1f), 1.1);
    EXPECT_EQ(JsonFloatToDouble(60.0f), 60.0);
    EXPECT_EQ(static_cast<float>(JsonFloatToDouble(0.0005f)), 0.0005f);
    EXPECT_EQ(DumpJson(ToJson(0.01f)), "0.01");
    EXPECT_EQ(DumpJson(ToJson(5.0f)), "5.0");
}

TEST(JsonTest, InvalidUtf8IsReplacedWhenWriting) {
    // The byte 0xFF never occurs in valid UTF-8. It is written as the replacement character
    // U+FFFD, three bytes long, so writing succeeds but the original byte is lost.
    const std::string bad = "a\xff";
    EXPECT_EQ(DumpJson(ToJson(bad)), "\"a\xEF\xBF\xBD\"");
}

TEST(JsonTest, NonAsciiTextIsWrittenAsIs) {
    const std::string ru = "\xD0\x9F\xD1\x80\xD0\xB8";  // "При"
    EXPECT_EQ(DumpJson(ToJson(ru)), "\"" + ru + "\"");
}

}  // namespace
}  // namespace nf

namespace nf {
namespace {

// In C++ a cast of a double outside the float's range is undefined, so the conversion has to
// settle these cases itself. 3.4028235e38 is slightly above the largest float but still rounds to
// it, not to infinity.
TEST(JsonTest, DoublesBeyondTheFloatRangeReadAsInfinity) {
    EXPECT_EQ(JsonDoubleToFloat(1e300), std::numeric_limits<float>::infinity());
    EXPECT_EQ(JsonDoubleToFloat(-1e300), -std::numeric_limits<float>::infinity());
    EXPECT_EQ(JsonDoubleToFloat(3.4028235e38), std::numeric_limits<float>::max());
    EXPECT_EQ(JsonDoubleToFloat(0.1), 0.1f);
    EXPECT_EQ(FromJsonText<Sample>(R"({"single": 1e300})").single, std::numeric_limits<float>::infinity());
    EXPECT_EQ(FromJsonText<Sample>(R"({"single": 0.3})").single, 0.3f);
}

}  // namespace
}  // namespace nf

namespace nf {
namespace {

TEST(JsonParseTest, ARepeatedKeyKeepsItsFirstPlaceAndTakesTheLastValue) {
    std::vector<std::string> repeated;
    // The second b changes the value at the front from 1 to 3 without moving it behind a. The
    // repeated x is resolved the same way, but it isn't added to the list.
    const Json json = ParseJson(R"({"b": 1, "a": {"x": 1, "x": 2}, "b": 3})", &repeated);
    EXPECT_EQ(json.dump(), R"({"b":3,"a":{"x":2}})");
    EXPECT_EQ(repeated, (std::vector<std::string>{"b"})) << "only the top level's repeats are reported";
}

// Checks both sides of the limit: exactly kMaxJsonDepth open arrays are accepted, one more is an
// error. The closing brackets match in both texts, so depth is the only thing wrong with the
// first.
TEST(JsonParseTest, NestingPastTheLimitIsMalformedNotACrash) {
    const std::string deep(kMaxJsonDepth + 1, '[');
    EXPECT_THROW(ParseJson(deep + std::string(kMaxJsonDepth + 1, ']')), JsonError);
    const std::string fits(kMaxJsonDepth, '[');
    EXPECT_NO_THROW(ParseJson(fits + std::string(kMaxJsonDepth, ']')));
}

}  // namespace
}  // namespace nf
