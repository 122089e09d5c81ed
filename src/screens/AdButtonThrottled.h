#pragma once
// A button that grants something for a watched rewarded advertisement, then waits
// ConfigData::adUpgradeLatency before it can be used again. The model is the throttle key: its
// slot in the profile's lastTimeAdUpgrade, shared by every button with that key.
#include <string>

#include "framework/CommonWithModel.h"
#include "platform/Math.h"
#include "platform/Object.h"
#include "platform/ui/UiEvent.h"

namespace engine::ui {
class Image;
class RichText;
}  // namespace engine::ui

namespace nf {

class AdButtonThrottled : public CommonWithModel<std::string> {
public:
    static constexpr engine::Color kNoAdFrame{1, 1, 1, 0.5f};

    engine::Ref<engine::ui::RichText> text;
    engine::Ref<engine::ui::Image> frame;
    engine::ui::UiEvent<> ok;  // the advertisement was watched to the end

    void Click();
    void FixedUpdate() override;

private:
    std::string Key() const;
    // Seconds still to wait; 0 or less when ready.
    double Remaining() const;
};

}  // namespace nf
