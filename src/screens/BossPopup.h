#pragma once
// "BossPopup": calls the boss back at once, for gems or for a rewarded advertisement.
#include "framework/Common.h"
#include "gameplay/ScreenNames.h"
#include "platform/Object.h"
#include "values/GameUtils.h"

namespace engine::ui {
class RichText;
}

namespace nf {

class BossPopup : public Common {
public:
    static constexpr const char* kName = screen::kBoss;

    engine::Ref<engine::ui::RichText> gemPrice;
    engine::Ref<engine::GameObject> adButton;
    engine::Ref<engine::GameObject> or_;  // the word between the two offers
    Resources price;                      // the current gem price

    using Common::Populate;
    void Populate() override;
    void ForGems();
    void ForAds();
    void Close();
};

}  // namespace nf
