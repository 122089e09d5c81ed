// Tabs and their group.
#include <stdexcept>
#include <string>
#include <vector>

#include "ViewFixture.h"
#include "framework/Tab.h"
#include "framework/TabGroup.h"
#include "platform/ui/Button.h"

namespace nf::test {
namespace {

const engine::Color kSelected = engine::Color::White();
const engine::Color kUnselected{0.5f, 0.5f, 0.5f, 1};

class TabsTest : public ViewTest {
protected:
    // The row stays inactive while it is built, so neither the group nor the tabs start before a
    // test activates them. That leaves room to preset the selection or add a further tab first.
    TabsTest() {
        engine::GameObject* row = engine.CreateUIObject("Tabs", canvas);
        row->SetActive(false);
        group = row->AddComponent<TabGroup>();
        group->onSelect.AddListener([this](const std::string& name) { heard.push_back(name); });
        for (const char* name : {"Weapons", "Abilities", "Team"}) tabs.push_back(AddTab(row, name));
    }
    // The tab's image has to be assigned by hand here; it is the one that Box put on the object.
    // The button is what the tapping test clicks.
    Tab* AddTab(engine::GameObject* row, const std::string& name) {
        engine::GameObject* object = Box(name, row);
        object->AddComponent<engine::ui::Button>();
        auto* tab = object->AddComponent<Tab>();
        tab->image = object->GetComponent<engine::ui::Image>();
        return tab;
    }
    // Starts the row: the tabs and the group run their first-frame steps.
    void Start() {
        group->gameObject().SetActive(true);
        Frames(1);
        // Starting the group selects the first tab and reports it, so that report is dropped and
        // tests see just their own.
        heard.clear();
    }
    // The colours come in the order the tabs were added, which the expected lists rely on.
    std::vector<engine::Color> Colors() const {
        std::vector<engine::Color> out;
        for (const Tab* tab : tabs) out.push_back(tab->image->color);
        return out;
    }

    TabGroup* group = nullptr;
    std::vector<Tab*> tabs;
    std::vector<std::string> heard;
};

// Activation alone is enough: within one frame the group has found its tabs, linked each back to
// itself and told listeners about the first selection. Start() is not used because it would clear
// that report.
TEST_F(TabsTest, TheGroupGathersItsTabsAndSelectsTheFirst) {
    group->gameObject().SetActive(true);
    Frames(1);

    EXPECT_EQ(group->tabs.size(), 3u);
    for (const Tab* tab : tabs) EXPECT_EQ(tab->group.get(), group);
    EXPECT_EQ(group->selected.get(), tabs[0]);
    EXPECT_EQ(heard, (std::vector<std::string>{"Weapons"}));
}

// A selection made before the start is kept and not reported, because nothing was newly selected.
TEST_F(TabsTest, AGroupWithASelectedTabKeepsItAtStart) {
    group->selected = tabs[2];
    group->gameObject().SetActive(true);
    Frames(1);

    EXPECT_EQ(group->selected.get(), tabs[2]);
    EXPECT_TRUE(heard.empty());
}

TEST_F(TabsTest, SelectingATabColoursItAndTellsItsName) {
    Start();
    group->Select(*tabs[1]);

    EXPECT_EQ(Colors(), (std::vector<engine::Color>{kUnselected, kSelected, kUnselected}));
    EXPECT_EQ(group->selected.get(), tabs[1]);
    EXPECT_EQ(heard, (std::vector<std::string>{"Abilities"}));
}

// Colouring, selection and report are separate results of selecting by name. An unknown name still
// greys each tab and is still reported, but the selected tab stays.
TEST_F(TabsTest, SelectingByName) {
    struct Case {
        std::string name;
        std::vector<engine::Color> colors;
        int selected;  // index into tabs
    };
    // The order matters, as the cases share one group. The last two expect index 0 because
    // "Weapons" was selected just before them.
    const std::vector<Case> cases = {
        {"Team", {kUnselected, kUnselected, kSelected}, 2},
        {"Weapons", {kSelected, kUnselected, kUnselected}, 0},
        {"Shop", {kUnselected, kUnselected, kUnselected}, 0},  // unknown: the selection stays
        {"team", {kUnselected, kUnselected, kUnselected}, 0},  // names match exactly
    };
    Start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        heard.clear();
        group->Select(c.name);
        EXPECT_EQ(Colors(), c.colors);
        EXPECT_EQ(group->selected.get(), tabs[c.selected]);
        EXPECT_EQ(heard, (std::vector<std::string>{c.name}));
    }
}

// Each tab whose name matches is coloured, and each match replaces the selection, so the last one
// wins. The twin is added before the start so that the group gathers it with the others.
TEST_F(TabsTest, OfTabsSharingANameTheLastBecomesSelected) {
    Tab* twin = AddTab(&group->gameObject(), "Team");
    tabs.push_back(twin);
    Start();

    group->Select("Team");

    EXPECT_EQ(Colors(), (std::vector<engine::Color>{kUnselected, kUnselected, kSelected, kSelected}));
    EXPECT_EQ(group->selected.get(), twin);
}

// Goes through the button, which shows that the tab passes the click on to its group, with the
// same report as a direct selection.
TEST_F(TabsTest, TappingATabSelectsItInItsGroup) {
    Start();
    tabs[2]->GetComponent<engine::ui::Button>()->Click();

    EXPECT_EQ(group->selected.get(), tabs[2]);
    EXPECT_EQ(heard, (std::vector<std::string>{"Team"}));
}

// Black is neither of the two group colours, so it marks a tab that no selection has touched yet.
// Clicking needs a group and throws without one, while Select just colours the tab's own image and
// works alone.
TEST_F(TabsTest, ATabStartsBlackAndNeedsAGroupToBeClicked) {
    engine::GameObject* loose = Box("Loose");
    auto* tab = loose->AddComponent<Tab>();
    tab->image = loose->GetComponent<engine::ui::Image>();
    Frames(1);

    EXPECT_EQ(tab->image->color, engine::Color::Black());
    try {
        tab->Click();
        // Reached only if Click returns normally; without it a missing exception would go
        // unnoticed.
        ADD_FAILURE() << "no error raised";
    } catch (const std::logic_error& error) {
        EXPECT_STREQ(error.what(), "No tab group");
    }
    tab->Select(true);
    EXPECT_EQ(tab->image->color, kSelected);
}

}  // namespace
}  // namespace nf::test
