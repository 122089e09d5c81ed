/*
 * Draws small scenes through the render backends, reads the pixels back and compares chosen points
 * with colours worked out by hand. The counters in Stats() are checked alongside, since they show
 * how quads were batched, culled or uploaded, which the picture alone does not tell. Most cases
 * use the fixture's renderer; others cover the null backend, the SDL window and the GPU path, and
 * the last two skip themselves where the environment does not ask for them. A frame runs from
 * BeginFrame through its draws to EndFrame, and its pixels and counters are mostly read after
 * that.
 */
#include <cstdlib>
#include <filesystem>

#include <unistd.h>

#include "RenderFixture.h"
#include "platform/render/ImageIO.h"
#include "platform/render/NullRenderer.h"
#include "platform/render/SdlRenderer.h"

using namespace engine;

namespace {

// The corners go round from the top left to the top right, bottom right and bottom left, with y
// growing downwards, so the picture is neither flipped nor twisted.
QuadCorners Box(float x0, float y0, float x1, float y1) { return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}; }

DrawOptions Tint(Color c) {
    DrawOptions o;
    o.tint = c;
    return o;
}

// The source rectangle counts in the texture's own pixels, not in fractions from 0 to 1.
Rect Whole(const Texture& t) { return {0, 0, static_cast<float>(t.Width()), static_cast<float>(t.Height())}; }

}  // namespace

TEST_F(RenderTest, PlainQuadCoversItsPixelsAndNothingElse) {
    renderer->BeginFrame(Color::Black());
    renderer->DrawQuad(nullptr, {}, Box(10, 20, 30, 60), Tint(Color(1, 0, 0)));
    renderer->EndFrame();
    Image frame = renderer->ReadPixels();
    ASSERT_EQ(frame.width, kWidth);
    ASSERT_EQ(frame.height, kHeight);
    // The far edges are exclusive: a box from 10 to 30 fills columns 10 to 29, and one from 20 to
    // 60 fills rows 20 to 59. The four black probes sit one pixel outside each side.
    EXPECT_TRUE(Near(frame, 10, 20, kRed));
    EXPECT_TRUE(Near(frame, 20, 40, kRed));
    EXPECT_TRUE(Near(frame, 29, 59, kRed));
    EXPECT_TRUE(Near(frame, 9, 40, kBlack));
    EXPECT_TRUE(Near(frame, 30, 40, kBlack));
    EXPECT_TRUE(Near(frame, 20, 19, kBlack));
    EXPECT_TRUE(Near(frame, 20, 60, kBlack));
    EXPECT_EQ(renderer->Stats().quads, 1u);
    EXPECT_EQ(renderer->Stats().frames, 1u);
}

TEST_F(RenderTest, ClearColourFillsTheFrame) {
    renderer->BeginFrame(Color::Bytes(10, 20, 30));
    renderer->EndFrame();
    Image frame = renderer->ReadPixels();
    EXPECT_TRUE(Near(frame, 0, 0, {10, 20, 30, 255}, 0));
    EXPECT_TRUE(Near(frame, kWidth - 1, kHeight - 1, {10, 20, 30, 255}, 0));
}

// The clear waits for the frame's first quad and is left out only under a quad that replaces
// every pixel; anything else must not show the last frame through.
TEST_F(RenderTest, TheLastFrameNeverShowsThroughAFrameThatSkipsItsClear) {
    const Color blue = Color(0, 0, 1), green = Color(0, 1, 0);
    // Opaque replaces what is below even where alpha would let it through, and only that lets a
    // covering quad stand in for the clear.
    DrawOptions opaque = Tint(green);
    opaque.blend = BlendMode::Opaque;
    struct Case {
        const char* what;
        std::optional<Rect> clip;
        QuadCorners quad;
        DrawOptions options;
        bool draws;
        Rgba atProbe;  // pixel (150, 150)
    };
    // The probe lies outside the small quad and outside the clip, so those cases must show the
    // blue clear. Half-transparent white over blue gives 0.5 * 255, about 128, in red and green,
    // and leaves blue at 255.
    const Case cases[] = {
        {"nothing drawn", std::nullopt, {}, {}, false, {0, 0, 255, 255}},
        {"a small quad", std::nullopt, Box(0, 0, 20, 20), opaque, true, {0, 0, 255, 255}},
        {"a translucent cover", std::nullopt, Box(-5, -5, 205, 205), Tint(Color(1, 1, 1, 0.5f)), true, {128, 128, 255, 255}},
        {"an opaque cover, clipped", Rect{0, 0, 100, 100}, Box(0, 0, 200, 200), opaque, true, {0, 0, 255, 255}},
        {"an opaque cover", std::nullopt, Box(0, 0, 200, 200), opaque, true, {0, 255, 0, 255}},
    };
    for (const Case& c : cases) {
        renderer->BeginFrame(Color::Black());
        // Fills the earlier frame with red, which appears in none of the expected colours as a
        // leftover: a skipped clear would show at once.
        renderer->DrawQuad(nullptr, {}, Box(0, 0, 200, 200), Tint(Color(1, 0, 0)));
        renderer->EndFrame();
        renderer->BeginFrame(blue);
        renderer->SetClip(c.clip);
        if (c.draws) renderer->DrawQuad(nullptr, {}, c.quad, c.options);
        // Lifts the clip before the frame ends, so it does not carry over into the next case.
        renderer->SetClip(std::nullopt);
        renderer->EndFrame();
        Image frame = renderer->ReadPixels();
        EXPECT_TRUE(Near(frame, 150, 150, c.atProbe)) << c.what;
        EXPECT_TRUE(Near(frame, 199, 199, c.atProbe)) << c.what;
    }
}

