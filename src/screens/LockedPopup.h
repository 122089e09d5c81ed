#pragma once
// Says from which player level (the model) a locked feature becomes available.
#include <cstdint>

#include "framework/CommonWithModel.h"
#include "gameplay/ScreenNames.h"
#include "platform/Object.h"

namespace engine::ui {
class RichText;
}

namespace nf {

class LockedPopup : public CommonWithModel<std::int32_t> {
public:
    static constexpr const char* kName = screen::kLocked;

    engine::Ref<engine::ui::RichText> reasonText;

    using Common::Populate;
    void Populate() override;
};

}  // namespace nf
