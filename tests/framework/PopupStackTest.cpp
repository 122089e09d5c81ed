// The framework's popup stack, its popups, and finding scene objects by name.
#include <cstdint>
#include <vector>

#include "ViewFixture.h"
#include "framework/MenusModule.h"
#include "framework/MenusModuleExtensions.h"
#include "framework/Popup.h"
#include "framework/SceneObjects.h"

namespace nf::test {
namespace {

// Remembers each model it was filled with, and whether it was visible at that moment.
class RecordingPopup : public Popup {
public:
    using Common::Populate;
    // A fill without an int32 model is recorded as -1, so tests must not use -1 as a real model.
    std::vector<std::int32_t> models;
    std::vector<bool> activeWhenFilled;
    void Populate() override {
        // Gives null rather than an exception when the model is empty or holds another type.
        const auto* value = std::any_cast<std::int32_t>(&GetModelObject());
        models.push_back(value ? *value : -1);
        activeWhenFilled.push_back(gameObject().activeInHierarchy());
    }
};

// Sets up two hidden popups and a hidden panel without a popup component, among ordinary boxes on
// one canvas. The tests open and close by name through MenusModule's static functions, then
// compare the stack's entries with the objects' active flags and the recorded models.
class PopupStackTest : public ViewTest {
protected:
    PopupStackTest() {
        Box("Hud");
        shop = AddPopup("ShopPopup");
        settings = AddPopup("SettingsPopup");
        Box("PlainPanel", nullptr, false);
        // Created after the popups, so neither of them is the last child until opening moves it
        // there.
        Box("Hud2");
    }
    RecordingPopup* AddPopup(const std::string& name) {
        return Box(name, nullptr, false)->AddComponent<RecordingPopup>();
    }
    // Reads the object's own flag, so a popup under a hidden parent can still count as shown.
    static bool Shown(const Popup* popup) { return popup->gameObject().activeSelf(); }
    // The last child of the canvas counts as the top one. back() needs a canvas with children,
    // which the constructor provides.
    bool OnTop(const Popup* popup) const { return canvas->children().back().get() == &popup->gameObject(); }

