#pragma once
// "FreeChestPopup": the periodic free chest, for free the first time and whenever no rewarded
// advertisement is ready, otherwise for watching one. Every way out removes the flying chest
// from the game screen and closes the popup.
#include "framework/Common.h"
#include "gameplay/ScreenNames.h"
#include "platform/Object.h"

namespace nf {

class FreeChestPopup : public Common {
public:
    static constexpr const char* kName = screen::kFreeChest;

    engine::Ref<engine::GameObject> free;    // the free button block
    engine::Ref<engine::GameObject> forads;  // the advertisement button block

    using Common::Populate;
    void Populate() override;
    void ClickAd();
    void GetInstant();
    void CancelChest();

private:
    void Leave();
};

}  // namespace nf
