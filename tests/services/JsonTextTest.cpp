// The hand-written JSON texts (the reminders' plan, the analytics lines) must stay byte for
// byte what the JSON library wrote before, or every file already on disk would change form.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/services/JsonText.h"
#include "platform/services/notifications/LocalNotifications.h"

namespace nf::test {
namespace {

using engine::notify::LocalNotifications;
using engine::notify::PlannedNotification;

// Compares the hand-written JSON output with what nlohmann::json gives for the same values.
// LibraryText makes the reference, with non-ASCII text kept as it is and broken UTF-8 replaced
// instead of throwing, and LibraryPlan builds a whole plan file on top of it. The tests go from
// single strings and numbers to complete plans, which are also read back.
std::string LibraryText(const nlohmann::json& value, int indent = -1) {
    return value.dump(indent, ' ', false, nlohmann::json::error_handler_t::replace);
}

TEST(JsonTextTest, StringsAreEscapedAsTheLibraryEscapesThem) {
    // Two entries are built with an explicit length: the one with a zero byte would otherwise end
    // after "nul". The last five are invalid UTF-8, where the number of replacement characters has
    // to match the library's too.
    const std::vector<std::string> cases = {
        "",
        "plain text",
        "quote \" backslash \\ slash /",
        "\b\f\n\r\t",
        std::string("\x01\x1f\x7f", 3),
        std::string("nul\0inside", 10),
        "\xD0\x92\xD0\xB5\xD1\x80\xD0\xBD\xD0\xB8\xD1\x81\xD1\x8C",  // Cyrillic
        "\xE2\x82\xAC \xF0\x9F\x9A\x80",                              // three- and four-byte forms
        "broken \xFF tail",
        "cut short \xD0",
        "overlong \xC0\xAF",
        "surrogate \xED\xA0\x80",
        "past the range \xF4\x90\x80\x80",
    };
    for (const std::string& text : cases) {
        // The earlier content shows that the function adds to the buffer and does not clear it.
        std::string out = "kept ";
        engine::json_text::AppendString(out, text);
        EXPECT_EQ(out, "kept " + LibraryText(text)) << text;
    }
}

TEST(JsonTextTest, NumbersTakeTheLibrarysShortestForm) {
    // The values sit where the form changes: 0.0001 is still written out while 1e-5 takes an
    // exponent, -0.0 keeps its sign, and 3600 keeps a fraction because it is a double.
    const std::vector<double> doubles = {0.0, -0.0, 1.0, 3600, 0.1, 1.0 / 3, -2.5, 1e15, 1e16, 1e20, 1.5e-7, 1e-5,
                                         0.0001, 1798164480.0166667, 123456789012345678.0, 5e-324,
                                         std::numeric_limits<double>::max()};
    for (const double value : doubles) {
        std::string out;
        engine::json_text::AppendNumber(out, value);
        EXPECT_EQ(out, LibraryText(value)) << value;
    }
    // JSON has no form for these two, so they are written as null.
    for (const double value : {std::nan(""), std::numeric_limits<double>::infinity()}) {
        std::string out;
        engine::json_text::AppendNumber(out, value);
        EXPECT_EQ(out, "null");
    }
    // The smallest 64-bit number has no positive counterpart, so digits cannot be made by simply
    // negating it.
    for (const std::int64_t value : {std::int64_t{0}, std::int64_t{-7}, std::numeric_limits<std::int64_t>::min()}) {
        std::string out;
        engine::json_text::AppendNumber(out, value);
        EXPECT_EQ(out, LibraryText(value));
    }
}

// The plan file as the library made it: {"notifications": [...]}, pretty with two spaces.
std::string LibraryPlan(const std::vector<PlannedNotification>& plan) {
    // Made an array explicitly: an empty plan must give [] and not null.
    nlohmann::json list = nlohmann::json::array();
    // The library sorts object keys, so the order written here is not the order in the file.
    for (const auto& n : plan)
        list.push_back({{"title", n.title}, {"text", n.text}, {"delaySeconds", n.delaySeconds}, {"fireAt", n.fireAt},
                        {"smallIcon", n.smallIcon}, {"largeIcon", n.largeIcon}, {"customData", n.customData}});
    return LibraryText(nlohmann::json{{"notifications", list}}, 2);
}

TEST(JsonTextTest, ThePlanFileKeepsItsForm) {
    const PlannedNotification reward{"\xD0\x9D\xD0\xB0\xD0\xB3\xD1\x80\xD0\xB0\xD0\xB4\xD0\xB0 \"ready\"", "Gold\nwaits", 3600,
                                     1798164480.0166667, "", "", ""};
    // The custom data is itself JSON text, but it is stored as a string, so its quotes must be
    // escaped and not nested as an object.
    const PlannedNotification full{"t", "x", 0.5, 1e10, "small.png", "large.png", "{\"k\":1}"};
    const std::vector<std::vector<PlannedNotification>> plans = {{}, {reward}, {reward, full, reward}};
    std::string reused = "an earlier, longer text that must not survive in the buffer";
    for (const auto& plan : plans) {
        EXPECT_EQ(LocalNotifications::PlanToJson(plan), LibraryPlan(plan));
        // The same buffer serves all the plans, so each call has to replace what the last one
        // left, unlike the appending functions above.
        LocalNotifications::WritePlanJson(plan, reused);
        EXPECT_EQ(reused, LibraryPlan(plan));
        const auto back = LocalNotifications::PlanFromJson(reused);
        ASSERT_TRUE(back.has_value());
        // Times are compared exactly, so the written digits must bring back the same double.
        EXPECT_EQ(*back, plan);
    }
}

}  // namespace
}  // namespace nf::test
