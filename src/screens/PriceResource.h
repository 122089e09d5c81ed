#pragma once
// One entry of a Price row: the resource's icon and its amount (a duration for Time).
#include <utility>

#include "framework/CommonWithModel.h"
#include "platform/Object.h"
#include "values/EntityId.h"

namespace engine::ui {
class Image;
class RichText;
}  // namespace engine::ui

namespace nf {

using PriceEntry = std::pair<EntityId, double>;

class PriceResource : public CommonWithModel<PriceEntry> {
public:
    engine::Ref<engine::ui::RichText> text;
    engine::Ref<engine::ui::Image> icon;

    using Common::Populate;
    void Populate() override;
};

}  // namespace nf
