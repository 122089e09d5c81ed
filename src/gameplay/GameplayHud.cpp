#include "gameplay/GameplayHud.h"

#include <utility>

#include "framework/Common.h"
#include "framework/Localization.h"
#include "platform/ui/Image.h"
#include "platform/ui/RichText.h"
#include "config/ConfigData.h"
#include "profile/ProfileHost.h"
#include "profile/ProfileModule.h"

namespace nf {

namespace {

// A text is written only when it reads differently, so an unchanged value costs no layout.
void Show(const engine::Ref<engine::ui::RichText>& label, std::string text) {
    if (label && label->text != text) label->text = std::move(text);
}

// The resource column changes with every kill's gold: it is written into a text that keeps
// its capacity, so rewriting it allocates nothing.
void ShowInPlace(const engine::Ref<engine::ui::RichText>& label, const std::string& text) {
    if (label && label->text != text) label->text.assign(text);
}

bool ShownInSummary(EntityId id) { return id == EntityId::Gold || id == EntityId::Gem || id == EntityId::SkillPoint; }

}  // namespace

void GameplayHud::Connect(Common& owner, std::int32_t world, FleetSummary fleet) {
    world_ = world;
    fleet_ = std::move(fleet);
    owner.Subscribe(MessageId::EntityUpdate, [this](const std::any& data) {
        OnEntity(Rx::OptionalValue<EntityId>(MessageId::EntityUpdate, data));
    });
    owner.SubscribeTo<std::int32_t>(MessageId::WorldChanged, [this](std::int32_t changed) {
        world_ = changed;
        ShowResources(true);
    });
    owner.SubscribeTo<FleetSummary>(MessageId::FleetChanged, [this](const FleetSummary& changed) {
        fleet_ = changed;
        ShowForce();
        ShowResources(true);
    });
    // Weapon levels change the fleet's income; the translation and number styles change texts.
    for (MessageId message : {MessageId::WeaponUpgrade, MessageId::UpdateAbilities})
        owner.Subscribe(message, [this](const std::any&) { ShowForce(); });
    for (MessageId message : {MessageId::SwitchLanguage, MessageId::GlobalUpdate, MessageId::UpdateSettings})
        owner.Subscribe(message, [this](const std::any&) { ShowAll(); });
    ShowAll();
}

void GameplayHud::OnEntity(std::optional<EntityId> id) {
    if (!id) return ShowAll();
    if (*id == EntityId::Exp) ShowLevel(false);
    else if (ShownInSummary(*id)) ShowResources(false);
}

void GameplayHud::ShowAll() {
    ShowLevel(true);
    ShowForce();
    ShowResources(true);
}

void GameplayHud::ShowLevel(bool everything) {
    const ProfileData& profile = Profile::Data();
    const double exp = profile[EntityId::Exp];
    const std::int32_t shown = profile.GetLevel(exp);
    LevelShown& last = levelShown_;
    const Formula& curve = ProfileHost::Config().levelExp;
    const bool otherLevel = shown != last.level || !curve.SameCurve(last.curve);
    if (otherLevel || everything) Show(levelText, Localization::Translate("ui.level") + " " + std::to_string(shown));
    if (otherLevel) last = {shown, profile.GetExperienceLevel(shown - 1), profile.GetExperienceLevel(shown), curve};
    if (expFilled) expFilled->fillAmount = static_cast<float>((exp - last.low) / (last.high - last.low));
}

void GameplayHud::ShowForce() {
    const ProfileData& profile = Profile::Data();
    double force = 0;
    for (std::int32_t level : fleet_.levels) force += ProfileData::ShipData{level, {}}.TimeForce(profile);
    Show(forceText, Common::FormatNumber(force) + "/s");
}

// Equal numbers read the same (0 and -0 both as "0"); a NaN is formatted each time.
bool GameplayHud::ShownNumber::Update(double number) {
    const NumberNotation now = GameUtils::GetNumberNotation();
    if (held && number == value && notation == now) return false;
    std::string shown = Common::FormatNumber(number);
    const bool changed = !held || shown != text;
    text = std::move(shown);
    held = true;
    value = number;
    notation = now;
    return changed;
}

// The gold changes every frame but its text seldom: the column is written again only when
// one of its numbers reads differently, or on `everything` (the world, the fleet, a style).
void GameplayHud::ShowResources(bool everything) {
    const ProfileData& profile = Profile::Data();
    const bool gold = gold_.Update(profile[EntityId::Gold]);
    const bool gems = gems_.Update(profile[EntityId::Gem]);
    const bool points = skillPoints_.Update(profile[EntityId::SkillPoint]);
    if (!everything && !gold && !gems && !points) return;
    std::string& text = resourceBuffer_;
    text.assign("<sprite name=World> ").append(std::to_string(world_));
    text.append("\n<sprite name=Ship> ").append(std::to_string(fleet_.levels.size()));
    text.append("/").append(std::to_string(fleet_.slots));
    text.append("\n<sprite name=Gold> ").append(gold_.text);
    text.append("\n<sprite name=Gem> ").append(gems_.text);
    text.append("\n<sprite name=SkillPoint> ").append(skillPoints_.text);
    ShowInPlace(resourceText, text);
}

}  // namespace nf
