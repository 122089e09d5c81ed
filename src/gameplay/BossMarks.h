#pragma once
// The row of the current planet's bosses: a done mark for each beaten one, then a boss mark
// for each still to come.
#include "framework/Common.h"
#include "platform/Engine.h"

namespace nf {

class BossMarks : public Common {
public:
    engine::Template bossMark;
    engine::Template doneMark;

    void Start() override;
    using Common::Populate;
    void Populate() override;
    // The marks of the segment that holds `world`.
    void ShowWorld(std::int32_t world);
};

}  // namespace nf