    RecordingPopup* shop = nullptr;
    RecordingPopup* settings = nullptr;
};

TEST_F(PopupStackTest, OpeningShowsThePopupOnTopFilledWhileVisible) {
    MenusModule::OpenPopup("ShopPopup", std::int32_t{7});

    EXPECT_TRUE(Shown(shop));
    EXPECT_TRUE(OnTop(shop));
    EXPECT_EQ(shop->models, (std::vector<std::int32_t>{7}));
    EXPECT_EQ(shop->activeWhenFilled, (std::vector<bool>{true}));
    EXPECT_EQ(MenusModule::TopPopup(), shop);
    EXPECT_TRUE(MenusModule::IsOpened());
    EXPECT_EQ(log.Count("Opening: ShopPopup"), 1);
}

TEST_F(PopupStackTest, OpeningAnotherPopupHidesTheFirst) {
    MenusModule::OpenPopup("ShopPopup");
    MenusModule::OpenPopup("SettingsPopup", std::int32_t{2});

    EXPECT_FALSE(Shown(shop));
    EXPECT_TRUE(Shown(settings));
    // One entry, not two: the second popup replaces the first instead of being stacked over it.
    EXPECT_EQ(MenusModule::EntryCount(), 1u);
    EXPECT_EQ(MenusModule::TopPopup(), settings);
}

TEST_F(PopupStackTest, ReopeningThePopupOnTopFillsItAgainAndKeepsOneEntry) {
    MenusModule::OpenPopup("ShopPopup", std::int32_t{1});
    MenusModule::OpenPopup("ShopPopup", std::int32_t{2});

    EXPECT_TRUE(Shown(shop));
    // Opening the popup that is already on top does not skip the fill: the new model 2 arrives as
    // a second Populate.
    EXPECT_EQ(shop->models, (std::vector<std::int32_t>{1, 2}));
    EXPECT_EQ(MenusModule::EntryCount(), 1u);
}

TEST_F(PopupStackTest, AnUnusableNameIsLoggedAndLeavesThePreviousPopupClosed) {
    struct Case {
        const char* name;
        const char* error;
    };
    // A name without an object, an object without a popup component, and a mere prefix of an
    // existing popup's name.
    const std::vector<Case> cases = {
        {"NoSuchPopup", "Can't find popup object: NoSuchPopup"},
        {"PlainPanel", "Object PlainPanel has no proper popup component"},
        {"Shop", "Can't find popup object: Shop"},  // names match whole
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Opened again in each round, so the failing call has a popup on top that it must close.
        MenusModule::OpenPopup("ShopPopup");
        // Drops the "Opening: ShopPopup" line just logged, which the check for no "Opening:" line
        // would otherwise find.
        log.lines.clear();

        MenusModule::OpenPopup(c.name);

        EXPECT_FALSE(Shown(shop));
        EXPECT_FALSE(MenusModule::IsOpened());
        EXPECT_EQ(MenusModule::TopPopup(), nullptr);
        EXPECT_TRUE(log.HasErrorContaining(c.error));
        EXPECT_TRUE(log.StartingWith("Opening:").empty());
        // The panel was found by name but must stay hidden, since it has no popup to fill. It is
        // inactive, hence the lookup that includes inactive objects.
        EXPECT_FALSE(engine.FindIncludingInactive("PlainPanel")->activeSelf());
    }
}

TEST_F(PopupStackTest, ADestroyedTopStillCountsAsOpenedUntilItIsLookedFor) {
    MenusModule::OpenPopup("ShopPopup");
    engine.Destroy(&shop->gameObject());
    Frames(1);

    // The order of these checks matters. IsOpened only looks at whether there is an entry, while
    // TopPopup finds the popup gone and drops its entry, so the same question gives false
    // afterwards.
    EXPECT_TRUE(MenusModule::IsOpened());
    EXPECT_EQ(MenusModule::TopPopup(), nullptr);
    EXPECT_FALSE(MenusModule::IsOpened());
    EXPECT_EQ(MenusModule::EntryCount(), 0u);
}

TEST_F(PopupStackTest, ClosingHidesTheTopAndEmptiesTheStack) {
    MenusModule::ClosePopup();  // nothing open: nothing happens
    EXPECT_FALSE(MenusModule::IsOpened());

    MenusModule::OpenPopup("SettingsPopup");
    settings->Close();  // what a close button on the popup calls

    EXPECT_FALSE(Shown(settings));
    EXPECT_FALSE(MenusModule::IsOpened());
}

TEST_F(PopupStackTest, ClosingAnEntryOfAnUnloadedSceneJustDropsIt) {
    MenusModule::OpenPopup("ShopPopup");
    // The popup is a child of the canvas and goes with it, but its entry stays on the stack.
    // ClosePopup must then remove the entry without trying to hide the dead object.
    engine.Destroy(canvas);
    Frames(1);

    MenusModule::ClosePopup();

    EXPECT_FALSE(MenusModule::IsOpened());
}

TEST_F(PopupStackTest, OpensAPopupUnderAHiddenParentAndNamesItByItsObject) {
    engine::GameObject* screens = Box("Screens", nullptr, false);
    auto* nested = Box("NestedPopup", screens, false)->AddComponent<RecordingPopup>();

    MenusModule::OpenPopup("NestedPopup", std::int32_t{3});

    // Opening has to find an inactive object below an inactive parent and switch on the popup's
    // own flag.
    EXPECT_TRUE(nested->gameObject().activeSelf());
    EXPECT_EQ(nested->models, (std::vector<std::int32_t>{3}));
    EXPECT_EQ(MenusModule::TopPopup()->GetName(), "NestedPopup");
}

TEST_F(PopupStackTest, ViewsReachTheStackThroughTheExtensions) {
    // A plain Common, not a popup: the extensions take the calling view as their first argument
    // and work on the same stack.
    auto* view = Box("Hud3")->AddComponent<Common>();

    MenusModuleExtensions::OpenPopup(*view, "SettingsPopup", std::int32_t{9});

    EXPECT_EQ(MenusModuleExtensions::TopPopup(*view), settings);
    EXPECT_EQ(settings->models, (std::vector<std::int32_t>{9}));
}

// ---- finding objects by name -------------------------------------------------------------

class FindObjectsTest : public FrameworkTest {};

TEST_F(FindObjectsTest, FindsEveryObjectOfTheNameActiveOrNotInHierarchyOrder) {
    engine::GameObject* first = engine.CreateObject("Marker");
    engine::GameObject* hiddenParent = engine.CreateObject("Hidden");
    engine::GameObject* underHidden = engine.CreateObject("Marker", hiddenParent);
    // Switches off the parent only: underHidden keeps its own flag but is inactive in the
    // hierarchy, unlike the last marker, which is switched off itself.
    hiddenParent->SetActive(false);
    engine::GameObject* kept = engine.CreateObject("Marker");
    // Moves the object out of the order of creation: kept is made before inactive but is listed
    // after it.
    engine.DontDestroyOnLoad(kept);
    engine::GameObject* inactive = engine.CreateObject("Marker");
    inactive->SetActive(false);
    // This name and the next differ by a suffix and by case, so neither may match "Marker".
    engine.CreateObject("Marker2");
    engine.CreateObject("marker");

    EXPECT_EQ(GameUtils::FindObjects("Marker"),
              (std::vector<engine::GameObject*>{first, underHidden, inactive, kept}));
    EXPECT_EQ(GameUtils::FindObject("Marker"), first);
    EXPECT_EQ(GameUtils::FindObject("Hidden"), hiddenParent);
    EXPECT_TRUE(GameUtils::FindObjects("Nothing").empty());
    EXPECT_EQ(GameUtils::FindObject("Nothing"), nullptr);
}

TEST_F(FindObjectsTest, TheFirstMatchIsTheFirstOfTheList) {
    engine::GameObject* outer = engine.CreateObject("Outer");
    // Sits two levels down under the first root. The search goes through a root's whole subtree
    // before the next root, so deep comes before later; a level-by-level search would find later
    // first.
    engine::GameObject* deep = engine.CreateObject("Twin", engine.CreateObject("Inner", outer));
    engine::GameObject* later = engine.CreateObject("Twin");
    // Hides deep through its ancestor, so a search of active objects alone would return later.
    outer->SetActive(false);

    EXPECT_EQ(GameUtils::FindObjects("Twin"), (std::vector<engine::GameObject*>{deep, later}));
    EXPECT_EQ(GameUtils::FindObject("Twin"), deep);
}

}  // namespace
}  // namespace nf::test
