/*
 * Assembles the starter scene from code and connects it to a single Splash component. That
 * component is created ahead of the widgets, because the builders store references to their nodes
 * in it and their buttons call back into it. Afterwards Splash moves the bar, switches the prompt
 * and fills the texts, so what is built here is just the starting state. Texts needed before the
 * framework is up use early labels, while the prompt and the dialog use ordinary localized ones.
 */
#include "scenes/splash/SplashScene.h"

#include "platform/Engine.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Panels.h"
#include "scenes/splash/Splash.h"
#include "scenes/splash/SplashViews.h"
#include "services/SocialInit.h"

namespace nf {
namespace {

using engine::Color;
using engine::GameObject;
using namespace splash;

constexpr Color kCyan = Color::Bytes(143, 240, 255);
constexpr Color kGold = Color::Bytes(255, 203, 82);
constexpr Color kDim = Color::Bytes(170, 190, 230);
// An alpha of 200 out of 255 is about 0.78, so the backdrop shows faintly through the shadows.
constexpr Color kShadow = Color::Bytes(8, 12, 40, 200);

// The name drawn twice, a dark copy a little below, so it stands out from the nebula.
void BuildLogo(GameObject* root) {
    struct Word { const char* name; const char* text; float y, size; Color color; };
    // The y values are measured from the top edge, so more negative means lower. The shadow of a
    // word at -250 lands 6 units to the right and 10 lower, at -260.
    const Word words[] = {{"LogoTop", "NEBULA", -250, 190, kCyan}, {"LogoBottom", "FLEET", -425, 230, kGold}};
    for (const Word& w : words) {
        // The shadow has to be created before the word so that it lies behind it. Its joined name
        // is a temporary that dies at the end of this statement, so Label must not keep the
        // pointer.
        Label(root, (std::string(w.name) + "Shadow").c_str(), {0.5f, 1}, {6, w.y - 10}, {1060, 240}, w.size, kShadow)
            ->text = w.text;
        auto* label = Label(root, w.name, {0.5f, 1}, {0, w.y}, {1060, 240}, w.size, w.color);
        label->text = w.text;
        label->bold = true;
    }
    EarlyLabel(root, "TaglineShadow", "ui.splashTagline", {0.5f, 1}, {3, -563}, {1040, 80}, 46)->color = kShadow;
    EarlyLabel(root, "Tagline", "ui.splashTagline", {0.5f, 1}, {0, -558}, {1040, 80}, 46)->color = kDim;
}

void BuildProgress(GameObject* root, Splash& splash) {
    GameObject* bar = Node(root, "Slider", {0.5f, 0}, {0, 330}, {820, 64});
    Picture(bar, "UI\\bar_bg");
    GameObject* fillNode = FullNode(bar, "Fill");
    auto* fill = Picture(fillNode, "UI\\bar_fill");
    // A filled image reveals its picture from the left according to fillAmount, so the bar's art
    // is uncovered instead of squeezed. It begins at 0, the point from which Splash eases it.
    fill->type = engine::ui::ImageType::Filled;
    fill->fillMethod = engine::ui::FillMethod::Horizontal;
    fill->fillOrigin = engine::ui::FillOrigin::Left;
    fill->fillAmount = 0;
    // The caption is a child of the bar, so it vanishes with it when Splash hides the slider.
    EarlyLabel(bar, "Loading", "ui.loading", {0.5f, 1}, {0, 50}, {820, 70}, 44)->color = kDim;
    splash.slider = bar;
    splash.sliderFill = fill;
}

// The whole screen is the button: a tap anywhere plays.
void BuildTapToPlay(GameObject* root, Splash& splash) {
    GameObject* prompt = FullNode(root, "TapToPlay");
    // The transparent image gives the button a surface to be tapped although nothing is drawn. The
    // prompt is left active here; Splash::Start hides it and Update shows it again.
    prompt->AddComponent<engine::ui::Image>()->color = Color::Clear();
    prompt->AddComponent<engine::ui::Button>()->AddClickListener([&splash] { splash.Play(); });
    GameObject* glow = Node(prompt, "Glow", {0.5f, 0}, {0, 360}, {1000, 150});
    // The pulse sits on the inner node, so shadow and caption fade together while the full-screen
    // tap area is left alone.
    glow->AddComponent<Pulse>();
    auto* shadow = LocalizedLabel(glow, "Shadow", "ui.tapToPlay", {0.5f, 0.5f}, {5, -7}, {1000, 150}, 84);
    shadow->color = kShadow;
    shadow->bold = true;
    auto* label = LocalizedLabel(glow, "Caption", "ui.tapToPlay", {0.5f, 0.5f}, {0, 0}, {1000, 150}, 84);
    label->bold = true;
    splash.tapToPlay = prompt;
}

// The two lines mirror each other. With a centred pivot, a 540-unit box placed at 290 begins 20
// units from the screen edge, because 290 - 270 = 20. The boxes overlap slightly in the middle of
// a 1080-unit canvas, so the outward alignment is what keeps short texts apart.
void BuildFooter(GameObject* root, Splash& splash) {
    auto* version = Label(root, "Version", {0, 0}, {290, 60}, {540, 60}, 34, kDim);
    version->horizontalAlign = engine::ui::HorizontalAlign::Left;
    auto* meta = Label(root, "Meta", {1, 0}, {-290, 60}, {540, 60}, 34, kDim);
    meta->horizontalAlign = engine::ui::HorizontalAlign::Right;
    splash.version = version;
    splash.meta = meta;
}

// The whole node is returned, not the button component, so that a caller can both attach a
// listener and hide picture and caption together. The y value counts up from the bottom of the
// parent: 300 and 120 with a height of 150 leave a gap of 30.
GameObject* DialogButton(GameObject* parent, const char* name, const char* sprite, const char* key, float y) {
    GameObject* node = Node(parent, name, {0.5f, 0}, {0, y}, {620, 150});
    Picture(node, sprite);
    node->AddComponent<engine::ui::Button>();
    LocalizedLabel(node, "Caption", key, {0.5f, 0.5f}, {0, 6}, {600, 130}, 58)->bold = true;
    return node;
}

void BuildUpdatePopup(GameObject* root, Splash& splash) {
    // The node's name is the constant that Splash later passes to Screens to open the popup, so
    // the two must stay the same.
    GameObject* popup = FullNode(root, Splash::kUpdatePopup);
    popup->AddComponent<engine::ui::Image>()->color = Color::Bytes(2, 4, 16, 190);  // dims and catches taps
    GameObject* window = Node(popup, "Window", {0.5f, 0.5f}, {0, 0}, {920, 1000});
    Picture(window, "UI\\panel");
    // Title and description are created without text, since Splash fills them according to the
    // kind of update.
    auto* title = Label(window, "Title", {0.5f, 1}, {0, -120}, {820, 130}, 72, kGold);
    title->bold = true;
    auto* description = Label(window, "Description", {0.5f, 1}, {0, -390}, {780, 380}, 48);
    GameObject* update = DialogButton(window, "UpdateButton", "UI\\button_green", "ui.update", 300);
    update->GetComponent<engine::ui::Button>()->AddClickListener([&splash] { splash.UpdateApplication(); });
    GameObject* cancel = DialogButton(window, "CancelButton", "UI\\button_gray", "ui.playWithoutUpdate", 120);
    cancel->GetComponent<engine::ui::Button>()->AddClickListener([&splash] { splash.PlayWithoutUpdate(); });
    splash.title = title;
    splash.description = description;
    splash.cancelButton = cancel;
    popup->SetActive(false);  // registered closed
    engine::ui::Panels::Instance().RegisterPopup(popup);
}

}  // namespace

void BuildSplashScene(engine::Engine& engine) {
    auto* camera = engine.CreateObject("Main Camera")->AddComponent<engine::Camera>();
    camera->backgroundColor = Color::Bytes(6, 8, 26);

    GameObject* root = engine.CreateUIObject("Canvas");
    root->AddComponent<engine::ui::Canvas>();
    Picture(FullNode(root, "Background"), "UI\\splash_bg");

    // The builders below dereference this component and capture it by reference in their
    // listeners, so it must exist first and outlive the buttons. The popup is built last so that
    // it covers the other widgets.
    auto* splash = engine.CreateObject("Splash")->AddComponent<Splash>();
    BuildLogo(root);
    BuildProgress(root, *splash);
    BuildTapToPlay(root, *splash);
    BuildFooter(root, *splash);
    BuildUpdatePopup(root, *splash);
    engine.CreateObject("SocialInit")->AddComponent<SocialInit>();
}

}  // namespace nf
