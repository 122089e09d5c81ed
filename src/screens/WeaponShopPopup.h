#pragma once
// "WeaponShopPopup": every weapon of the configuration as a thumbnail, ship weapons and then
// abilities, with the details of the selected one. The selection is kept between openings.
// A bought level is raised here, on the WeaponUpgrade message, so this object must exist
// (hidden or not) whenever that message is published.
#include <vector>

#include "config/ConfigTypes.h"
#include "framework/CommonWithModel.h"
#include "gameplay/ScreenNames.h"
#include "platform/Engine.h"
#include "platform/Object.h"
#include "values/EntityId.h"

namespace engine::ui {
class RichText;
}

namespace nf {

class EntityThumb;
class WeaponPosition;

class WeaponShopPopup : public Common {
public:
    static constexpr const char* kName = screen::kWeaponShop;
    static constexpr const char* kUpgradeButton = "Upgrade";  // in the details: unlocks or upgrades
    static constexpr const char* kList = "List";              // section titles and thumbnails ("Thumb.LightGun")
    static constexpr const char* kDetails = "Details";

    engine::Template itemTemplate;          // holds an EntityThumb
    engine::Template sectionTitleTemplate;  // holds a text label
    engine::Ref<WeaponPosition> details;
    engine::Ref<engine::GameObject> list;

    EntityId Selected() const { return selected_; }
    const std::vector<engine::Ref<EntityThumb>>& Thumbs() const { return thumbs_; }

    void Start() override;
    using Common::Populate;
    void Populate() override;
    void Select(EntityId id);
    void Close();

private:
    // The list (two section titles, a thumbnail per weapon) is made once for the configuration's
    // weapons and then repopulated in place.
    bool ListCurrent(const std::vector<WeaponData>& weapons);
    void MakeList(const std::vector<WeaponData>& weapons);
    void AddSectionTitle(const char* key);
    void AddThumb(EntityId id);
    void OnWeaponUpgrade(EntityId id);

    EntityId selected_ = EntityId::None;
    std::vector<engine::Ref<EntityThumb>> thumbs_;
    std::vector<engine::Ref<engine::ui::RichText>> sectionTitles_;  // with their keys
    std::vector<const char*> sectionKeys_;
    std::vector<EntityId> weaponIds_;  // scratch for ListCurrent
};

}  // namespace nf
