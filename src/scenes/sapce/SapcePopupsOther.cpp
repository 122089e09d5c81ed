// The constructor, money-boost, settings, statistics and reset popups.
#include "platform/ui/Image.h"
#include "platform/ui/RichText.h"
#include "platform/ui/Slider.h"
#include "scenes/sapce/SapcePopupParts.h"
#include "scenes/sapce/SapcePopups.h"
#include "scenes/sapce/SapceParts.h"
#include "screens/CellProgress.h"
#include "screens/ConstructorPopup.h"
#include "screens/EnforceBlock.h"
#include "screens/PriceButton.h"
#include "screens/ResetPopup.h"
#include "screens/SettingsPopup.h"
#include "screens/StatisticsPopup.h"

namespace nf::sapce {
using namespace engine;

namespace {

// Builds five popups under one root, each by its own function and each with the same steps: create
// the titled panel, place the nodes, store in the view those it needs later, connect the buttons
// to the view's methods, and register the popup with its close action. The small helpers above
// each popup make the parts that repeat, such as a framed ship or a volume slider. Where two
// states of a popup exclude each other, both are built at the same place and the view holds a
// reference to each.
const Color kMuted = Color::Bytes(170, 185, 215);

// Returns the inner picture, not the frame, so the caller can swap the ship's sprite while the
// frame stays as it is. The sprite set here is only a starting one.
ui::Image* ShipThumb(Engine& e, GameObject* parent, const std::string& name, Vec2 position) {
    GameObject* frame = UiNode(e, name, parent, {0.5f, 0.5f}, position, {240, 240});
    Picture(frame, "UI\\frame_ship");
    return Picture(UiNode(e, "Ship", frame, {0.5f, 0.5f}, {0, 0}, {190, 190}), "Thumbs\\a1");
}

// No text key is passed, so the number has to be written through the returned label.
ui::RichText* LevelNumber(Engine& e, GameObject* parent, Vec2 position) {
    ui::RichText* label = Text(e, parent, "Level", position, {240, 80}, 56);
    label->bold = true;
    return label;
}

void Constructor(Engine& e, GameObject* root) {
    auto [popup, view, panel, title] =
        TitledPopup<ConstructorPopup>(e, root, ConstructorPopup::kName, {920, 1000}, "ui.constructor");
    Text(e, panel, "Description", {0, 290}, {800, 110}, 38, "ui.constructorDesc");
    // The present and the next ship, each a block centred on its own slot.
    GameObject* current = UiNode(e, "Current", panel, {0.5f, 0.5f}, {-250, 0}, {260, 400});
    view->shipFrom = ShipThumb(e, current, "ShipFrom", {0, 80});
    view->levelFrom = LevelNumber(e, current, {0, -90});
    // The block is stored as well as its ship and level, so it can be moved or switched as a whole
    // without touching its parts.
    view->current = current;
    GameObject* next = UiNode(e, "Next", panel, {0.5f, 0.5f}, {250, 0}, {260, 400});
    // The arrow belongs to the next block, so it disappears together with it. The block is centred
    // at 250 and the arrow at -250 inside it, which puts the arrow at the middle of the panel,
    // level with both ships at 80.
    Picture(UiNode(e, "Arrow", next, {0.5f, 0.5f}, {-250, 80}, {150, 150}), "UI\\arrow_next");
    view->shipTo = ShipThumb(e, next, "ShipTo", {0, 80});
    view->levelTo = LevelNumber(e, next, {0, -90});
    view->next = next;
    PriceButton* upgrade = PriceButtonNode(e, panel, ConstructorPopup::kUpgradeButton, {0, -290}, {600, 140});
    // Paid hangs on the price button's onOk and not on a plain click, so the button itself decides
    // when the upgrade goes through.
    upgrade->onOk.AddListener(Call(view, &ConstructorPopup::Paid));
    view->upgradeButton = upgrade;
    // Takes the same place as the upgrade button at -290. The two are alternatives: shown together
    // they would overlap.
    view->maximumReached = &Text(e, panel, "MaximumReached", {0, -290}, {800, 120}, 48, "ui.maximumReached")->gameObject();
    RegisterClosable(popup, panel, Call(view, &ConstructorPopup::Close));
}

// The red look of a step that cannot be undone.
ui::Button* Irreversible(ui::Button* button) {
    // Only the sprite of the button's own image changes; label, size and click action stay. The
    // image is used without a null check, so the button passed in must have one on its node.
    // Returning the button lets the call wrap TextButton directly.
    button->gameObject().GetComponent<ui::Image>()->sprite = Art("UI\\button_red");
    return button;
}

// Cells get a fixed size and no position of their own, since the row they are put in arranges
// them. Five cells with gaps of 14 take 5 * 80 + 4 * 14 = 456 of the 520 in the boost popup's row.
Template CellTemplate() {
    return [](Engine& e, GameObject* parent) {
        GameObject* cell = UiNode(e, "Cell", parent, {0.5f, 0.5f}, {0, 0}, {80, 56});
        Picture(cell, "UI\\cell")->preserveAspect = false;
        return cell;
    };
}

void Boost(Engine& e, GameObject* root) {
    auto [popup, view, panel, title] =
        TitledPopup<EnforceBlock>(e, root, EnforceBlock::kName, {920, 1120}, "ui.moneyBoost");
    Picture(UiNode(e, "Icon", panel, {0.5f, 0.5f}, {0, 300}, {190, 190}), "UI\\icon_boost");
    Text(e, panel, "Description", {0, 140}, {800, 120}, 38, "ui.moneyBoostDesc");
    GameObject* cells = FlowRow(e, panel, "Cells", {-60, 20}, {520, 70}, 14);
    auto* progress = cells->AddComponent<CellProgress>();
    // No cell is created here: CellProgress gets the recipe and the row it sits on is the parent
    // for the cells.
    progress->itemTemplate = CellTemplate();
    view->cellProgress = progress;
    view->total = Text(e, panel, "Total", {300, 20}, {180, 80}, 52);
    view->total->bold = true;
    view->total->color = Color::Bytes(255, 220, 90);
    view->statusText = Text(e, panel, "Status", {0, -90}, {600, 80}, 52);
    view->statusText->bold = true;
    GameObject* buttons = FlowRow(e, panel, "Buttons", {0, -290}, {860, 140}, 40);
    // The zero positions of this button and the next are placeholders, because the flow row
    // arranges its children. Two buttons of 380 and a gap of 40 need 800 of the 860.
    PriceButton* gems = PriceButtonNode(e, buttons, EnforceBlock::kGemsButton, {0, 0}, {380, 130});
    gems->onOk.AddListener(Call(view, &EnforceBlock::Paid));
    view->priceButton = gems;
    view->adsButton = &TextButton(e, buttons, EnforceBlock::kAdsButton, {0, 0}, {380, 130}, false, "ui.watchvideo",
                                  Call(view, &EnforceBlock::ShowAds))->gameObject();
    // The whole row is stored next to its buttons, because the maximum text below is centred at
    // the same -290 and the two must not show together.
    view->buttons = buttons;
    view->maximumReached = &Text(e, panel, "MaximumReached", {0, -290}, {800, 120}, 48, "ui.maximumReached")->gameObject();
    RegisterClosable(popup, panel, Call(view, &EnforceBlock::Close));
}

// A volume slider the player drags: an icon, the track, its fill and a round handle.
ui::Slider* VolumeSlider(Engine& e, GameObject* panel, const std::string& name, float y, const std::string& icon) {
    Picture(UiNode(e, name + "Icon", panel, {0.5f, 0.5f}, {-340, y}, {110, 110}), icon);
    GameObject* track = UiNode(e, name, panel, {0.5f, 0.5f}, {60, y}, {560, 44});
    Picture(track, "UI\\bar_bg")->preserveAspect = false;
    // Anchored from corner to corner with no size of its own, the fill covers exactly its part of
    // the track. A fixed size here would be added on top of what the anchors give.
    GameObject* fill = UiNode(e, "Fill", track, {0, 0}, {0, 0}, {0, 0});
    fill->transform().SetAnchorMax({1, 1});
    Picture(fill, "UI\\bar_fill")->preserveAspect = false;
    // Anchored to the left edge at mid height. At 84 against a track of 44 it stands out by 20
    // above and below, which gives the finger more to grab.
    GameObject* handle = UiNode(e, "Handle", track, {0, 0.5f}, {0, 0}, {84, 84});
    Picture(handle, "UI\\cell");
    // The slider component sits on the track, the node that carries the given name, so looking the
    // name up finds the slider as well.
    auto* slider = track->AddComponent<ui::Slider>();
    slider->fillRect = fill;
    slider->handleRect = handle;
    return slider;
}

// Fills the view first and starts it last. Sliders, labels and message texts are all stored before
// Initialize runs, and a new control that Initialize relies on has to be added above that call.
void Settings(Engine& e, GameObject* root) {
    auto [popup, view, panel, title] =
        TitledPopup<SettingsPopup>(e, root, SettingsPopup::kName, {920, 1560}, "ui.settings");
    view->soundVolume = VolumeSlider(e, panel, SettingsPopup::kSoundSlider, 520, "UI\\icon_sound");
    view->musicVolume = VolumeSlider(e, panel, SettingsPopup::kMusicSlider, 390, "UI\\icon_music");
    // The listener holds a Ref and tests it, so an event that arrives after the view is gone does
    // nothing. The new value is ignored: UpdateSound takes no argument, which is why soundVolume
    // is stored before the listener is added.
    view->soundVolume->onValueChanged.AddListener([target = Ref<SettingsPopup>(view)](float) {
        if (target) target->UpdateSound();
    });
    view->musicVolume->onValueChanged.AddListener([target = Ref<SettingsPopup>(view)](float) {
        if (target) target->UpdateMusic();
    });
    const Ref<SettingsPopup> target(view);
    // Makes one click action per language: the outer call fixes the code, the returned lambda runs
    // on the press. It keeps the bare pointer and no copy of the text, so pass string literals or
    // something else that outlives the popup.
    const auto language = [target](const char* code) {
        return [target, code] {
            if (target) target->SetLanguage(code);
        };
    };
    const Vec2 half{380, 110};
    // TextButton writes the created label through the pointer passed as its last argument. These
    // stay null until then, so they go to the view only after the calls.
    ui::RichText* english = nullptr;
    ui::RichText* russian = nullptr;
    TextButton(e, panel, SettingsPopup::kEnglishButton, {-210, 250}, half, false, "ui.lang.en", language("en-US"), &english);
    TextButton(e, panel, SettingsPopup::kRussianButton, {210, 250}, half, false, "ui.lang.ru", language("ru-RU"), &russian);
    view->englishLabel = english;
    view->russianLabel = russian;
    ui::RichText* notation = nullptr;
    TextButton(e, panel, SettingsPopup::kNotationButton, {0, 120}, {800, 110}, false, "",
               Call(view, &SettingsPopup::NextNotation), &notation);
    view->notationLabel = notation;
    TextButton(e, panel, SettingsPopup::kExportButton, {-210, -10}, half, true, "ui.export",
               Call(view, &SettingsPopup::Export));
    TextButton(e, panel, SettingsPopup::kImportButton, {210, -10}, half, true, "ui.import",
               Call(view, &SettingsPopup::Import));
    TextButton(e, panel, SettingsPopup::kStatisticsButton, {-210, -140}, half, false, "ui.statistics",
               Call(view, &SettingsPopup::OpenStatistics));
    TextButton(e, panel, SettingsPopup::kCommunityButton, {210, -140}, half, false, "ui.community",
               Call(view, &SettingsPopup::GoDiscord));
    // Irreversible passes the same button through, so the node stored here is that of the button
    // just created, now with the red sprite.
    view->resetButton = &Irreversible(TextButton(e, panel, SettingsPopup::kResetButton, {0, -270}, {600, 110}, false,
                                                 "ui.resetGame", Call(view, &SettingsPopup::Reset)))->gameObject();
    view->messageText = Text(e, panel, "Message", {0, -430}, {820, 170}, 34);
    view->versionText = Text(e, panel, "Version", {0, -580}, {700, 60}, 34);
    view->versionText->color = kMuted;
    RegisterClosable(popup, panel, Call(view, &SettingsPopup::Close));
    // Must stay the last step, after every member above is set; run earlier, it would find sliders
    // or labels that are still null.
    view->Initialize();
}

void Statistics(Engine& e, GameObject* root) {
    const auto& rows = StatisticsPopup::Rows();
    const float rowHeight = 110;
    // The panel grows with the number of rows: five rows give 360 + 5 * 110 = 910. The fixed 360
    // is room for the title above and the margin below.
    const float height = 360 + rowHeight * static_cast<float>(rows.size());
    auto [popup, view, panel, title] =
        TitledPopup<StatisticsPopup>(e, root, StatisticsPopup::kName, {920, height}, "ui.statisticsTitle");
    // Positions count from the panel's centre, so the first row lies 230 below the top edge
    // whatever the height. With five rows it starts at 455 - 230 = 225 and the last lands at -215,
    // which is 240 above the bottom edge.
    float y = height / 2 - 230;
    for (const auto& row : rows) {
        // The row's key serves twice: as the text key of the caption and as part of the node
        // names, so two rows with the same key would get the same names.
        LeftText(e, panel, std::string("Name.") + row.key, {-170, y}, {460, 90}, 42, row.key);
        ui::RichText* value = Text(e, panel, std::string("Value.") + row.key, {250, y}, {340, 90}, 46);
        value->bold = true;
        value->color = Color::Bytes(255, 220, 90);
        // Values are added in the order of Rows(), so the value at an index belongs to the row at
        // that index. Keep one entry per row, or later values would end up beside the wrong
        // caption.
        view->values.emplace_back(value);
        y -= rowHeight;
    }
    RegisterClosable(popup, panel, Call(view, &StatisticsPopup::Close));
}

void Reset(Engine& e, GameObject* root) {
    auto [popup, view, panel, title] = TitledPopup<ResetPopup>(e, root, ResetPopup::kName, {900, 820}, "ui.resetTitle");
    Picture(UiNode(e, "Warning", panel, {0.5f, 0.5f}, {0, 170}, {130, 130}), "UI\\mark");
    Text(e, panel, "Description", {0, -10}, {780, 200}, 40, "ui.resetDesc");
    TextButton(e, panel, ResetPopup::kCancelButton, {-210, -250}, {380, 130}, false, "ui.cancel",
               Call(view, &ResetPopup::Close));
    // Only this button runs ResetPopup::Reset. Cancel and the close action registered below both
    // go to Close.
    Irreversible(TextButton(e, panel, ResetPopup::kConfirmButton, {210, -250}, {380, 130}, false, "ui.reset",
                            Call(view, &ResetPopup::Reset)));
    RegisterClosable(popup, panel, Call(view, &ResetPopup::Close));
}

}  // namespace

// The builders are local to this file, so a new popup here appears only once it is called from
// this list. They share nothing but the root.
void BuildOtherPopups(Engine& e, GameObject* root) {
    Constructor(e, root);
    Boost(e, root);
    Settings(e, root);
    Statistics(e, root);
    Reset(e, root);
}

}  // namespace nf::sapce
