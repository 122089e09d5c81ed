// The panel package: popups, side menus, menus and panel groups with their transitions.
#include "UiFixture.h"
#include "platform/ui/Panels.h"

using namespace engine;
using namespace engine::ui;

namespace {

using engine::ui::Image;  // not the pixel picture engine::Image

class PanelsTest : public UiTest {
protected:
    GameObject* canvas = nullptr;
    Panels* panels = nullptr;

    void SetUp() override {
        UiTest::SetUp();
        canvas = MakeCanvas();
        panels = &Panels::Instance();
        for (const char* name : {"ShopPopup", "SettingsPopup"}) panels->RegisterPopup(Element(name));
        panels->RegisterSideMenu(Element("SpeechBubble"));
        panels->RegisterMenu(Element("GameMenu"));
        panels->RegisterPanelGroup(Element("BossBanner"));
        Frames();
    }
    GameObject* Element(const std::string& name) {
        GameObject* e = &MakeImage(name, canvas, {0, 0}, {1080, 1920})->gameObject();
        e->SetActive(false);
        return e;
    }
    // Long enough for any transition to end.
    void Settle() { Frames(static_cast<int>(panels->transitionSeconds * 60) + 2); }
    // Also finds hidden elements, so a test can look at a panel before it opens and after it has
    // closed. engine.Find is used where the panel must be active.
    GameObject* Get(const char* name) { return engine.FindIncludingInactive(name); }
};

// The first checks run before any frame: opening has to activate the popup and move it to the end
// of the canvas's children at once, while scale and fade are still to come. The last child is
// drawn over its siblings.
TEST_F(PanelsTest, OpenPopupIsActiveAndFindableAtOnceAndOnTop) {
    ASSERT_TRUE(panels->OpenPopup("ShopPopup"));
    EXPECT_EQ(engine.Find("ShopPopup"), Get("ShopPopup"));
    EXPECT_EQ(panels->CurrentPopup(), Get("ShopPopup"));
    EXPECT_EQ(canvas->children().back().get(), Get("ShopPopup"));
    EXPECT_TRUE(panels->InTransition());
    Settle();
    EXPECT_FALSE(panels->InTransition());
    EXPECT_EQ(Get("ShopPopup")->transform().localScale(), (Vec3{1, 1, 1}));
    EXPECT_FLOAT_EQ(Get("ShopPopup")->GetComponent<PanelFade>()->alpha, 1);
}

TEST_F(PanelsTest, AnOpenPopupReplacedByAHiddenOneOfItsNameIsNoLongerCurrent) {
    panels->OpenPopup("ShopPopup");
    Settle();
    // The scene is built again: the old popup goes and a hidden one of the same name comes.
    engine.Destroy(Get("ShopPopup"));
    Frames();
    panels->RegisterPopup(Element("ShopPopup"));
    // The current popup is the object that was opened, not its name: the new ShopPopup is
    // registered but nobody has opened it.
    EXPECT_EQ(panels->CurrentPopup(), nullptr);
    EXPECT_TRUE(panels->OpenPopup("SettingsPopup"));
    EXPECT_EQ(panels->CurrentPopup(), Get("SettingsPopup"));
}

TEST_F(PanelsTest, TransitionScalesAndFadesOverAboutAFifthOfASecond) {
    panels->OpenPopup("ShopPopup");
    GameObject* popup = Get("ShopPopup");
    EXPECT_FLOAT_EQ(popup->GetComponent<PanelFade>()->alpha, 0);
    EXPECT_FLOAT_EQ(popup->transform().localScale().x, Panels::kOpeningScale);
    Frames(6);  // 0.1 s: halfway
    // The wide bounds leave the shape of the curve free; only the ends are exact, 0 at the start
    // and 1 after twelve frames, which are 0.2 s.
    float alpha = popup->GetComponent<PanelFade>()->alpha;
    EXPECT_GT(alpha, 0.2f);
    EXPECT_LT(alpha, 0.8f);
    Frames(6);
    EXPECT_FLOAT_EQ(popup->GetComponent<PanelFade>()->alpha, 1);
}

// Both popups are active during the change. The old one stops blocking raycasts at once, so it
// cannot take clicks meant for the new one while it fades out.
TEST_F(PanelsTest, OpeningAnotherPopupClosesTheCurrentOne) {
    panels->OpenPopup("ShopPopup");
    Settle();
    panels->OpenPopup("SettingsPopup");
    EXPECT_EQ(panels->CurrentPopup(), Get("SettingsPopup"));
    EXPECT_TRUE(Get("ShopPopup")->activeSelf()) << "still closing";
    EXPECT_FALSE(Get("ShopPopup")->GetComponent<PanelFade>()->blocksRaycasts);
    Settle();
    EXPECT_FALSE(Get("ShopPopup")->activeSelf());
    EXPECT_TRUE(Get("SettingsPopup")->activeSelf());
}

// CurrentPopup follows the request and activeSelf the transition, so the two disagree until the
// closing ends. The scale is back at 1 afterwards, so the hidden popup keeps no trace of having
// shrunk.
TEST_F(PanelsTest, CurrentPopupIsNullAsSoonAsCloseIsAsked) {
    panels->OpenPopup("ShopPopup");
    Settle();
    panels->ClosePopup();
    EXPECT_EQ(panels->CurrentPopup(), nullptr);
    EXPECT_TRUE(Get("ShopPopup")->activeSelf());
    Settle();
    EXPECT_FALSE(Get("ShopPopup")->activeSelf());
    EXPECT_EQ(Get("ShopPopup")->transform().localScale(), (Vec3{1, 1, 1}));
    panels->ClosePopup();  // nothing open: nothing happens
    EXPECT_EQ(panels->CurrentPopup(), nullptr);
}

TEST_F(PanelsTest, ReopeningWhileClosingKeepsItOpen) {
    panels->OpenPopup("ShopPopup");
    Settle();
    panels->ClosePopup();
    // Three frames are 0.05 s, so the closing is still under way. Reopening has to call it off, or
    // its end would hide the popup that is current again.
    Frames(3);
    panels->OpenPopup("ShopPopup");
    Settle();
    EXPECT_TRUE(Get("ShopPopup")->activeSelf());
    EXPECT_EQ(panels->CurrentPopup(), Get("ShopPopup"));
}

// Opening a popup closes the current one, so a bad name has to be refused before that happens. The
// kind counts as well as the name: SpeechBubble is registered, but as a side menu, and ShopPopup
// is no panel group.
TEST_F(PanelsTest, BadNamesChangeNothing) {
    panels->OpenPopup("ShopPopup");
    EXPECT_FALSE(panels->OpenPopup("NoSuchPopup"));
    EXPECT_FALSE(panels->OpenPopup("SpeechBubble")) << "a side menu is not a popup";
    EXPECT_EQ(panels->CurrentPopup(), Get("ShopPopup"));
    EXPECT_FALSE(panels->ShowPanelGroup("ShopPopup"));
    EXPECT_FALSE(panels->Register(PanelKind::Popup, nullptr));
}

TEST_F(PanelsTest, SideMenusMenusAndGroupsAreIndependentOfPopups) {
    panels->OpenPopup("ShopPopup");
    panels->OpenSideMenu("SpeechBubble");
    panels->OpenMenu("GameMenu");
    panels->ShowPanelGroup("BossBanner");
    Settle();
    EXPECT_EQ(panels->CurrentPopup(), Get("ShopPopup"));
    EXPECT_EQ(panels->CurrentSideMenu(), Get("SpeechBubble"));
    EXPECT_EQ(panels->CurrentMenu(), Get("GameMenu"));
    EXPECT_TRUE(panels->IsPanelGroupShown("BossBanner"));
    panels->CloseSideMenu();
    panels->HidePanelGroup("BossBanner");
    // Asked with no frame in between: the group stops counting as shown with the request, while
    // its element goes inactive by the end of the transition.
    EXPECT_FALSE(panels->IsPanelGroupShown("BossBanner"));
    Settle();
    EXPECT_FALSE(Get("SpeechBubble")->activeSelf());
    EXPECT_FALSE(Get("BossBanner")->activeSelf());
    EXPECT_TRUE(Get("ShopPopup")->activeSelf());
    EXPECT_TRUE(Get("GameMenu")->activeSelf());
}

// A menu shown while a popup or a panel group is up must stay under its dimmed background.
TEST_F(PanelsTest, AMenuShownLaterStaysUnderTheShowingPopupAndGroup) {
    // An active image that Panels does not know. The menu has to land between it and the showing
    // panels; from back to front that is Field, GameMenu, then ShopPopup and BossBanner.
    GameObject* plain = Element("Field");
    plain->SetActive(true);
    panels->OpenPopup("ShopPopup");
    panels->ShowPanelGroup("BossBanner");
    Settle();
    panels->OpenMenu("GameMenu");
    const auto index = [&](const char* name) { return Get(name)->GetSiblingIndex(); };
    EXPECT_GT(index("GameMenu"), plain->GetSiblingIndex());
    EXPECT_LT(index("GameMenu"), index("ShopPopup"));
    EXPECT_LT(index("GameMenu"), index("BossBanner"));
    // With nothing over it a menu goes on top, and a popup opened later goes over it.
    panels->ClosePopup();
    panels->HidePanelGroup("BossBanner");
    Settle();
    // The menu is already open, so this also shows that asking for it again brings it to the top.
    panels->OpenMenu("GameMenu");
    EXPECT_EQ(canvas->children().back().get(), Get("GameMenu"));
    panels->OpenPopup("SettingsPopup");
    EXPECT_EQ(canvas->children().back().get(), Get("SettingsPopup"));
}

TEST_F(PanelsTest, DestroyedElementReadsAsNone) {
    panels->OpenPopup("ShopPopup");
    engine.Destroy(Get("ShopPopup"));
    Frames();
    EXPECT_EQ(panels->CurrentPopup(), nullptr);
    // The name was registered, but its element is gone, so opening it fails. The failure does not
    // get in the way of the next popup.
    EXPECT_FALSE(panels->OpenPopup("ShopPopup"));
    EXPECT_TRUE(panels->OpenPopup("SettingsPopup"));
}

TEST_F(PanelsTest, OneInstancePerEngineKeptAcrossSceneLoads) {
    EXPECT_EQ(&Panels::Instance(), panels);
    engine.RegisterScene("next", [](Engine&) {});
    // The next scene builds nothing, and loading it takes the old canvas with its panels away.
    // Panels itself lives on, so a new scene has to register its own elements before it can open
    // them.
    engine.LoadSceneNow("next");
    EXPECT_EQ(&Panels::Instance(), panels);
    EXPECT_FALSE(panels->OpenPopup("ShopPopup")) << "the old scene's element is gone";
}

}  // namespace
