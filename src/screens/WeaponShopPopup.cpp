/*
 * Lists the configured weapons in two titled sections and keeps the thumbnails, the detail panel
 * and the stored levels in step. Populate reuses the list when ListCurrent accepts it and
 * otherwise rebuilds it through MakeList; both paths end in Select, which rewrites the details and
 * each thumbnail. A WeaponUpgrade message changes the profile first and then goes through the same
 * Populate.
 */
#include "screens/WeaponShopPopup.h"

#include "config/ConfigModule.h"
#include "framework/Screens.h"
#include "framework/Localization.h"
#include "framework/SceneObjects.h"
#include "platform/GameObject.h"
#include "platform/ui/RichText.h"
#include "profile/AttentionPaths.h"
#include "profile/ProfileModule.h"
#include "screens/EntityThumb.h"
#include "screens/ScreenTools.h"
#include "screens/WeaponPosition.h"

namespace nf {

void WeaponShopPopup::Start() {
    Subscribe(MessageId::WeaponUpgrade, [this](const std::any& data) {
        // The pointer form of any_cast gives null for a payload of another type, so such a message
        // is ignored instead of throwing.
        if (const EntityId* id = std::any_cast<EntityId>(&data)) OnWeaponUpgrade(*id);
    });
}

// The new level is stored before anything is told about it: the UpdateAbilities subscribers, the
// attention marks and this popup's Populate then work from the raised level. A weapon at level 2
// is stored as 3 first.
void WeaponShopPopup::OnWeaponUpgrade(EntityId id) {
    ProfileData& profile = Profile::Data();
    profile.weaponLevels.Set(id, profile.GetWeaponLevel(id) + 1);
    Publish(MessageId::UpdateAbilities);
    profile.UpdateAttentions();
    Populate();
}

void WeaponShopPopup::Populate() {
    const std::vector<WeaponData>& weapons = Config::Data().weapons;
    if (ListCurrent(weapons)) {
        // The language may have changed since the titles were written.
        for (std::size_t i = 0; i < sectionTitles_.size(); ++i) sectionTitles_[i]->text = Localization::Translate(sectionKeys_[i]);
    } else {
        MakeList(weapons);
    }
    // The default is the first weapon in configuration order, which need not be the first
    // thumbnail, since the list puts InShip before Boost. With no weapons the selection stays
    // None.
    if (selected_ == EntityId::None && !weapons.empty()) selected_ = weapons.front().id;
    Select(selected_);
}

bool WeaponShopPopup::ListCurrent(const std::vector<WeaponData>& weapons) {
    // AddSectionTitle adds nothing when a template or label is absent, so a count other than 2
    // means an incomplete list, and it is made again.
    if (!list || sectionTitles_.size() != 2) return false;
    for (const engine::Ref<engine::ui::RichText>& title : sectionTitles_)
        if (!title || title->gameObject().IsDestroying()) return false;
    weaponIds_.clear();
    // Must walk the types in the order MakeList adds them, because these ids are the expected
    // thumbnail sequence.
    for (WeaponType type : {WeaponType::InShip, WeaponType::Boost})
        for (const WeaponData& weapon : weapons)
            if (weapon.type == type) weaponIds_.push_back(weapon.id);
    return screens::ThumbsShow(*list, sectionTitles_.size(), thumbs_, weaponIds_);
}

void WeaponShopPopup::MakeList(const std::vector<WeaponData>& weapons) {
    if (list) GameUtils::RemoveChildren(*list);
    thumbs_.clear();
    sectionTitles_.clear();
    sectionKeys_.clear();
    AddSectionTitle("ui.weapons");
    for (const WeaponData& weapon : weapons)
        if (weapon.type == WeaponType::InShip) AddThumb(weapon.id);
    AddSectionTitle("ui.abilities");
    for (const WeaponData& weapon : weapons)
        if (weapon.type == WeaponType::Boost) AddThumb(weapon.id);
}

void WeaponShopPopup::AddSectionTitle(const char* key) {
    if (!list || !sectionTitleTemplate) return;
    engine::GameObject* title = engine().Instantiate(sectionTitleTemplate, list.get());
    auto* label = title ? title->GetComponentInChildren<engine::ui::RichText>(true) : nullptr;
    if (!label) return;
    label->text = Localization::Translate(key);
    // Label and key are pushed together, after the early returns, so that index i in both vectors
    // means the same title when Populate translates again.
    sectionTitles_.emplace_back(label);
    sectionKeys_.push_back(key);
}

void WeaponShopPopup::AddThumb(EntityId id) {
    if (!list || !itemTemplate) return;
    engine::GameObject* item = engine().Instantiate(itemTemplate, list.get());
    auto* thumb = item ? item->GetComponent<EntityThumb>() : nullptr;
    if (!thumb) return;
    // The same callback as Select; a thumb outliving the popup calls nothing.
    thumb->Populate(EntityThumbData{attention::Path(attention::kWeapon, ToString(id)), id, Profile::Data().GetWeaponLevel(id), false,
                                    [self = engine::Ref<WeaponShopPopup>(this)](EntityId picked) {
                                        if (self) self->Select(picked);
                                    }});
    thumbs_.emplace_back(thumb);
}

void WeaponShopPopup::Select(EntityId id) {
    selected_ = id;
    // An id without a configured weapon leaves the details as they were.
    if (const WeaponData* weapon = Config::Data().GetWeaponData(id); weapon && details) details->Populate(*weapon);
    const ProfileData& profile = Profile::Data();
    for (const engine::Ref<EntityThumb>& thumb : thumbs_) {
        if (!thumb || !thumb->Model()) continue;
        // Works on a copy of the model, so the path, id and callback carry over and only level and
        // selection change. Going through all thumbnails also clears the previous selection.
        EntityThumbData data = *thumb->Model();
        data.level = profile.GetWeaponLevel(data.id);
        data.selected = data.id == id;
        thumb->Populate(std::move(data));
    }
}

void WeaponShopPopup::Close() { Screens::Close(*this); }

}  // namespace nf
