#pragma once
// A price or a reward as a row of resource icons with amounts: one PriceResource entry per
// resource, arranged by the flow layout group on this object.
#include "framework/CommonWithModel.h"
#include "platform/Engine.h"
#include "values/GameUtils.h"

namespace nf {

class Price : public CommonWithModel<Resources> {
public:
    engine::Template priceResourceTemplate;  // holds a PriceResource

    using Common::Populate;
    void Populate() override;
};

}  // namespace nf
