// Rich text: markup parsing, line layout, real font measuring and drawing.
#include <cstdlib>
#include <functional>

#include "UiFixture.h"
#include "platform/Log.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/RichText.h"
#include "platform/ui/RichTextMarkup.h"
#include "platform/ui/TextLayout.h"

using namespace engine;
using namespace engine::ui;

namespace {

using engine::ui::Image;  // not the pixel picture engine::Image

// Opaque yellow, the one colour that Describe tells apart from the others. The markup cases reach
// it by name, as #ff0 and as #FFFF00FF, so all those spellings must parse to this same value.
constexpr Color kYellow = Color::Bytes(255, 255, 0);

// --- markup ---------------------------------------------------------------------------------

std::string Describe(const std::vector<MarkupPiece>& pieces) {
    std::string out;
    for (const MarkupPiece& p : pieces) {
        if (!out.empty()) out += "|";
        if (p.kind == MarkupPiece::Kind::LineBreak) out += "BR";
        else if (p.kind == MarkupPiece::Kind::Sprite) out += "[" + p.text + "]";
        else out += p.text;
        if (p.style.color) out += p.style.color == kYellow ? "@yellow" : "@color";
        if (p.style.bold) out += "@b";
    }
    return out;
}

struct MarkupCase {
    const char* markup;
    const char* pieces;
};

// Pins the lenient side of the parser. An unclosed tag runs to the end of the text, a stray
// closing tag vanishes, and a tag with an unknown name or a bad value stays as plain text. With a
// bad value the closing tag still goes: "<color=nocolor>x</color>" leaves "<color=nocolor>x".
TEST(RichTextMarkupTest, ParsesTagsAndKeepsEverythingElseAsText) {
    const MarkupCase cases[] = {
        {"plain", "plain"},
        {"a <color=yellow>b</color> c", "a |b@yellow| c"},
        {"<COLOR=Yellow>x</Color>", "x@yellow"},
        {"<color=#ff0>x", "x@yellow"},
        {"<color=\"#FFFF00FF\">x</color>", "x@yellow"},
        {"<color=red><color=yellow>in</color>out</color>", "in@yellow|out@color"},
        {"<sprite name=Gold>100", "[Gold]|100"},
        {"<sprite name=\"Time\"> <sprite=Exp>", "[Time]| |[Exp]"},
        {"one\ntwo<br>three", "one|BR|two|BR|three"},
        {"<b>bold</b> thin", "bold@b| thin"},
        {"</color>stray", "stray"},
        {"<unknown>tag", "<unknown>tag"},
        {"<color=nocolor>x</color>", "<color=nocolor>x"},
        {"<color=#12345>x", "<color=#12345>x"},
        {"<sprite name=>x", "<sprite name=>x"},
        {"a < b <color=yellow>c", "a < b |c@yellow"},
        {"unclosed <color=yellow", "unclosed <color=yellow"},
        {"<<>>", "<<>>"},
        {"", ""},
    };
    for (const MarkupCase& c : cases) EXPECT_EQ(Describe(ParseMarkup(c.markup)), c.pieces) << c.markup;
}

// Short forms double each hex digit: #f88 is ff 88 88, so 255, 136, 136. A fourth digit or pair is
// the alpha: #f808 ends in 88, so 136, while #ff880080 ends in 80, so 128. Without it the colour
// is opaque.
TEST(RichTextMarkupTest, ColorFormats) {
    EXPECT_EQ(ParseColor("#f88"), Color::Bytes(255, 136, 136));
    EXPECT_EQ(ParseColor("#ff8800"), Color::Bytes(255, 136, 0));
    EXPECT_EQ(ParseColor("#ff880080"), Color::Bytes(255, 136, 0, 128));
    EXPECT_EQ(ParseColor("#f808"), Color::Bytes(255, 136, 0, 136));
    EXPECT_EQ(ParseColor("yellow"), kYellow);
    // A colour that cannot be read gives an empty result instead of a fallback colour, which is
    // what lets the markup parser keep the bad tag as text.
    EXPECT_FALSE(ParseColor("#ggg"));
    EXPECT_FALSE(ParseColor("#"));
    EXPECT_FALSE(ParseColor("chartreuse-ish"));
    // Plain text drops colour tags and sprites and turns a break into a newline. The space after
    // the sprite is ordinary text and stays.
    EXPECT_EQ(PlainText("<color=yellow>5</color><sprite name=Gold> x<br>y"), "5 x\ny");
}

// --- layout with a fixed-width measurer -----------------------------------------------------

// Every character (code point) is 10 wide, bold 12; lines are 20 high.
class FixedMeasurer : public TextMeasurer {
public:
    // Steps by whole code points, not bytes, so "Привет" counts as 6 and measures 60 although it
    // takes 12 bytes in UTF-8.
    float Width(const std::string& s, bool bold) const override {
        float n = 0;
        for (std::size_t i = 0; i < s.size(); i += Utf8Length(s, i)) n += 1;
        return n * (bold ? 12.0f : 10.0f);
    }
    float LineHeight() const override { return 20; }
};

// Flattens a layout to one string per line, with sprites as "[name]". A line without items gives
// an empty string, so blank lines remain visible in the comparisons.
std::vector<std::string> Lines(const TextLayout& layout) {
    std::vector<std::string> out;
    for (const LaidOutLine& line : layout.lines) {
        std::string text;
        for (const LaidOutItem& item : line.items) text += item.isSprite ? "[" + item.sprite->Name() + "]" : item.text;
        out.push_back(text);
    }
    return out;
}

std::shared_ptr<Sprite> Icon(const std::string& name, int w, int h) {
    return Sprite::FromImage(name, std::make_shared<engine::Image>(w, h));
}

// Parses and lays out in one call with the fixed measurer. A width of 0 turns wrapping off. The
// default lookup is empty, which is enough for markup without sprites.
TextLayout Lay(const std::string& markup, float width, SpriteLookup sprites = {}) {
    return LayOutText(ParseMarkup(markup), FixedMeasurer(), sprites, width);
}

TEST(TextLayoutTest, WrapsWordsAtSpacesAndHonoursBreaks) {
    // "aaa bbb" is 7 characters, so 70 wide, and fits in 75; adding " ccc" would make 110. The
    // space at the break belongs to neither line, which is why the layout below is 70 wide and not
    // 80.
    EXPECT_EQ(Lines(Lay("aaa bbb ccc", 75)), (std::vector<std::string>{"aaa bbb", "ccc"}));
    EXPECT_EQ(Lines(Lay("aaa bbb ccc", 0)), (std::vector<std::string>{"aaa bbb ccc"}));
    EXPECT_EQ(Lines(Lay("aa\n\nbb", 100)), (std::vector<std::string>{"aa", "", "bb"}));
    TextLayout layout = Lay("aaa bbb ccc", 75);
    EXPECT_FLOAT_EQ(layout.width, 70);
    EXPECT_FLOAT_EQ(layout.height, 40);
    EXPECT_FALSE(layout.brokeWord);
    // Empty markup gives no lines at all, whereas the blank line between two breaks above counts
    // as a line.
    EXPECT_EQ(Lay("", 100).lines.size(), 0u);
}

TEST(TextLayoutTest, LongWordBreaksBetweenCodePoints) {
    // Eight Cyrillic letters (two bytes each) in lines of at most three.
    TextLayout layout = Lay("Привет, мир", 35);
    std::vector<std::string> lines = Lines(layout);
    EXPECT_EQ(lines, (std::vector<std::string>{"При", "вет", ",", "мир"}));
    EXPECT_TRUE(layout.brokeWord);
}

TEST(TextLayoutTest, StylesSplitRunsAndSpritesSitInline) {
    auto gold = Icon("Gold", 40, 20);  // twice as wide as high: 40 wide at line height 20
    SpriteLookup lookup = [&](const std::string& name) { return name == "Gold" ? gold : nullptr; };
    // Positions add up from the left: "Buy " takes 40 and "10" takes 20, so the icon starts at 60;
    // its 40 puts the next run at 100. The space before the unknown icon and the word after it
    // join into one run, which leaves four items.
    TextLayout layout = Lay("Buy <color=yellow>10</color><sprite name=Gold> <sprite name=Nope>now", 0, lookup);
    ASSERT_EQ(layout.lines.size(), 1u);
    const auto& items = layout.lines[0].items;
    ASSERT_EQ(items.size(), 4u);
    EXPECT_EQ(items[0].text, "Buy ");
    EXPECT_EQ(items[1].text, "10");
    EXPECT_EQ(items[1].style.color, kYellow);
    EXPECT_TRUE(items[2].isSprite);
    EXPECT_FLOAT_EQ(items[2].x, 60);
    EXPECT_FLOAT_EQ(items[2].width, 40);
    EXPECT_EQ(items[3].text, " now");  // the unknown icon takes no room
    EXPECT_FLOAT_EQ(items[3].x, 100);
    // An icon glued to a number wraps with it.
    EXPECT_EQ(Lines(Lay("price 12<sprite name=Gold>", 100, lookup)), (std::vector<std::string>{"price", "12[Gold]"}));
}

// --- the component, with the real fonts -----------------------------------------------------

class RichTextTest : public UiTest {
protected:
    GameObject* canvas = nullptr;
    void SetUp() override {
        // The base set-up registers the systems that Frames steps, so it has to run before the
        // first frame.
        UiTest::SetUp();
        // A fatal failure in SetUp keeps the test body from running, so missing fonts show up as
        // this message and not as a string of failed measurements.
        ASSERT_TRUE(Fonts::Available()) << "fonts in " << Fonts::Directory();
        canvas = MakeCanvas();
        Frames();
    }
    RichText* MakeText(const std::string& markup, Vec2 size = {600, 200}) {
        auto* text = MakeBox("Text", canvas, {100, 100}, size)->AddComponent<RichText>(markup);
        return text;
    }
    // Finds the first quad of the last frame with exactly this tint, or null if there is none. The
    // pointer goes into renderer.quads, so it is good only until the next frame clears that list.
    const RecordingRenderer::Quad* QuadWithTint(Color tint) {
        for (const auto& q : renderer.quads)
            if (q.options.tint == tint) return &q;
        return nullptr;
    }
};

TEST(TextFieldTest, OnlyAWriteThatChangesTheTextCountsAVersion) {
    TextField text;
    const std::uint64_t start = text.Version();
    text = std::string("12");
    const std::uint64_t written = text.Version();
    EXPECT_NE(written, start);
    struct Case {
        const char* what;
        std::function<void()> write;
        bool changes;
    };
    // The rows share one field and run in order, each starting from the text the row before left
    // behind. Clearing "13" is therefore a change, while clearing again is not.
    const Case cases[] = {
        {"the same text", [&] { text = "12"; }, false},
        {"the same, assigned", [&] { text.assign(std::string_view("12")); }, false},
        {"room kept", [&] { text.reserve(64); }, false},
        {"another text", [&] { text = std::string("13"); }, true},
        {"cleared", [&] { text.clear(); }, true},
        {"cleared again", [&] { text.clear(); }, false},
    };
    for (const Case& c : cases) {
        // The version is read afresh before each write, so a row is judged by its own write alone.
        // Only inequality is checked, not how far the version moves.
        const std::uint64_t before = text.Version();
        c.write();
        EXPECT_EQ(text.Version() != before, c.changes) << c.what;
    }
    text = "ab";
    EXPECT_EQ(text, "ab");
    EXPECT_EQ("<" + text + ">", "<ab>");
}

TEST_F(RichTextTest, CyrillicAndLatinMeasureAndDraw) {
    RichText* text = MakeText("Привет <b>мир</b>");
    text->wordWrap = false;
    Frames();
    ASSERT_EQ(text->Layout().lines.size(), 1u);
    // A loose lower bound: ten characters must come out wider than three times the font size,
    // whatever the exact glyph widths are.
    EXPECT_GT(text->PreferredWidth(), text->fontSize * 3);
    float regular = Fonts::Width("мир", 18, false), heavy = Fonts::Width("мир", 18, true);
    EXPECT_GT(heavy, regular);
    ASSERT_FALSE(renderer.quads.empty());
    const engine::Image* picture = RecordingRenderer::PictureOf(renderer.quads[0].texture);
    ASSERT_NE(picture, nullptr);
    // Counts pixels that are more than half opaque, in the copy of the picture that the renderer
    // kept at upload.
    int covered = 0;
    for (int y = 0; y < picture->height; ++y)
        for (int x = 0; x < picture->width; ++x)
            if (picture->Pixel(x, y)[3] > 128) ++covered;
    EXPECT_GT(covered, 50) << "glyphs were drawn, not empty boxes";
}

// The tag replaces the red, green and blue of the text's colour but not its alpha: yellow itself
// is opaque, yet its run is drawn at 0.8. The untagged run keeps the text's own colour.
TEST_F(RichTextTest, TaggedRunsTakeTheirColourWithTheTextsAlpha) {
    RichText* text = MakeText("gold: <color=yellow>100</color>");
    text->color = {0.5f, 0.5f, 0.5f, 0.8f};
    Frames();
    EXPECT_NE(QuadWithTint({0.5f, 0.5f, 0.5f, 0.8f}), nullptr);
    EXPECT_NE(QuadWithTint({1, 1, 0, 0.8f}), nullptr);
}

TEST_F(RichTextTest, PictureIsKeptUntilTextChanges) {
    RichText* text = MakeText("score 1");
    Frames();
    // The counter only grows, so the test compares against its value after the first frame instead
    // of expecting an absolute number.
    int uploads = renderer.texturesCreated;
    text->color = Color::Black();  // a colour change only tints
    Frames(3);
    EXPECT_EQ(renderer.texturesCreated, uploads);
    text->text = "score 2";
    Frames();
    EXPECT_EQ(renderer.texturesCreated, uploads + 1);
}

TEST_F(RichTextTest, SpriteTagDrawsTheResolvedIconAtLineHeight) {
    // The resolver is static and so shared by every RichText. Clearing it in a destructor also
    // covers the early return of a failed ASSERT, which would otherwise leave it set for later
    // tests.
    struct ResetResolver {
        ~ResetResolver() { RichText::SetSpriteResolver(nullptr); }
    } reset;
    auto gold = Icon("Gold", 64, 64);
    // The lambda holds its own shared pointer to the icon, so the sprite lives as long as the
    // resolver does.
    RichText::SetSpriteResolver([gold](const std::string& name) { return name == "Gold" ? gold : nullptr; });
    RichText* text = MakeText("<sprite name=Gold>250");
    Frames();
    const LaidOutItem& icon = text->Layout().lines.at(0).items.at(0);
    ASSERT_TRUE(icon.isSprite);
    Rect r = text->ItemRect(0, 0);
    // The layout is measured at the text's scale, while ItemRect answers in the units of the box.
    // Dividing by Scale() makes the two comparable.
    EXPECT_NEAR(r.height, text->Layout().lineHeight / text->Scale(), 1e-3);
    EXPECT_NEAR(r.width, r.height, 1e-3);  // square icon
    EXPECT_NEAR(r.x, 0, 1e-3);             // the box's left edge (pivot 0)
    // The icon is recognised by the width of its uploaded picture, 64, since a quad carries no
    // sprite name.
    const engine::Image* drawn = nullptr;
    for (const auto& q : renderer.quads)
        if (RecordingRenderer::PictureOf(q.texture) && RecordingRenderer::PictureOf(q.texture)->width == 64) drawn = RecordingRenderer::PictureOf(q.texture);
    EXPECT_NE(drawn, nullptr) << "the icon was drawn";
}

TEST_F(RichTextTest, WrapsToRectAndAlignsLines) {
    RichText* text = MakeText("one two three four five six", {300, 400});
    text->horizontalAlign = HorizontalAlign::Right;
    text->verticalAlign = VerticalAlign::Bottom;
    Frames();
    const TextLayout& layout = text->Layout();
    // With a single line the width checks below would say nothing about wrapping, so the test
    // stops here in that case.
    ASSERT_GT(layout.lines.size(), 1u);
    float s = text->Scale();
    for (std::size_t i = 0; i < layout.lines.size(); ++i) EXPECT_LE(layout.lines[i].width / s, 300.5f);
    std::size_t last = layout.lines.size() - 1;
    // The last item of the last line touches both edges under test: its right side for the
    // alignment to the right, its lower side for the alignment to the bottom. Y grows upwards from
    // the box's lower edge.
    Rect end = text->ItemRect(last, layout.lines[last].items.size() - 1);
    EXPECT_NEAR(end.xMax(), 300, 2.5);  // right-aligned (whole-pixel rounding)
    EXPECT_NEAR(end.yMin(), 0, 3);      // bottom-aligned
    EXPECT_NEAR(text->PreferredHeight(), layout.height / s, 1e-3);
}

TEST_F(RichTextTest, AutoSizeShrinksToFitDownToTheMinimum) {
    RichText* text = MakeText("a rather long label that cannot fit", {300, 60});
    // With auto size on, this is the upper limit of the search and minFontSize the lower one.
    text->fontSize = 60;
    text->autoSize = true;
    text->minFontSize = 10;
    Frames();
    EXPECT_LT(text->FontSizeUsed(), 60);
    EXPECT_GE(text->FontSizeUsed(), 10);
    EXPECT_LE(text->Layout().height / text->Scale(), 60.5f);
    text->minFontSize = 40;  // cannot fit at 40: stays at the minimum
    // No frame runs between the write and this check, so asking for the size must itself notice
    // the changed minimum.
    EXPECT_NEAR(text->FontSizeUsed(), 40, 1.0);
}

TEST_F(RichTextTest, MalformedMarkupNeverCrashes) {
    // Covers tags cut off at different points, bytes that are not valid UTF-8, and nested tags
    // left open. Each text stays on the canvas, so later frames draw the earlier ones too.
    const char* inputs[] = {"<", ">", "<color=", "</", "<sprite name=Gold", "\xff\xfe broken utf8 \xc3", "<b><b></b>",
                            "<color=#ff8800><color=#f88>deep</color>"};
    for (const char* markup : inputs) {
        RichText* text = MakeText(markup, {50, 50});
        Frames();
        EXPECT_GE(text->Layout().height, 0) << markup;
    }
}

TEST(FontsTest, MissingFolderIsReportedAndMeasuresNothing) {
    std::vector<std::string> errors;
    // The sink refers to the local list of errors, so the previous sink has to be back before the
    // test returns. That is why only EXPECT checks stand in between: a failed ASSERT would leave
    // at once.
    log::Sink previous = log::SetSink([&](log::Level level, const std::string& line) {
        if (level == log::Level::Error) errors.push_back(line);
    });
    Fonts::SetDirectory("/nonexistent/fonts");
    EXPECT_FALSE(Fonts::Available());
    // Without fonts, measuring gives 0 and rendering gives an empty picture, so callers need no
    // check of their own first.
    EXPECT_EQ(Fonts::Width("abc", 20, false), 0);
    EXPECT_TRUE(Fonts::Render("abc", 20, false).Empty());
    Fonts::SetDirectory("");
    log::SetSink(previous);
    EXPECT_FALSE(errors.empty());
    EXPECT_NE(errors[0].find("/nonexistent/fonts"), std::string::npos);
    EXPECT_TRUE(Fonts::Available());
}

}  // namespace
