#pragma once
// The framework fixture with the real render system and canvas pass drawing into the
// recording renderer (540x960, so a 1080x1920 canvas is drawn at half size). Popups and views
// sit under one canvas, "Canvas".
#include <memory>
#include <string>

#include "../platform/ui/UiFixture.h"
#include "FrameworkFixture.h"
#include "framework/Log.h"
#include "framework/MenusModule.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"

namespace nf::test {

class ViewTest : public FrameworkTest {
protected:
    ViewTest() {
        renderSystem.AddPass(&canvasPass);
        engine.AddSystem(&renderSystem);
        Log::Initialize();  // debug texts reach the captured log
        MenusModule::ResetForTests();
        canvas = engine.CreateUIObject("Canvas");
        canvas->AddComponent<engine::ui::Canvas>();
    }
    ~ViewTest() override {
        engine.RemoveSystem(&renderSystem);
        MenusModule::ResetForTests();
    }

    // A full-screen plain image under `parent` (the canvas by default).
    engine::GameObject* Box(const std::string& name, engine::GameObject* parent = nullptr, bool active = true) {
        engine::GameObject* object = engine.CreateUIObject(name, parent ? parent : canvas);
        object->transform().Stretch();
        object->AddComponent<engine::ui::Image>();
        object->SetActive(active);
        return object;
    }

    // A picture of a plain colour, as a sprite.
    static std::shared_ptr<engine::Sprite> SpriteOf(int width, int height, const std::string& name = "picture") {
        auto picture = std::make_shared<engine::Image>(width, height);
        picture->Fill(engine::Color::White());
        return engine::Sprite::FromImage(name, picture);
    }

    RecordingRenderer renderer{540, 960};
    engine::RenderSystem renderSystem{&renderer};
    engine::ui::CanvasPass canvasPass;
    engine::GameObject* canvas = nullptr;
};

}  // namespace nf::test
