#pragma once
// A marker shown while the profile flags its attention path (a new upgrade, a quest to claim).
#include <string>

#include "framework/Common.h"
#include "platform/Object.h"

namespace nf {

class AttentionMark : public Common {
public:
    engine::Ref<engine::GameObject> mark;
    std::string path;  // set before the first frame

    void Start() override;
    using Common::Populate;
    void Populate() override;
};

}  // namespace nf