TEST_F(RenderTest, TintMultipliesTheTexture) {
    auto texture = renderer->CreateTexture(*Solid(8, 8, Color::Bytes(255, 255, 255)));
    auto gray = renderer->CreateTexture(*Solid(8, 8, Color::Bytes(200, 100, 50)));
    renderer->BeginFrame(Color::Black());
    // White times (1, 0.5, 0) gives 255, 128 and 0. The second quad starts from 200, 100, 50 and
    // halves only red, which gives 100, 100, 50.
    renderer->DrawQuad(texture.get(), Whole(*texture), Box(0, 0, 50, 50), Tint(Color(1, 0.5f, 0)));
    renderer->DrawQuad(gray.get(), Whole(*gray), Box(100, 100, 150, 150), Tint(Color(0.5f, 1, 1)));
    renderer->EndFrame();
    Image frame = renderer->ReadPixels();
    EXPECT_TRUE(Near(frame, 25, 25, {255, 128, 0, 255}));
    EXPECT_TRUE(Near(frame, 125, 125, {100, 100, 50, 255}));
}

TEST_F(RenderTest, SourceRectangleSelectsPartOfTheTexture) {
    auto texture = renderer->CreateTexture(*LeftRight(16, 16, Color(1, 0, 0), Color(0, 0, 1)));
    renderer->BeginFrame(Color::Black());
    // Starts at column 8 of 16 and so takes just the blue right half. The probes close to both
    // sides of the box would show red bleeding in from the other half.
    renderer->DrawQuad(texture.get(), {8, 0, 8, 16}, Box(0, 0, 40, 40), {});
    renderer->DrawQuad(texture.get(), {0, 0, 8, 16}, Box(100, 0, 140, 40), {});
    renderer->EndFrame();
    Image frame = renderer->ReadPixels();
    EXPECT_TRUE(Near(frame, 5, 20, kBlue));
    EXPECT_TRUE(Near(frame, 35, 20, kBlue));
    EXPECT_TRUE(Near(frame, 105, 20, kRed));
    EXPECT_TRUE(Near(frame, 135, 20, kRed));
}

TEST_F(RenderTest, TranslucentTintBlendsOverTheBackground) {
    renderer->BeginFrame(Color::White());
    renderer->DrawQuad(nullptr, {}, Box(0, 0, 50, 50), Tint(Color(1, 0, 0, 0.5f)));
    renderer->EndFrame();
    // Half red over white keeps red at 255 and leaves half of green and blue, about 127.
    EXPECT_TRUE(Near(renderer->ReadPixels(), 25, 25, {255, 127, 127, 255}, 3));
}

TEST_F(RenderTest, AdditiveBlendAddsColour) {
    // Background and quad use different channels, so the sum can be told from ordinary blending:
    // an opaque tint drawn with Alpha would have wiped out the red 100.
    renderer->BeginFrame(Color::Bytes(100, 0, 0));
    DrawOptions o = Tint(Color::Bytes(0, 100, 200));
    o.blend = BlendMode::Additive;
    renderer->DrawQuad(nullptr, {}, Box(0, 0, 50, 50), o);
    renderer->EndFrame();
    EXPECT_TRUE(Near(renderer->ReadPixels(), 25, 25, {100, 100, 200, 255}, 3));
}

TEST_F(RenderTest, ReadPixelsGivesStraightAlphaOverATransparentClear) {
    renderer->BeginFrame(Color::Clear());
    renderer->DrawQuad(nullptr, {}, Box(0, 0, 50, 50), Tint(Color(1, 0, 0, 0.5f)));
    renderer->EndFrame();
    Image frame = renderer->ReadPixels();
    // Straight alpha means the colour is not scaled by its coverage: red stays 255 beside alpha
    // 128, where premultiplied pixels would read 128 and 128.
    EXPECT_TRUE(Near(frame, 25, 25, {255, 0, 0, 128}, 2));
    EXPECT_TRUE(Near(frame, 100, 100, {0, 0, 0, 0}, 0));
}

