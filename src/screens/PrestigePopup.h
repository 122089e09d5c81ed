#pragma once
// "PrestigePopup": confirms a prestige for the skill points it brings, or says from which
// world it becomes available.
#include "framework/Common.h"
#include "gameplay/ScreenNames.h"
#include "platform/Object.h"

namespace engine::ui {
class RichText;
}

namespace nf {

class Price;

class PrestigePopup : public Common {
public:
    static constexpr const char* kName = screen::kPrestige;

    engine::Ref<Price> price;  // the skill points to be gained
    engine::Ref<engine::GameObject> button;
    engine::Ref<engine::GameObject> notAvailable;
    engine::Ref<engine::ui::RichText> notAvailableText;

    using Common::Populate;
    void Populate() override;
    void Yes();
    void Close();
};

}  // namespace nf
