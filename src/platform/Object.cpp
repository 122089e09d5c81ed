#include "platform/Object.h"

namespace engine {
namespace {

// Generations start at 1 so a default Ref (generation 0) never matches a live slot.
struct SlotTable {
    std::vector<std::uint32_t> generations;
    std::vector<std::uint32_t> free;
};

SlotTable& Table() {
    static SlotTable table;
    return table;
}

}  // namespace

Object::Object() {
    auto& t = Table();
    if (t.free.empty()) {
        slot_ = static_cast<std::uint32_t>(t.generations.size());
        t.generations.push_back(1);
    } else {
        slot_ = t.free.back();
        t.free.pop_back();
    }
    generation_ = t.generations[slot_];
}

Object::~Object() {
    auto& t = Table();
    ++t.generations[slot_];
    t.free.push_back(slot_);
}

bool Object::IsAlive(std::uint32_t slot, std::uint32_t generation) {
    const auto& g = Table().generations;
    return slot < g.size() && g[slot] == generation && generation != 0;
}

}  // namespace engine