TEST_F(RenderTest, GrayscaleDesaturatesACachedCopy) {
    auto texture = renderer->CreateTexture(*Solid(8, 8, Color(1, 0, 0)));
    DrawOptions gray;
    gray.grayscale = 1;
    DrawOptions half;
    half.grayscale = 0.5f;
    // Draws the same scene twice, so the checks below also cover a frame that can use the gray
    // copies made in the one before.
    for (int frameIndex = 0; frameIndex < 2; ++frameIndex) {
        renderer->BeginFrame(Color::Black());
        renderer->DrawQuad(texture.get(), Whole(*texture), Box(0, 0, 40, 40), gray);
        renderer->DrawQuad(texture.get(), Whole(*texture), Box(50, 0, 90, 40), half);
        renderer->DrawQuad(texture.get(), Whole(*texture), Box(100, 0, 140, 40), {});
        renderer->EndFrame();
    }
    Image frame = renderer->ReadPixels();
    EXPECT_TRUE(Near(frame, 20, 20, {76, 76, 76, 255}));          // 0.299 * 255
    // Half way from red (255, 0, 0) to the gray 76: (255 + 76) / 2 is about 166, and 76 / 2 is 38.
    EXPECT_TRUE(Near(frame, 70, 20, {166, 38, 38, 255}));         // half way to the gray
    EXPECT_TRUE(Near(frame, 120, 20, kRed));
    // Batches are counted per frame; over both frames there would have been six.
    EXPECT_EQ(renderer->Stats().batches, 3u);  // three versions of one texture
}

TEST_F(RenderTest, ClipRestrictsDrawingAndCanBeLifted) {
    renderer->BeginFrame(Color::Black());
    // The clip ends before column 100, so column 99 is red and column 100 stays black although the
    // quad reaches to 200.
    renderer->SetClip(Rect{0, 0, 100, 200});
    renderer->DrawQuad(nullptr, {}, Box(0, 0, 200, 50), Tint(Color(1, 0, 0)));
    renderer->SetClip(Rect{50, 100, 0, 50});  // empty: nothing draws
    renderer->DrawQuad(nullptr, {}, Box(0, 100, 200, 150), Tint(Color(1, 0, 0)));
    // No value means no clip at all, while the empty rectangle above lets nothing through.
    renderer->SetClip(std::nullopt);
    renderer->DrawQuad(nullptr, {}, Box(0, 160, 200, 200), Tint(Color(0, 0, 1)));
    renderer->EndFrame();
    Image frame = renderer->ReadPixels();
    EXPECT_TRUE(Near(frame, 10, 25, kRed));
    EXPECT_TRUE(Near(frame, 99, 25, kRed));
    EXPECT_TRUE(Near(frame, 100, 25, kBlack));
    EXPECT_TRUE(Near(frame, 190, 25, kBlack));
    EXPECT_TRUE(Near(frame, 50, 125, kBlack));
    EXPECT_TRUE(Near(frame, 190, 180, kBlue));
    // Just the quad under the empty clip is culled. The first one is cut, but part of it is drawn.
    EXPECT_EQ(renderer->Stats().culled, 1u);
}

TEST_F(RenderTest, QuadsCutByTheClipKeepTheirVisiblePart) {
    auto green = renderer->CreateTexture(*Solid(32, 32, Color::Bytes(0, 255, 0)));
    renderer->BeginFrame(Color::Black());
    // Leaves rows 50 to 149 open. Of the red quad rows 50 to 99 remain, and of the green one rows
    // 140 to 149, so each probe pair has one point on either side of an edge.
    renderer->SetClip(Rect{0, 50, 200, 100});
    renderer->DrawQuad(nullptr, {}, Box(0, 0, 100, 100), Tint(Color(1, 0, 0)));       // straddles the top edge
    renderer->DrawQuad(green.get(), Whole(*green), Box(100, 140, 200, 190), Tint(Color::White()));  // the bottom
    renderer->EndFrame();
    Image frame = renderer->ReadPixels();
    EXPECT_TRUE(Near(frame, 50, 75, kRed));
    EXPECT_TRUE(Near(frame, 50, 40, kBlack));
    EXPECT_TRUE(Near(frame, 150, 145, Rgba{0, 255, 0, 255}));
    EXPECT_TRUE(Near(frame, 150, 160, kBlack));
}

TEST_F(RenderTest, QuadsBatchWhileTextureBlendAndClipStay) {
    auto a = renderer->CreateTexture(*Solid(4, 4, Color::White()));
    auto b = renderer->CreateTexture(*Solid(300, 4, Color::White()));  // too wide to share a page
    renderer->BeginFrame(Color::Black());
    for (int i = 0; i < 10; ++i) renderer->DrawQuad(a.get(), Whole(*a), Box(i * 10.f, 0, i * 10.f + 8, 8), {});
    // Batches are counted when they are sent, so the open one has to go out before the counter is
    // read.
    renderer->Flush();
    EXPECT_EQ(renderer->Stats().batches, 1u);
    // The two textures take turns and cannot share a page, so none of the ten quads can join the
    // one before: 1 + 10 gives 11.
    for (int i = 0; i < 10; ++i) {
        const Texture* t = (i % 2) ? a.get() : b.get();
        renderer->DrawQuad(t, Whole(*t), Box(i * 10.f, 20, i * 10.f + 8, 28), {});
    }
    renderer->Flush();
    EXPECT_EQ(renderer->Stats().batches, 11u);
    // Three more batches follow: this quad, the one after the clip changes and the one after the
    // blend changes, 11 + 3 = 14. The quads add up to 10 + 10 + 3 = 23.
    renderer->DrawQuad(a.get(), Whole(*a), Box(0, 40, 8, 48), {});
    renderer->SetClip(Rect{0, 0, 100, 100});
    renderer->DrawQuad(a.get(), Whole(*a), Box(0, 40, 8, 48), {});
    renderer->SetClip(Rect{0, 0, 100, 100});  // unchanged: no flush
    DrawOptions add;
    add.blend = BlendMode::Additive;
    renderer->DrawQuad(a.get(), Whole(*a), Box(0, 40, 8, 48), add);
    renderer->EndFrame();
    EXPECT_EQ(renderer->Stats().batches, 14u);
    EXPECT_EQ(renderer->Stats().quads, 23u);
}

