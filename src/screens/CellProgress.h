#pragma once
// A row of cells showing a small whole-number progress: `current` of `max` filled.
#include <cstdint>

#include "framework/CommonWithModel.h"
#include "platform/Engine.h"
#include "platform/Math.h"

namespace nf {

struct CellProgressModel {
    std::int32_t max = 0;
    std::int32_t current = 0;
    engine::Color active = engine::Color::White();
    engine::Color unactive{0, 0, 0, 0.5f};
};

class CellProgress : public CommonWithModel<CellProgressModel> {
public:
    engine::Template itemTemplate;  // one cell; its image (if any) takes the cell's colour

    using Common::Populate;
    void Populate() override;
};

}  // namespace nf
