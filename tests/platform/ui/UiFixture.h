/*
 * Gives UI tests a whole engine whose output can be inspected. Tests build canvases and boxes
 * through UiTest, inject pointer events or change components, then call Frames, which is what
 * makes time pass. Drawing ends up in RecordingRenderer, whose quads describe the last frame only,
 * while its upload counter runs on through the test. PointerLog and ClickCounter are attached to
 * objects to see which pointer events reach them.
 */
#pragma once
// A real engine with the real render system, canvas pass and input system, drawing into a
// recording renderer (540x960, so the canvas scale is 0.5), stepped at 60 frames per second.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/input/InputSystem.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasPass.h"
#include "platform/ui/Image.h"

// Keeps every quad of the last frame and a copy of every uploaded picture.
class RecordingRenderer : public engine::Renderer {
public:
    struct Quad {
        // Not owned: the picture behind it can be looked up only while whoever created the texture
        // still holds it.
        const engine::Texture* texture;
        engine::Rect source;
        engine::QuadCorners corners;
        engine::DrawOptions options;
        std::optional<engine::Rect> clip;
    };
    class FakeTexture : public engine::Texture {
    public:
        // Copies the picture, so it can still be examined after the caller has changed or freed
        // its own.
        explicit FakeTexture(const engine::Image& picture) : image(picture) {}
        int Width() const override { return image.width; }
        int Height() const override { return image.height; }
        engine::Image image;
    };

    RecordingRenderer(int width, int height) : width_(width), height_(height) {}
    int ViewportWidth() const override { return width_; }
    int ViewportHeight() const override { return height_; }
    // The viewport fills the whole output from its corner, so viewport and output pixels are the
    // same here.
    engine::Rect ViewportInOutput() const override {
        return {0, 0, static_cast<float>(width_), static_cast<float>(height_)};
    }
    // Dropping the old quads here, not in EndFrame, leaves a finished frame readable until the
    // next one begins. Pointers into the list end with it.
    void BeginFrame(engine::Color) override { quads.clear(); }
    void EndFrame() override { ++stats_.frames; }
    std::shared_ptr<engine::Texture> CreateTexture(const engine::Image& image) override {
        ++texturesCreated;
        return std::make_shared<FakeTexture>(image);
    }
    void DrawQuad(const engine::Texture* texture, const engine::Rect& source, const engine::QuadCorners& corners,
                  const engine::DrawOptions& options) override {
        // Stores the clip in force at this moment with the quad, since a later SetClip would
        // otherwise lose it.
        quads.push_back({texture, source, corners, options, clip_});
    }
    void SetClip(const std::optional<engine::Rect>& clip) override { clip_ = clip; }
    engine::Image ReadPixels() override { return {}; }
    const char* Name() const override { return "recording"; }

    // Gives the picture uploaded for a texture, or null if the texture is null or was not made by
    // this renderer; the cast handles both.
    static const engine::Image* PictureOf(const engine::Texture* texture) {
        auto* fake = dynamic_cast<const FakeTexture*>(texture);
        return fake ? &fake->image : nullptr;
    }

    std::vector<Quad> quads;
    // Not reset between frames, so tests remember a value and compare against it.
    int texturesCreated = 0;

private:
    int width_, height_;
    std::optional<engine::Rect> clip_;
};

// The axis-aligned bounds of a quad, in viewport pixels (y down).
inline engine::Rect BoundsOf(const engine::QuadCorners& q) {
    // Takes the extremes over all four corners, so a mirrored or rotated quad also gets a width
    // and height that are not negative.
    float x0 = std::min({q.topLeft.x, q.topRight.x, q.bottomRight.x, q.bottomLeft.x});
    float x1 = std::max({q.topLeft.x, q.topRight.x, q.bottomRight.x, q.bottomLeft.x});
    float y0 = std::min({q.topLeft.y, q.topRight.y, q.bottomRight.y, q.bottomLeft.y});
    float y1 = std::max({q.topLeft.y, q.topRight.y, q.bottomRight.y, q.bottomLeft.y});
    return {x0, y0, x1 - x0, y1 - y0};
}

