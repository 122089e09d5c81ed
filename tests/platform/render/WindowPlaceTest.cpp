// Where the window opens: the first place on a table of displays, a remembered place brought
// back inside the displays there are now, and the remembered file read defensively.
#include "platform/render/WindowPlace.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace engine {
namespace {

constexpr float kPortrait = 9.0f / 16.0f;

struct FirstCase {
    const char* display;
    Rect usable;
    WindowPlace expected;
};

TEST(WindowPlaceTest, FirstPlaceIsPortraitAtMostOfTheUsableHeightAndCentred) {
    const std::vector<FirstCase> cases = {
        // A 1366x768 laptop with a 27-pixel panel at the top: the window must not start above it.
        {"laptop 1366x768", {0, 27, 1366, 741}, {506, 83, 354, 630, false}},
        {"1920x1080 with a bottom panel", {0, 0, 1920, 1040}, {712, 78, 497, 884, false}},
        {"4K", {0, 0, 3840, 2160}, {1404, 162, 1033, 1836, false}},
        {"second display on the right", {1920, 0, 1280, 1024}, {2316, 77, 489, 870, false}},
        // Portrait monitors and phones: the width decides when the height would not fit it.
        {"portrait 1080x1920", {0, 0, 1080, 1920}, {81, 144, 918, 1632, false}},
        {"narrow 400x1000", {0, 0, 400, 1000}, {30, 198, 340, 604, false}},
        // Smaller than the minimum window: the whole area, never more.
        {"tiny 150x200", {0, 0, 150, 200}, {0, 0, 150, 200, false}},
    };
    for (const FirstCase& c : cases) {
        const WindowPlace p = FirstWindowPlace(c.usable, kPortrait);
        EXPECT_EQ(p, c.expected) << c.display << ": got " << p.x << "," << p.y << " " << p.width << "x" << p.height;
        EXPECT_GE(p.x, c.usable.x) << c.display;
        EXPECT_GE(p.y, c.usable.y) << c.display;
        EXPECT_LE(p.x + p.width, c.usable.xMax()) << c.display;
        EXPECT_LE(p.y + p.height, c.usable.yMax()) << c.display;
    }
}

struct SavedCase {
    const char* what;
    WindowPlace saved;
    WindowPlace expected;
};

TEST(WindowPlaceTest, ARememberedPlaceComesBackInsideTheDisplaysThereAreNow) {
    const std::vector<Rect> displays = {{0, 27, 1366, 741}, {1366, 0, 1920, 1080}};
    const std::vector<SavedCase> cases = {
        {"fits: kept as it was", {100, 50, 400, 700, true}, {100, 50, 400, 700, true}},
        {"on the second display", {2000, 100, 500, 900, false}, {2000, 100, 500, 900, false}},
        // The 540x960 of old builds at y = -96: shrunk to the laptop's height, kept portrait.
        {"taller than the display", {413, -96, 540, 960, false}, {413, 27, 417, 741, false}},
        {"moved off the right edge", {1100, 100, 360, 640, false}, {1006, 100, 360, 640, false}},
        {"a display that is gone", {5000, 3000, 360, 640, false}, {1006, 128, 360, 640, false}},
        {"below the minimum size", {10, 40, 20, 30, false}, {10, 40, 180, 320, false}},
    };
    for (const SavedCase& c : cases)
        EXPECT_EQ(PlaceOnDisplays(c.saved, displays, kPortrait), c.expected) << c.what;
    EXPECT_EQ(PlaceOnDisplays(std::nullopt, displays, kPortrait), FirstWindowPlace(displays.front(), kPortrait));
}

// A window manager puts the frame's corner where the window asks to be and its inside lower
// by the title bar. Start after start, the window must stay where it was, not walk down.
TEST(WindowPlaceTest, TheWindowStaysPutFromOneStartToTheNextUnderAWindowManager) {
    const std::vector<Rect> displays = {{0, 0, 1366, 768}};
    struct Case {
        const char* manager;
        WindowBorders borders;
    };
    const std::vector<Case> cases = {
        {"none", {}},
        {"title bar and a thin edge", {20, 1, 1, 1}},
        {"tall title bar", {29, 2, 2, 2}},
        {"borders not known", {-1, -1, -1, -1}},
    };
    for (const Case& c : cases) {
        const WindowPlace first = PlaceOnDisplays(std::nullopt, displays, kPortrait);
        std::optional<WindowPlace> saved;
        for (int start = 1; start <= 4; ++start) {
            const WindowPlace asked = PlaceOnDisplays(saved, displays, kPortrait);
            EXPECT_EQ(asked, first) << c.manager << ", start " << start << ": asked at " << asked.x << "," << asked.y;
            WindowPlace inside = asked;
            inside.x += std::max(0, c.borders.left);
            inside.y += std::max(0, c.borders.top);
            saved = RememberedPlace(inside, c.borders);
        }
    }
}

TEST(WindowPlaceTest, TheRememberedFileReadsBackAndAnythingElseIsRefused) {
    const WindowPlace place{-20, 40, 360, 640, true};
    EXPECT_EQ(WindowPlaceFromJson(WindowPlaceToJson(place)), place);
    const std::vector<std::string> bad = {
        "",
        "not json",
        "[1, 2, 3]",
        R"({"x": 1, "y": 2, "width": 300})",                                           // truncated
        R"({"x": 1, "y": 2, "width": 300, "height": 500})",                            // no full-screen state
        R"({"x": "1", "y": 2, "width": 300, "height": 500, "fullscreen": false})",     // a text
        R"({"x": 1.5, "y": 2, "width": 300, "height": 500, "fullscreen": false})",     // not whole
        R"({"x": 1, "y": 2, "width": 0, "height": 500, "fullscreen": false})",         // no size
        R"({"x": 1, "y": 2, "width": -300, "height": 500, "fullscreen": false})",
        R"({"x": 1, "y": 2, "width": 300, "height": 99999999999, "fullscreen": false})",
        R"({"x": 1, "y": 2, "width": 300, "height": 500, "fullscreen": 1})",
    };
    for (const std::string& text : bad) EXPECT_EQ(WindowPlaceFromJson(text), std::nullopt) << text;
}

}  // namespace
}  // namespace engine