TEST_F(RenderTest, QuadsOutsideTheViewportAreCulled) {
    renderer->BeginFrame(Color::Black());
    renderer->DrawQuad(nullptr, {}, Box(-50, -50, -10, -10), Tint(Color::White()));
    renderer->DrawQuad(nullptr, {}, Box(kWidth + 1.f, 0, kWidth + 50.f, 10), Tint(Color::White()));
    // Inside the viewport but with alpha 0. It would leave no trace, so it is culled like the two
    // quads outside.
    renderer->DrawQuad(nullptr, {}, Box(0, 0, 10, 10), Tint(Color(1, 1, 1, 0)));
    renderer->DrawQuad(nullptr, {}, Box(-5, -5, 5, 5), Tint(Color::White()));  // partly inside
    renderer->EndFrame();
    EXPECT_EQ(renderer->Stats().culled, 3u);
    EXPECT_EQ(renderer->Stats().quads, 1u);
}

TEST_F(RenderTest, SoftwareOutputIsDeterministic) {
    auto texture = renderer->CreateTexture(*LeftRight(16, 16, Color(1, 0.5f, 0, 0.7f), Color(0, 0.2f, 1)));
    auto draw = [&] {
        renderer->BeginFrame(Color::Bytes(5, 6, 7));
        for (int i = 0; i < 20; ++i) {
            float x = 10.f + i * 7, y = 20.f + i * 5;
            // A tilted square: its sides (30, 8) and (-8, 30) are at right angles. With the
            // overlaps and the fractional tint, many pixels depend on rounding, which must come
            // out the same in both runs.
            renderer->DrawQuad(texture.get(), Whole(*texture), {{x, y}, {x + 30, y + 8}, {x + 22, y + 38}, {x - 8, y + 30}},
                               Tint(Color(1, 1, 1, 0.8f)));
        }
        renderer->EndFrame();
        return renderer->ReadPixels();
    };
    Image first = draw();
    Image second = draw();
    // Compares the bytes exactly, without the tolerance the other tests allow.
    EXPECT_EQ(first.rgba, second.rgba);
}

TEST_F(RenderTest, TexturesMayOutliveTheirRenderer) {
    auto texture = renderer->CreateTexture(*Solid(4, 4, Color::White()));
    EXPECT_EQ(renderer->Stats().textures, 1u);
    // The renderer goes first, while the texture still exists. Its size must stay readable and its
    // own release must not touch what the renderer has already freed.
    renderer.reset();
    EXPECT_EQ(texture->Width(), 4);
    texture.reset();  // frees nothing twice (the sanitizer build checks)
}

TEST_F(RenderTest, TexturesFromAnotherRendererAreIgnored) {
    NullRenderer other;
    auto foreign = other.CreateTexture(*Solid(4, 4, Color::White()));
    renderer->BeginFrame(Color::Black());
    // The texture belongs to the null backend, which has no pixels for this one to draw. The quad
    // is counted as culled and the clear colour stays.
    renderer->DrawQuad(foreign.get(), Whole(*foreign), Box(0, 0, 10, 10), {});
    renderer->EndFrame();
    EXPECT_EQ(renderer->Stats().culled, 1u);
    EXPECT_TRUE(Near(renderer->ReadPixels(), 5, 5, kBlack));
}

