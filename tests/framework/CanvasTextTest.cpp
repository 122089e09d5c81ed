// Views on the engine's canvas: translated labels and canvas positions in the world.
#include <stdexcept>
#include <vector>

#include "TempAssets.h"
#include "ViewFixture.h"
#include "framework/Common.h"
#include "framework/Localization.h"
#include "framework/LocalizedText.h"
#include "platform/render/Camera.h"
#include "platform/ui/RichText.h"

namespace nf::test {
namespace {

// Checks what views on a canvas show and where they land in the world. The first fixture writes
// two language files and builds a label whose LocalizedText looks up a key, wraps the translation
// in colour tags and writes it into the RichText beside it. The languages are refreshed after the
// files are written and before a label asks for a text. The second fixture puts a camera away from
// the origin and compares Common::CanvasToWorld with the longer way through screen coordinates.
class LocalizedRichTextTest : public ViewTest {
protected:
    LocalizedRichTextTest() {
        assets.WriteLanguage("en-US", R"({"ui.upgrade": "Upgrade"})");
        assets.WriteLanguage("ru-RU", R"({"ui.upgrade": "Улучшить"})");
        Localization::RefreshLanguages();
    }
    engine::ui::RichText* Label(const std::string& key) {
        engine::GameObject* object = engine.CreateUIObject("UpgradeLabel", canvas);
        object->SetActive(false);
        auto* label = object->AddComponent<engine::ui::RichText>();
        object->AddComponent<LocalizedText>(key, "<color=yellow>", "</color>");
        // Activated last, with both components in place; the text is filled by the time this
        // returns, without a frame being stepped.
        object->SetActive(true);
        return label;
    }
    TempAssets assets;
};

TEST_F(LocalizedRichTextTest, TheLabelShowsTheTranslationAndFollowsTheLanguage) {
    // The key differs in case from the one in the language file, so the lookup has to ignore case.
    engine::ui::RichText* label = Label("UI.Upgrade");
    EXPECT_EQ(label->text, "<color=yellow>Upgrade</color>");
    EXPECT_EQ(label->PlainText(), "Upgrade");

    Localization::SetCurrentLanguage("ru-RU");
    EXPECT_EQ(label->text, "<color=yellow>Улучшить</color>");
}

TEST_F(LocalizedRichTextTest, AnEmptyWriterPutsTheLabelBack) {
    // A writer that returns false has not written the text, and the update then throws.
    LocalizedText::SetTextViewWriter([](engine::GameObject&, const std::string&) { return false; });
    EXPECT_THROW(Label("ui.upgrade")->gameObject().GetComponent<LocalizedText>()->UpdateLocalizedText(), std::logic_error);

    LocalizedText::SetTextViewWriter({});
    EXPECT_EQ(Label("ui.upgrade")->text, "<color=yellow>Upgrade</color>");
}

// ---- canvas to world ---------------------------------------------------------------------

class CanvasToWorldTest : public ViewTest {
protected:
    CanvasToWorldTest() {
        camera = engine.CreateObject("Main Camera")->AddComponent<engine::Camera>();
        camera->orthographicSize = 5;
        camera->SetViewportSize(540, 960);
        camera->transform().SetLocalPosition({1, -2, -10});
        Frames(1);  // the canvas takes the viewport's size
    }
    engine::Camera* camera = nullptr;
};

TEST_F(CanvasToWorldTest, ACanvasPointLandsOnTheWorldPointDrawnUnderIt) {
    const auto* ui = canvas->GetComponent<engine::ui::Canvas>();
    // The 540 by 960 viewport is half of a 1080 by 1920 canvas, so the points at 540 and 960 from
    // the centre are its corners.
    ASSERT_FLOAT_EQ(ui->ScaleFactor(), 0.5f);
    const std::vector<engine::Vec2> points = {{0, 0}, {-540, -960}, {540, 960}, {100, -300}};
    for (engine::Vec2 point : points) {
        SCOPED_TRACE(testing::Message() << point.x << "," << point.y);
        const engine::Vec2 screen = ui->CanvasToScreen(point);
        const engine::Vec3 expected = camera->ScreenToWorldPoint({screen.x, screen.y, 0});
        const engine::Vec3 world = Common::CanvasToWorld(ui, {point.x, point.y, 0});
        EXPECT_NEAR(world.x, expected.x, 1e-4);
        EXPECT_NEAR(world.y, expected.y, 1e-4);
    }
    // The middle of the canvas lies under the camera, which stands at (1, -2).
    const engine::Vec3 centre = Common::CanvasToWorld(ui, {0, 0, 0});
    EXPECT_NEAR(centre.x, 1, 1e-4);
    EXPECT_NEAR(centre.y, -2, 1e-4);
}

TEST_F(CanvasToWorldTest, ANullCanvasIsRefused) {
    EXPECT_THROW(Common::CanvasToWorld(static_cast<const engine::ui::Canvas*>(nullptr), {0, 0, 0}), std::logic_error);
}

}  // namespace
}  // namespace nf::test