class UiTest : public ::testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 60.0;

    // The order of these members matters. The render system takes the renderer's address, so the
    // renderer comes first; the engine is given pointers to the systems, so it comes last and is
    // destroyed before them.
    RecordingRenderer renderer{540, 960};
    engine::RenderSystem renderSystem{&renderer};
    engine::ui::CanvasPass canvasPass;
    engine::InputSystem input;
    engine::Engine engine;

    // A fixture that overrides this has to call it before stepping frames, or nothing handles
    // input or draws.
    void SetUp() override {
        renderSystem.AddPass(&canvasPass);
        engine.AddSystem(&input);
        engine.AddSystem(&renderSystem);
    }

    void Frames(int n = 1) {
        // Every step has the same length, so results do not depend on how fast the machine is.
        for (int i = 0; i < n; ++i) engine.Step(kFrame);
    }

    engine::GameObject* MakeCanvas(const std::string& name = "Canvas", int sortingOrder = 0) {
        engine::GameObject* object = engine.CreateUIObject(name);
        object->AddComponent<engine::ui::Canvas>()->sortingOrder = sortingOrder;
        return object;
    }

    // A rect of `size` whose bottom-left corner sits at `at` from the parent's bottom-left corner.
    engine::GameObject* MakeBox(const std::string& name, engine::GameObject* parent, engine::Vec2 at,
                                engine::Vec2 size) {
        engine::GameObject* object = engine.CreateUIObject(name, parent);
        engine::Transform& t = object->transform();
        // With anchor and pivot both at the bottom-left, the anchored position is the offset
        // between the two corners and the size delta is the size itself. A box at {100, 100} of
        // size {200, 200} covers 100 to 300 on both axes, which Screen turns into 50 to 150.
        t.SetAnchor({0, 0});
        t.SetPivot({0, 0});
        t.SetAnchoredPosition(at);
        t.SetSizeDelta(size);
        return object;
    }

    // A box with a plain image (a raycast target).
    engine::ui::Image* MakeImage(const std::string& name, engine::GameObject* parent, engine::Vec2 at,
                                 engine::Vec2 size, engine::Color color = engine::Color::White()) {
        auto* image = MakeBox(name, parent, at, size)->AddComponent<engine::ui::Image>();
        image->color = color;
        return image;
    }

    engine::Camera* MakeCamera(float orthographicSize = 5) {
        auto* camera = engine.CreateObject("Main Camera")->AddComponent<engine::Camera>();
        camera->orthographicSize = orthographicSize;
        return camera;
    }

    // Canvas units (origin bottom-left of a 1080x1920 canvas) as screen pixels at scale 0.5.
    static engine::Vec2 Screen(engine::Vec2 canvas) { return canvas * 0.5f; }

    // Press and release are queued together and handled within one frame, at the same point, so no
    // drag can start.
    void Tap(engine::Vec2 screen, int pointer = 0) {
        input.InjectPointerDown(pointer, screen);
        input.InjectPointerUp(pointer, screen);
        Frames();
    }
    // Press at `from`, move in `steps` even steps (one per frame) to `to`, release there.
    void Drag(engine::Vec2 from, engine::Vec2 to, int steps = 4, int pointer = 0) {
        // The press gets a frame of its own, then each move and the release do too, which makes
        // steps + 2 frames in all.
        input.InjectPointerDown(pointer, from);
        Frames();
        for (int i = 1; i <= steps; ++i) {
            // The cast keeps the division from being done in integers, which would give 0 until
            // the last step. Over a distance of 40 in 4 steps the pointer moves 10 per frame and
            // ends exactly on `to`.
            input.InjectPointerMove(pointer, from + (to - from) * (static_cast<float>(i) / steps));
            Frames();
        }
        input.InjectPointerUp(pointer, to);
        Frames();
    }
};

// Records the pointer events one object receives, as "Down", "Up", "Click", "Begin", "Drag", "End".
class PointerLog : public engine::Component,
                   public engine::IPointerDownHandler,
                   public engine::IPointerUpHandler,
                   public engine::IPointerClickHandler,
                   public engine::IBeginDragHandler,
                   public engine::IDragHandler,
                   public engine::IEndDragHandler {
public:
    std::vector<std::string> events;
    // Runs parallel to events: data[i] belongs to events[i]. A test that clears one has to clear
    // the other too.
    std::vector<engine::PointerEventData> data;
    void OnPointerDown(engine::PointerEventData& e) override { Add("Down", e); }
    void OnPointerUp(engine::PointerEventData& e) override { Add("Up", e); }
    void OnPointerClick(engine::PointerEventData& e) override { Add("Click", e); }
    void OnBeginDrag(engine::PointerEventData& e) override { Add("Begin", e); }
    void OnDrag(engine::PointerEventData& e) override { Add("Drag", e); }
    void OnEndDrag(engine::PointerEventData& e) override { Add("End", e); }

private:
    void Add(const char* what, const engine::PointerEventData& e) {
        events.emplace_back(what);
        // Keeps a copy, because the event arrives by reference and may change after the handler
        // returns.
        data.push_back(e);
    }
};

// Only clicks.
class ClickCounter : public engine::Component, public engine::IPointerClickHandler {
public:
    // Counts from when the component is made; nothing here sets it back.
    int clicks = 0;
    void OnPointerClick(engine::PointerEventData&) override { ++clicks; }
};
