#pragma once
// The chapter banner: "Chapter N" and the chapter's own line, for the world it is given.
#include <cstdint>

#include "framework/CommonWithModel.h"
#include "platform/Object.h"

namespace engine::ui {
class RichText;
}

namespace nf {

class TitlePopup : public CommonWithModel<std::int32_t> {
public:
    engine::Ref<engine::ui::RichText> title;
    engine::Ref<engine::ui::RichText> subtitle;

    using Common::Populate;
    void Populate() override;
};

}  // namespace nf
