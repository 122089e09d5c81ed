#pragma once
// "WeaponShopPopup": every weapon of the configuration as a thumbnail, ship weapons and then
// abilities, with the details of the selected one. The selection is kept between openings.
// A bought level is raised here, on the WeaponUpgrade message, so this object must exist
// (hidden or not) whenever that message is published.
#include <vector>

#include "framework/CommonWithModel.h"
#include "gameplay/ScreenNames.h"
#include "platform/Engine.h"
#include "platform/Object.h"
#include "values/EntityId.h"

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
    void AddSectionTitle(const std::string& key);
    void AddThumb(EntityId id);
    void OnWeaponUpgrade(EntityId id);

    EntityId selected_ = EntityId::None;
    std::vector<engine::Ref<EntityThumb>> thumbs_;
};

}  // namespace nf
