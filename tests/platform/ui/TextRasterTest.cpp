// Text pictures shared by the texts that lay out the same runs: what is shared, what is told
// apart, what is kept, and that a label going back to an earlier figure uploads nothing.
#include <string>
#include <vector>

#include "UiFixture.h"
#include "platform/Log.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/RichText.h"
#include "platform/ui/TextRaster.h"

using namespace engine;
using namespace engine::ui;

namespace {

// One run of text to place in a hand-made layout. The defaults put it at the left of the first
// line, so {"128"} is a complete run.
struct Run {
    std::string text;
    float x = 0;
    bool bold = false;
    std::size_t line = 0;
};

// Builds a layout directly, without parsing or measuring, so that two layouts differ in exactly
// what a test changes. Widths are not filled in.
TextLayout Layout(const std::vector<Run>& runs, float lineHeight = 40) {
    TextLayout layout;
    layout.lineHeight = lineHeight;
    for (const Run& run : runs) {
        // Grows the list up to the line asked for; a line that is skipped over stays empty but
        // still counts in the height.
        if (layout.lines.size() <= run.line) layout.lines.resize(run.line + 1);
        LaidOutItem item;
        item.text = run.text;
        item.x = run.x;
        item.style.bold = run.bold;
        layout.lines[run.line].items.push_back(item);
    }
    layout.height = lineHeight * static_cast<float>(layout.lines.size());
    return layout;
}

class TextRasterTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(Fonts::Available()) << "fonts in " << Fonts::Directory(); }
};

TEST_F(TextRasterTest, TheSameRunsShareOnePictureAndAnyDifferenceMakesItsOwn) {
    const TextLayout base = Layout({{"128"}});
    // Holding this pointer for the whole test keeps the first picture alive, so a different
    // address later really means a different picture.
    const auto first = RasterizeText(base, 30);
    ASSERT_NE(first->sprite, nullptr);
    EXPECT_EQ(RasterizeText(Layout({{"128"}}), 30), first) << "a second label with the same figure";

    struct Case {
        const char* what;
        TextLayout layout;
        int pixelSize;
    };
    // The last two rows show the same characters, "128", but split into other runs or lines: the
    // split itself must be part of what tells pictures apart.
    const Case cases[] = {
        {"another figure", Layout({{"129"}}), 30},
        {"another size", base, 31},
        {"bold", Layout({{"128", 0, true}}), 30},
        {"moved right", Layout({{"128", 3}}), 30},
        {"split in two runs", Layout({{"12"}, {"8", 40}}), 30},
        {"on two lines", Layout({{"12"}, {"8", 0, false, 1}}), 30},
    };
    for (const Case& c : cases) {
        const auto other = RasterizeText(c.layout, c.pixelSize);
        EXPECT_NE(other, first) << c.what;
        ASSERT_NE(other->sprite, nullptr) << c.what;
        // Compares the pixels as well, so that a separate object holding the same picture would
        // not pass.
        EXPECT_NE(other->sprite->Picture().rgba, first->sprite->Picture().rgba) << c.what;
    }
}

TEST_F(TextRasterTest, KeepsTheLatestWithinItsBoundsAndNoParagraphs) {
    auto label = [](std::size_t i) { return Layout({{"n" + std::to_string(i)}}); };
    const auto kept = RasterizeText(label(0), 20);
    // Together with label 0 this asks for one label more than may be kept, so at least one has to
    // go. Label 0 is asked for again halfway, which leaves label 1 as the one unused for longest.
    for (std::size_t i = 1; i <= kKeptTextRasters; ++i) {
        RasterizeText(label(i), 20);
        if (i == kKeptTextRasters / 2) RasterizeText(label(0), 20);  // asked for again: among the latest
    }
    EXPECT_LE(KeptTextRasterCount(), kKeptTextRasters);
    // The counter tells a reused picture from a new one: it stays put for label 0 and rises by one
    // for label 1, which had been dropped.
    std::size_t made = TextRastersMade();
    EXPECT_EQ(RasterizeText(label(0), 20), kept);
    EXPECT_EQ(TextRastersMade(), made);
    RasterizeText(label(1), 20);  // the least recently asked for went first
    EXPECT_EQ(TextRastersMade(), made + 1);

    const TextLayout paragraph = Layout({{std::string(12, 'W')}}, 240);
    const auto large = RasterizeText(paragraph, 200);
    ASSERT_NE(large->sprite, nullptr);
    // Makes sure the picture really is over the limit, since otherwise the next check would test
    // nothing. The cast comes before the multiplication so that it is done in std::size_t.
    ASSERT_GT(static_cast<std::size_t>(large->sprite->PictureWidth()) * large->sprite->PictureHeight(),
              kLargestKeptTextRaster);
    // The first picture is still held here, so getting a different pointer means that the large
    // one was not kept for reuse.
    EXPECT_NE(RasterizeText(paragraph, 200), large);
}

TEST_F(TextRasterTest, PicturesMadeWithoutTheFontsAreNotReusedOnceTheyAreBack) {
    const TextLayout layout = Layout({{"fonts back"}});
    Fonts::SetDirectory("/nonexistent/fonts");
    log::Sink previous = log::SetSink([](log::Level, const std::string&) {});
    // Without fonts there is a result but no sprite in it. If that result were kept for this
    // layout and size, the same request below would get it back and stay blank.
    EXPECT_EQ(RasterizeText(layout, 24)->sprite, nullptr);
    Fonts::SetDirectory("");
    log::SetSink(previous);
    EXPECT_NE(RasterizeText(layout, 24)->sprite, nullptr);
}

class SharedTextTest : public UiTest {};

TEST_F(SharedTextTest, ALabelBackOnAnEarlierFigureUploadsNothing) {
    ASSERT_TRUE(Fonts::Available());
    GameObject* canvas = MakeCanvas();
    auto* damage = MakeBox("Damage", canvas, {100, 100}, {300, 100})->AddComponent<RichText>("64");
    Frames();
    damage->text = "32";
    Frames();
    // Taken once both "64" and "32" have been shown, so any later rise means that one of them was
    // uploaded again.
    const int uploads = renderer.texturesCreated;
    damage->text = "64";
    Frames();
    // A second label with the same text and settings must share the picture made for the first.
    auto* another = MakeBox("Another", canvas, {100, 300}, {300, 100})->AddComponent<RichText>("32");
    Frames();
    EXPECT_EQ(renderer.texturesCreated, uploads);
    // Shows that the second label did lay out its text, so the unchanged upload count is not due
    // to it having nothing to draw.
    EXPECT_EQ(another->Layout().lines.size(), 1u);
    damage->text = "16";
    Frames();
    EXPECT_EQ(renderer.texturesCreated, uploads + 1) << "a figure not shown before is a new picture";
}

}  // namespace
