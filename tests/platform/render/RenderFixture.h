/*
 * Gives render tests a fresh engine, a 200x200 software renderer, and helpers that build small
 * test pictures and compare pixels. SetUp creates the renderer but does not attach it to the
 * engine, so a test that wants the engine to draw has to connect the two itself. Two-colour
 * pictures start as a solid one and have half of it painted over. A frame that was read back goes
 * to Near, which fetches the pixel through At and compares it with an expected colour, often one
 * of the constants at the end.
 */
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "platform/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/Image.h"
#include "platform/render/OffscreenRenderer.h"
#include "platform/render/Sprite.h"

// A deterministic software offscreen renderer (no display, no SDL_Init) and an engine.
class RenderTest : public ::testing::Test {
protected:
    static constexpr int kWidth = 200;
    static constexpr int kHeight = 200;

    engine::Engine engine;
    std::unique_ptr<engine::OffscreenRenderer> renderer;

    void SetUp() override {
        std::string error;
        renderer = engine::OffscreenRenderer::Create({kWidth, kHeight, engine::OffscreenKind::Software}, &error);
        // A fatal failure in SetUp makes googletest skip the test body, so bodies can use renderer
        // without a null check.
        ASSERT_TRUE(renderer) << error;
    }

    // A camera at the origin with orthographic size 5: 20 pixels per unit on 200x200.
    engine::Camera* MakeCamera(engine::Color background = engine::Color::Black()) {
        auto* object = engine.CreateObject("Main Camera");
        auto* camera = object->AddComponent<engine::Camera>();
        camera->orthographicSize = 5;
        camera->backgroundColor = background;
        return camera;
    }

    static std::shared_ptr<engine::Image> Solid(int w, int h, engine::Color c) {
        auto image = std::make_shared<engine::Image>(w, h);
        image->Fill(c);
        return image;
    }
    // Top half `top`, bottom half `bottom`.
    static std::shared_ptr<engine::Image> TwoTone(int w, int h, engine::Color top, engine::Color bottom) {
        auto image = Solid(w, h, bottom);
        // Row 0 is the top. With an odd height the middle row stays `bottom`: for h = 5, rows 0
        // and 1 are painted and rows 2 to 4 are left.
        for (int y = 0; y < h / 2; ++y)
            for (int x = 0; x < w; ++x) {
                auto* p = image->Pixel(x, y);
                // The cast cuts off the fraction, so 0.5 gives 127; channels of exactly 0 or 1
                // give exactly 0 or 255.
                p[0] = static_cast<std::uint8_t>(top.r * 255);
                p[1] = static_cast<std::uint8_t>(top.g * 255);
                p[2] = static_cast<std::uint8_t>(top.b * 255);
                p[3] = static_cast<std::uint8_t>(top.a * 255);
            }
        return image;
    }
    // Left half `left`, right half `right`.
    static std::shared_ptr<engine::Image> LeftRight(int w, int h, engine::Color left, engine::Color right) {
        auto image = Solid(w, h, right);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w / 2; ++x) {
                auto* p = image->Pixel(x, y);
                p[0] = static_cast<std::uint8_t>(left.r * 255);
                p[1] = static_cast<std::uint8_t>(left.g * 255);
                p[2] = static_cast<std::uint8_t>(left.b * 255);
                p[3] = static_cast<std::uint8_t>(left.a * 255);
            }
        return image;
    }
};

struct Rgba {
    // Ints rather than bytes, so that a failure message prints numbers and not characters.
    int r, g, b, a;
};

inline Rgba At(const engine::Image& image, int x, int y) {
    const auto* p = image.Pixel(x, y);
    return {p[0], p[1], p[2], p[3]};
}

inline ::testing::AssertionResult Near(const engine::Image& image, int x, int y, Rgba want, int tolerance = 2) {
    // At does no range check of its own, so this has to come before it.
    if (x < 0 || y < 0 || x >= image.width || y >= image.height)
        return ::testing::AssertionFailure() << "pixel " << x << "," << y << " is outside the image";
    Rgba got = At(image, x, y);
    // The tolerance is inclusive: with 2, a channel of 253 still passes for 255 and 252 does not.
    auto off = [&](int a, int b) { return std::abs(a - b) > tolerance; };
    if (off(got.r, want.r) || off(got.g, want.g) || off(got.b, want.b) || off(got.a, want.a))
        return ::testing::AssertionFailure() << "pixel " << x << "," << y << " is (" << got.r << "," << got.g << ","
                                             << got.b << "," << got.a << "), want (" << want.r << "," << want.g << ","
                                             << want.b << "," << want.a << ")";
    return ::testing::AssertionSuccess();
}

inline constexpr Rgba kRed{255, 0, 0, 255};
inline constexpr Rgba kBlue{0, 0, 255, 255};
inline constexpr Rgba kBlack{0, 0, 0, 255};
inline constexpr Rgba kWhite{255, 255, 255, 255};
