// Layers composed once must look like the same layers drawn one after another.
#include <algorithm>
#include <cstdlib>

#include "RenderFixture.h"
#include "platform/render/Compose.h"
#include "platform/render/NullRenderer.h"
#include "platform/render/SpriteRenderer.h"

using namespace engine;

namespace {

// A picture whose colour and alpha vary across it, so blending errors show.
std::shared_ptr<Image> Gradient(int w, int h, int seed) {
    auto image = std::make_shared<Image>(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            auto* p = image->Pixel(x, y);
            // Values wrap at 256, which gives sharp edges as well as slopes. The seed shifts each
            // channel by its own step, so stacked layers differ in colour and in alpha.
            p[0] = static_cast<std::uint8_t>((x * 37 + seed * 80) % 256);
            p[1] = static_cast<std::uint8_t>((y * 23 + seed * 50) % 256);
            p[2] = static_cast<std::uint8_t>((x * y + seed * 30) % 256);
            p[3] = static_cast<std::uint8_t>((x * 11 + y * 7 + seed * 60) % 256);
        }
    return image;
}

// Compares byte by byte over all four channels. The subtraction is done in int, so a darker pixel
// gives a negative number rather than wrapping. The second image must be at least as large as the
// first, since only the first one's size bounds the loop.
int LargestDifference(const Image& a, const Image& b) {
    int largest = 0;
    for (std::size_t i = 0; i < a.rgba.size(); ++i) largest = std::max(largest, std::abs(a.rgba[i] - b.rgba[i]));
    return largest;
}

// Corners in pixels, going round the rectangle from the origin, so a picture of the same size
// lands texel on pixel without scaling.
QuadCorners Cover(int w, int h) {
    const auto fw = static_cast<float>(w), fh = static_cast<float>(h);
    return {{0, 0}, {fw, 0}, {fw, fh}, {0, fh}};
}

}  // namespace