// A page's texture starts short and is made taller as shelves fill it, in the middle of a
// frame too: what was drawn from it before, what sat on it and what comes new all keep
// their pixels (a two-tone picture shows a wrong height as a wrong colour).
TEST_F(RenderTest, PicturesKeepTheirPixelsWhileTheirPageGrows) {
    // Drawn once before and once after the page grows. Red on top and green below make a wrong
    // vertical position in the page visible, which a single colour would hide.
    auto twoTone = renderer->CreateTexture(*TwoTone(8, 8, Color(1, 0, 0), Color(0, 1, 0)));
    renderer->BeginFrame(Color::Black());
    renderer->DrawQuad(twoTone.get(), Whole(*twoTone), Box(0, 0, 40, 40), {});
    // Each a shelf of 256 rows: the page's texture grows from 256 rows to 512, 1024 and 2048.
    std::vector<std::shared_ptr<Texture>> tall;
    // Created between two draws of an open frame, so the page has to grow while quads that use it
    // may still be waiting.
    for (Color c : {Color(0, 0, 1), Color(1, 1, 0), Color(0, 1, 1), Color(1, 0, 1)})
        tall.push_back(renderer->CreateTexture(*Solid(8, 250, c)));
    renderer->DrawQuad(twoTone.get(), Whole(*twoTone), Box(50, 0, 90, 40), {});
    for (std::size_t i = 0; i < tall.size(); ++i) {
        const float x = 100.0f + 20.0f * static_cast<float>(i);
        renderer->DrawQuad(tall[i].get(), Whole(*tall[i]), Box(x, 0, x + 10, 100), {});
    }
    renderer->EndFrame();
    const Image frame = renderer->ReadPixels();
    // 20 lies in the quad drawn before the growth and 70 in the one drawn after it. Rows 10 and 30
    // fall in the upper and the lower colour.
    for (int x : {20, 70}) {
        EXPECT_TRUE(Near(frame, x, 10, kRed)) << x;
        EXPECT_TRUE(Near(frame, x, 30, Rgba{0, 255, 0, 255})) << x;
    }
    EXPECT_TRUE(Near(frame, 105, 50, kBlue));
    EXPECT_TRUE(Near(frame, 125, 50, Rgba{255, 255, 0, 255}));
    EXPECT_TRUE(Near(frame, 145, 50, Rgba{0, 255, 255, 255}));
    // Probed close to the lower end of its quad, where a texture cut short would show first.
    EXPECT_TRUE(Near(frame, 165, 95, Rgba{255, 0, 255, 255}));
}

