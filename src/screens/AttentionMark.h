#pragma once
// A marker shown while the profile flags its attention path (a new upgrade, a quest to claim).
#include <cstdint>
#include <string>

#include "framework/Common.h"
#include "platform/Object.h"

namespace nf {

class AttentionMark final : public Common {
public:
    engine::Ref<engine::GameObject> mark;
    std::string path;  // set before the first frame

    void Start() override;
    using Common::Populate;
    void Populate() override;

private:
    // What the last lookup found, for the marks of that stamp and that path: the marks are
    // announced after every resource write and almost never change.
    std::uint64_t seenStamp_ = 0;
    std::string seenPath_;
    bool shown_ = false;
};

}  // namespace nf