// Draws the same stack twice, once layer by layer and once as a single composed picture, over the
// same background. The two can only agree if the composed picture keeps the right alpha as well as
// colour, because the background joins in after composing.
TEST_F(RenderTest, ComposedLayersLookLikeTheLayersDrawnInTurn) {
    struct Case {
        const char* name;
        Color background;
        std::vector<float> alphas;  // one layer each, bottom first
    };
    const std::vector<Case> cases = {
        {"one translucent layer", Color::Bytes(20, 40, 90), {1}},
        {"three layers", Color::Bytes(20, 40, 90), {1, 0.35f, 0.6f}},
        {"faded layers over white", Color::White(), {0.5f, 0.25f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<ComposeLayer> layers;
        // The index is the seed, so no two layers of a case share a picture, and swapping their
        // order would change the result.
        for (std::size_t i = 0; i < c.alphas.size(); ++i)
            layers.push_back({Sprite::FromImage("L", Gradient(kWidth, kHeight, static_cast<int>(i))), c.alphas[i]});

        renderer->BeginFrame(c.background);
        for (const ComposeLayer& layer : layers) {
            DrawOptions o;
            // The layer's alpha goes in as tint here, while ComposeImage gets it as part of the
            // layer below.
            o.tint.a = layer.alpha;
            renderer->DrawQuad(layer.sprite->TextureFor(*renderer), layer.sprite->Region(), Cover(kWidth, kHeight), o);
        }
        renderer->EndFrame();
        // Read back before the next BeginFrame, which starts the second drawing on the same
        // renderer.
        const Image inTurn = renderer->ReadPixels();

        const Image composed = ComposeImage(kWidth, kHeight, layers);
        auto texture = renderer->CreateTexture(composed);
        renderer->BeginFrame(c.background);
        renderer->DrawQuad(texture.get(), {0, 0, kWidth, kHeight}, Cover(kWidth, kHeight), {});
        renderer->EndFrame();
        // Each blend the renderer does in 8 bits may round one step off; a wrong blend is far more.
        EXPECT_LE(LargestDifference(inTurn, renderer->ReadPixels()), 2 * static_cast<int>(c.alphas.size()));
    }
}

TEST(ComposeTest, ALayerOfAnotherSizeIsStretchedOverThePicture) {
    // Only the channels that matter are set, so the others rely on a new image starting at zero.
    auto small = std::make_shared<Image>(2, 1);
    small->Pixel(0, 0)[0] = 255;  // left red, right blue, both opaque
    small->Pixel(0, 0)[3] = 255;
    small->Pixel(1, 0)[2] = 255;
    small->Pixel(1, 0)[3] = 255;
    const Image out = ComposeImage(8, 4, {{Sprite::FromImage("S", small), 1}});
    EXPECT_TRUE(Near(out, 0, 2, kRed, 0));
    EXPECT_TRUE(Near(out, 7, 2, kBlue, 0));
    // The centre of pixel 4 falls at 4.5 / 8 * 2 - 0.5 = 0.625 of the way from the red texel to
    // the blue one, giving red 255 * 0.375 = 96 and blue 255 * 0.625 = 159. Pixels 0 and 7 lie
    // beyond the texel centres and clamp to pure colours.
    EXPECT_TRUE(Near(out, 4, 1, Rgba{96, 0, 159, 255}, 1));  // between the two texels
}

// The counter in the deferred base shows when its picture is really made: asking for name, size,
// scale or pivot must leave it at zero, and the first call to Picture raises it to one.
TEST(ComposeTest, TheSpriteTakesTheBaseLayersShapeAndComposesOnFirstUse) {
    int decoded = 0;
    auto base = Sprite::Deferred("Base", 6, 3, [&] {
        ++decoded;
        auto image = std::make_shared<Image>(6, 3);
        image->Fill(Color(0, 1, 0));
        return std::shared_ptr<const Image>(image);
    }, 50, {0, 1});
    auto over = Sprite::FromImage("Over", std::make_shared<Image>(6, 3));  // transparent
    // The null layer at the bottom is skipped, so the base is the first layer that has a sprite.
    // Its scale of 50 and its corner pivot must carry over.
    auto sprite = ComposeSprite("Both", {{nullptr, 1}, {base, 1}, {over, 1}});
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->Name(), "Both");
    EXPECT_EQ(sprite->PictureWidth(), 6);
    EXPECT_EQ(sprite->PictureHeight(), 3);
    EXPECT_EQ(sprite->PixelsPerUnit(), 50);
    EXPECT_EQ(sprite->Pivot(), (Vec2{0, 1}));
    EXPECT_EQ(decoded, 0);
    EXPECT_TRUE(Near(sprite->Picture(), 5, 2, Rgba{0, 255, 0, 255}, 0));
    EXPECT_EQ(decoded, 1);
    EXPECT_TRUE(sprite->IsOpaque());
    // With no usable layer there is nothing to take a shape from, so the result is null rather
    // than an empty sprite.
    EXPECT_EQ(ComposeSprite("None", {{nullptr, 1}}), nullptr);
}

TEST(SpriteBlendTest, OpaquePicturesAtFullAlphaAreDrawnWithoutBlending) {
    auto opaque = std::make_shared<Image>(4, 4);
    opaque->Fill(Color(0.2f, 0.4f, 0.6f));
    auto holed = std::make_shared<Image>(*opaque);
    // One step below full alpha in a single pixel is enough to need blending. The image is a copy,
    // so the opaque one keeps its pixels.
    holed->Pixel(3, 3)[3] = 254;
    struct Case {
        const char* name;
        std::shared_ptr<Image> picture;
        float alpha;
        BlendMode asked, drawn;
    };
    const std::vector<Case> cases = {
        {"opaque", opaque, 1, BlendMode::Alpha, BlendMode::Opaque},
        {"opaque, faded", opaque, 0.5f, BlendMode::Alpha, BlendMode::Alpha},
        {"one translucent pixel", holed, 1, BlendMode::Alpha, BlendMode::Alpha},
        {"additive stays additive", opaque, 1, BlendMode::Additive, BlendMode::Additive},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Engine and renderer last for one round, so each case starts without recorded draws.
        Engine engine;
        NullRenderer null(100, 100);
        null.SetRecording(true);
        engine.CreateObject("Main Camera")->AddComponent<Camera>()->orthographicSize = 5;
        // Four pixels at 4 per unit make a sprite one unit wide, well inside a view 10 units tall.
        auto* sprite = engine.CreateObject("S")->AddComponent<SpriteRenderer>(Sprite::FromImage("S", c.picture, 4));
        sprite->color.a = c.alpha;
        sprite->blend = c.asked;
        null.BeginFrame(Color::Black());
        sprite->DrawWorld(WorldView::For(*Camera::Main()), null);
        null.EndFrame();
        // Must stop the test on failure, since the next line indexes the first draw.
        ASSERT_EQ(null.Draws().size(), 1u);
        EXPECT_EQ(null.Draws()[0].options.blend, c.drawn);
    }
}