TEST(SavePng, RoundTripsAndReportsFailure) {
    auto dir = std::filesystem::temp_directory_path() / ("nf_render_png_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    Image image(3, 2);
    image.Fill(Color::Bytes(10, 20, 30, 128));
    // One pixel differs from the rest, so a file with swapped rows or columns would not compare
    // equal.
    image.Pixel(2, 1)[0] = 250;
    std::string error;
    ASSERT_TRUE(SavePng(image, (dir / "a.png").string(), &error)) << error;
    auto back = LoadImageFile((dir / "a.png").string(), &error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->width, 3);
    EXPECT_EQ(back->rgba, image.rgba);

    error.clear();
    // SavePng does not create missing folders; it fails and gives a reason.
    EXPECT_FALSE(SavePng(image, (dir / "missing" / "folder" / "a.png").string(), &error));
    EXPECT_FALSE(error.empty());
    error.clear();
    // A picture without pixels is refused with a reason too.
    EXPECT_FALSE(SavePng(Image{}, (dir / "empty.png").string(), &error));
    EXPECT_FALSE(error.empty());
    // Called without an error text, which is optional: a missing file still just gives none.
    EXPECT_FALSE(LoadImageFile((dir / "nothing.png").string()));
    std::filesystem::remove_all(dir);
}

TEST_F(RenderTest, SaveFrameWritesThePicture) {
    auto file = std::filesystem::temp_directory_path() / ("nf_render_frame_" + std::to_string(::getpid()) + ".png");
    renderer->BeginFrame(Color(0, 1, 0));
    renderer->EndFrame();
    std::string error;
    ASSERT_TRUE(renderer->SaveFrame(file.string(), &error)) << error;
    auto back = LoadImageFile(file.string());
    ASSERT_TRUE(back);
    EXPECT_TRUE(Near(*back, 7, 7, {0, 255, 0, 255}, 0));
    std::filesystem::remove(file);
}

TEST(NullRendererTest, CountsAndRecordsWithoutDrawing) {
    NullRenderer null(540, 960);
    EXPECT_EQ(null.ViewportWidth(), 540);
    Image picture(12, 34);
    auto texture = null.CreateTexture(picture);
    EXPECT_EQ(texture->Width(), 12);
    EXPECT_EQ(texture->Height(), 34);
    null.SetRecording(true);
    null.BeginFrame(Color(0, 0, 1));
    null.SetClip(Rect{1, 2, 3, 4});
    // The corners are all zero, yet the quad is counted: this backend records what it is asked to
    // draw and does not cull by area.
    null.DrawQuad(texture.get(), {0, 0, 12, 34}, {}, {});
    null.SetClip(std::nullopt);
    null.DrawQuad(nullptr, {}, {}, {});
    null.EndFrame();
    EXPECT_EQ(null.DrawCalls(), 2u);
    // Checked with ASSERT because the lines below index the list.
    ASSERT_EQ(null.Draws().size(), 2u);
    EXPECT_EQ(null.Draws()[0].texture, texture.get());
    // Each recorded draw keeps the clip that held when it was made, so lifting the clip later does
    // not change the first entry.
    EXPECT_TRUE(null.Draws()[0].clip.has_value());
    EXPECT_FALSE(null.Draws()[1].clip.has_value());
    EXPECT_EQ(null.LastClearColor(), Color(0, 0, 1));
    // With nothing drawn there are no pixels, and callers get an empty picture instead of a black
    // one.
    EXPECT_TRUE(null.ReadPixels().Empty());
    null.BeginFrame(Color::Black());
    // A new frame starts its own count from zero, while the total keeps running across frames.
    EXPECT_EQ(null.DrawCalls(), 0u);
    EXPECT_EQ(null.TotalDrawCalls(), 2u);
}

// An output size and the rectangle expected inside it, with its offset first and then its size.
struct FitCase {
    int w, h;
    Rect want;
};

class FitAspectTest : public ::testing::TestWithParam<FitCase> {};

TEST_P(FitAspectTest, LargestCentredPortraitRectangle) {
    const FitCase& c = GetParam();
    EXPECT_EQ(FitAspect(c.w, c.h, 9.0f / 16.0f), c.want);
}

INSTANTIATE_TEST_SUITE_P(Cases, FitAspectTest,
                         ::testing::Values(FitCase{540, 960, {0, 0, 540, 960}},        // exact
                                           FitCase{1080, 1920, {0, 0, 1080, 1920}},    // exact, high DPI
                                           FitCase{800, 960, {130, 0, 540, 960}},      // bars left and right
                                           FitCase{540, 1200, {0, 120, 540, 960}},     // bars top and bottom
                                           FitCase{1920, 1080, {656, 0, 608, 1080}},   // landscape screen
                                           FitCase{0, 0, {0, 0, 0, 0}}));

// The window backend on SDL's dummy driver (no display): letterbox and coordinate mapping.
TEST(SdlRendererTest, LetterboxesAWideWindow) {
    // The window size must come out exactly as asked, which a real desktop may not grant, so the
    // test runs only where the dummy driver was chosen.
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    if (!driver || std::string(driver) != "dummy") GTEST_SKIP() << "runs on SDL's dummy video driver only";
    WindowOptions options;
    options.width = 800;
    options.height = 960;
    options.software = true;
    std::string error;
    auto window = SdlRenderer::Create(options, &error);
    // A machine where SDL cannot open its window skips the test instead of failing it.
    if (!window) GTEST_SKIP() << error;
    EXPECT_EQ(window->ViewportInOutput(), (Rect{130, 0, 540, 960}));
    EXPECT_EQ(window->ViewportWidth(), 540);
    window->letterboxColor = Color::Bytes(1, 2, 3);
    window->BeginFrame(Color(1, 0, 0));
    window->SetClip(Rect{0, 0, 10, 10});  // viewport pixels: output 130..140
    // Far larger than the viewport, so the clip alone decides what turns blue, and neither clip
    // nor quad may reach the bars.
    window->DrawQuad(nullptr, {}, Box(-100, -100, 1000, 1000), Tint(Color(0, 0, 1)));
    window->SetClip(std::nullopt);
    // Both pictures are taken while the frame is still open, because SDL does not promise the back
    // buffer's content after it has been presented.
    Image output = window->ReadOutputPixels();
    Image viewport = window->ReadPixels();
    window->EndFrame();
    ASSERT_EQ(output.width, 800);
    EXPECT_TRUE(Near(output, 10, 500, {1, 2, 3, 255}, 0));
    EXPECT_TRUE(Near(output, 400, 500, kRed, 0));
    // Output columns are viewport columns plus 130: 135 is column 5, inside the clip, and 145 is
    // column 15, outside it. 125 lies in the left bar, and 790 in the right one, which starts at
    // 130 + 540 = 670.
    EXPECT_TRUE(Near(output, 135, 5, kBlue, 0));
    EXPECT_TRUE(Near(output, 125, 5, {1, 2, 3, 255}, 0));
    EXPECT_TRUE(Near(output, 145, 5, kRed, 0));
    EXPECT_TRUE(Near(output, 790, 500, {1, 2, 3, 255}, 0));
    ASSERT_EQ(viewport.width, 540);
    EXPECT_TRUE(Near(viewport, 5, 5, kBlue, 0));
    EXPECT_TRUE(Near(viewport, 15, 5, kRed, 0));
    // The window point loses the 130 of the left bar. Normalized points span the viewport instead,
    // so one half of each side gives 270 and 480.
    EXPECT_EQ(window->WindowToViewport({130, 10}), (Vec2{0, 10}));
    EXPECT_EQ(window->NormalizedToViewport({0.5f, 0.5f}), (Vec2{270, 480}));
}

// The GPU path needs EGL (Mesa); opt in with NF_TEST_GPU=1 (leak checkers dislike Mesa).
TEST(OffscreenGpuTest, DrawsLikeTheSoftwarePath) {
    if (!std::getenv("NF_TEST_GPU")) GTEST_SKIP() << "set NF_TEST_GPU=1 to run";
    std::string error;
    auto gpu = OffscreenRenderer::Create({64, 64, OffscreenKind::Gpu}, &error);
    ASSERT_TRUE(gpu) << error;
    // Makes sure the GPU was really used, so the test does not pass on another path.
    EXPECT_EQ(gpu->Kind(), OffscreenKind::Gpu);
    // A small picture (on a shared page) and a large one (a texture of its own), both blue.
    Image small4(4, 4), large300(300, 20);
    small4.Fill(Color(0, 0, 1));
    large300.Fill(Color(0, 0, 1));
    auto small = gpu->CreateTexture(small4);
    auto large = gpu->CreateTexture(large300);
    gpu->BeginFrame(Color::Black());
    DrawOptions red;
    red.tint = Color(1, 0, 0);
    gpu->DrawQuad(nullptr, {}, Box(8, 8, 40, 40), red);
    gpu->DrawQuad(small.get(), Whole(*small), Box(44, 8, 60, 24), {});
    gpu->DrawQuad(large.get(), Whole(*large), Box(44, 40, 60, 60), {});
    gpu->EndFrame();
    Image frame = gpu->ReadPixels();
    ASSERT_EQ(frame.width, 64);
    EXPECT_TRUE(Near(frame, 20, 20, kRed));
    EXPECT_TRUE(Near(frame, 52, 16, kBlue));
    EXPECT_TRUE(Near(frame, 52, 50, kBlue));
    // Below the red box, which ends at row 40, so the clear has to show.
    EXPECT_TRUE(Near(frame, 20, 50, kBlack));
}

// The null backend's batch counter is what headless runs and benchmarks read: it must count
// the batches the SDL backends actually send.
TEST_F(RenderTest, TheNullBackendCountsTheBatchesSdlSends) {
    // One draw of a scene, with the state that can force a new batch.
    struct Step {
        int texture;  // 0: plain quad, 1 or 2: small textures (one page), 3: a large one
        BlendMode blend = BlendMode::Alpha;
        float grayscale = 0;
        std::optional<Rect> clip;
    };
    auto S = [](int texture, BlendMode blend = BlendMode::Alpha, float grayscale = 0, std::optional<Rect> clip = {}) {
        return Step{texture, blend, grayscale, clip};
    };
    const Rect clip{0, 0, 100, 100};
    const std::vector<std::pair<const char*, std::vector<Step>>> cases = {
        {"one texture", {S(1), S(1), S(1)}},
        {"small textures share a page", {S(1), S(2), S(1), S(2)}},
        {"a large texture has its own", {S(1), S(3), S(2), S(3)}},
        {"plain quads share one batch", {S(0), S(0), S(1), S(0)}},
        {"blend changes", {S(1), S(1, BlendMode::Additive), S(1, BlendMode::Opaque), S(1)}},
        {"grayscale steps", {S(1), S(1, BlendMode::Alpha, 1), S(1, BlendMode::Alpha, 1.01f), S(1)}},
        {"clip changes", {S(1), S(1, BlendMode::Alpha, 0, clip), S(1, BlendMode::Alpha, 0, clip), S(1)}},
    };
    // Has the size of the fixture's viewport, so both backends treat the same quads as visible.
    NullRenderer null(kWidth, kHeight);
    auto sdlA = renderer->CreateTexture(*Solid(4, 4, Color::White()));
    auto sdlB = renderer->CreateTexture(*Solid(4, 4, Color::White()));
    auto nullA = null.CreateTexture(*Solid(4, 4, Color::White()));
    auto nullB = null.CreateTexture(*Solid(4, 4, Color::White()));
    auto sdlLarge = renderer->CreateTexture(*Solid(300, 4, Color::White()));
    auto nullLarge = null.CreateTexture(*Solid(300, 4, Color::White()));
    for (const auto& [name, steps] : cases) {
        SCOPED_TRACE(name);
        // The same steps go through both backends by way of their common base class. Each uses
        // textures it created itself, since a foreign texture is ignored and would not be counted
        // in a batch.
        for (Renderer* r : {static_cast<Renderer*>(renderer.get()), static_cast<Renderer*>(&null)}) {
            const bool sdl = r == renderer.get();
            r->BeginFrame(Color::Black());
            for (const Step& s : steps) {
                // Set before every step, also when it stays the same, so the cases check as well
                // that an unchanged clip does not end a batch.
                r->SetClip(s.clip);
                // The first entry only fills the place of number 0, so a step's texture number is
                // its index. The plain quad is handled before the array is followed.
                const std::shared_ptr<Texture>* textures[] = {nullptr, sdl ? &sdlA : &nullA, sdl ? &sdlB : &nullB,
                                                               sdl ? &sdlLarge : &nullLarge};
                const Texture* t = s.texture == 0 ? nullptr : textures[s.texture]->get();
                DrawOptions o;
                o.blend = s.blend;
                o.grayscale = s.grayscale;
                r->DrawQuad(t, {0, 0, 4, 4}, Box(10, 10, 20, 20), o);
            }
            r->EndFrame();
        }
        EXPECT_EQ(null.Stats().batches, renderer->Stats().batches);
        // Two counters stuck at zero would be equal as well.
        EXPECT_GT(null.Stats().batches, 0u);
    }
}

// SDL's software renderer scales a picture into a fresh surface at every draw; the backend
// draws a size seen in an earlier frame from a copy made once. The pixels must not change.
TEST_F(RenderTest, ScaledPicturesLookTheSameWhenDrawnFromTheirCopy) {
    struct Case {
        const char* name;
        QuadCorners at;
        float alpha = 1;
        float grayscale = 0;
        BlendMode blend = BlendMode::Alpha;
    };
    // The edges lie on fractions of a pixel and in two cases beyond the viewport. Rounding and
    // cutting are where a prepared copy could differ from a picture scaled on the spot.
    const std::vector<Case> cases = {
        {"translucent, inside", Box(20.3f, 30.6f, 150.2f, 170.9f), 0.85f},
        {"over the edges", Box(-15.5f, -20.2f, 230.4f, 240.8f)},
        {"opaque", Box(-15.5f, 10, 210, 180), 1, 0, BlendMode::Opaque},
        {"gray", Box(10, 10, 190, 150), 1, 1},
    };
    auto picture = TwoTone(40, 30, Color(1, 0.5f, 0, 0.6f), Color(0.1f, 0.3f, 0.9f));
    for (int x = 0; x < 40; x += 3) picture->Pixel(x, 20)[0] = 255;  // detail that scaling blurs
    auto texture = renderer->CreateTexture(*picture);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Image> frames;
        std::vector<std::uint64_t> uploads;
        // The first frame meets the size as new, the second has seen it before and makes the copy,
        // and the third draws from that copy.
        for (int f = 0; f < 3; ++f) {
            renderer->BeginFrame(Color(0.2f, 0.2f, 0.2f));
            DrawOptions o;
            o.tint.a = c.alpha;
            o.grayscale = c.grayscale;
            o.blend = c.blend;
            renderer->DrawQuad(texture.get(), Whole(*texture), c.at, o);
            renderer->EndFrame();
            frames.push_back(renderer->ReadPixels());
            uploads.push_back(renderer->Stats().uploads);
        }
        // Uploads are counted per frame. A gray picture needs one already in the first frame, for
        // its desaturated version; the scaled copy follows in the second, and the third needs
        // none.
        EXPECT_EQ(uploads, (std::vector<std::uint64_t>{c.grayscale > 0 ? 1u : 0u, 1, 0})) << "one copy, made once";
        EXPECT_EQ(frames[1].rgba, frames[0].rgba);
        EXPECT_EQ(frames[2].rgba, frames[0].rgba);
    }
}

