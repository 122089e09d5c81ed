#include "platform/Object.h"

namespace engine {

Object::Object() {
    if (free_.empty()) {
        slot_ = static_cast<std::uint32_t>(generations_.size());
        generations_.push_back(1);
        // Every slot can come back: room for all of them now, so destroying never allocates.
        if (free_.capacity() < generations_.capacity()) free_.reserve(generations_.capacity());
    } else {
        slot_ = free_.back();
        free_.pop_back();
    }
    generation_ = generations_[slot_];
}

Object::~Object() {
    ++generations_[slot_];
    free_.push_back(slot_);
}

}  // namespace engine