// A size that changes every frame (an animation) is left to SDL: no copy per frame.
TEST_F(RenderTest, ChangingSizesMakeNoCopies) {
    auto texture = renderer->CreateTexture(*Solid(40, 30, Color(1, 0, 0)));
    for (int f = 0; f < 4; ++f) {
        renderer->BeginFrame(Color::Black());
        // The box measures 90 by 80, then 97 by 87, 104 by 94 and 111 by 101, so no frame repeats
        // an earlier size. The probe at (60, 50) lies inside all four.
        const float grow = static_cast<float>(f) * 7;
        renderer->DrawQuad(texture.get(), Whole(*texture), Box(10, 10, 100 + grow, 90 + grow), {});
        renderer->EndFrame();
        EXPECT_EQ(renderer->Stats().uploads, 0u) << "frame " << f;
        EXPECT_TRUE(Near(renderer->ReadPixels(), 60, 50, kRed));
    }
}

// On the GPU path a large, mostly transparent picture is drawn by its visible parts only.
TEST(OffscreenGpuTest, SparsePicturesAreDrawnByTheirVisibleParts) {
    if (!std::getenv("NF_TEST_GPU")) GTEST_SKIP() << "set NF_TEST_GPU=1 to run";
    std::string error;
    auto gpu = OffscreenRenderer::Create({64, 64, OffscreenKind::Gpu}, &error);
    ASSERT_TRUE(gpu) << error;
    // Shown at a tenth of its size, 640 to 64, so the white block at 100 to 109 lands on the
    // single pixel (10, 10).
    Image stars(640, 640);
    for (int y = 100; y < 110; ++y)
        for (int x = 100; x < 110; ++x) std::fill_n(stars.Pixel(x, y), 4, std::uint8_t{255});
    auto texture = gpu->CreateTexture(stars);
    gpu->BeginFrame(Color(1, 0, 0));
    gpu->DrawQuad(texture.get(), Whole(*texture), Box(0, 0, 64, 64), {});
    gpu->EndFrame();
    const Image frame = gpu->ReadPixels();
    EXPECT_TRUE(Near(frame, 10, 10, kWhite)) << "the visible part";
    EXPECT_TRUE(Near(frame, 40, 40, kRed)) << "the rest shows what is below";
    // Drawn whole, the quad would blend 64 * 64 = 4096 pixels; the limit allows about 204, so the
    // transparent rest must have been left out.
    EXPECT_LT(gpu->Stats().blendedPixels, 0.05 * 64 * 64);
}
