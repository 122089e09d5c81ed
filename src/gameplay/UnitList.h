#pragma once
// The live units of one kind (ships, enemies, labels) in the order they joined, held by checked
// handles: a unit destroyed by any path drops out by itself, nobody has to tell the list.
#include <algorithm>
#include <cstddef>
#include <vector>

#include "platform/Object.h"

namespace nf {

template <class T>
class UnitList {
public:
    void Add(T* unit) {
        units_.emplace_back(unit);
        live_.reserve(units_.capacity());  // grown here, not when the view is next rebuilt
        changed_ = true;
    }
    // True when `unit` was on the list.
    bool Remove(const T* unit) {
        const bool removed = std::erase_if(units_, [unit](const engine::Ref<T>& ref) { return ref.get() == unit; }) > 0;
        changed_ = changed_ || removed;
        return removed;
    }
    void Clear() {
        units_.clear();
        changed_ = true;
    }

    // The units still alive, in order. The view is rebuilt only after a change, so a loop over
    // it may call Live() again; it stays valid until the list changes or a unit is deleted.
    const std::vector<T*>& Live() const {
        if (changed_ || std::any_of(units_.begin(), units_.end(), [](const engine::Ref<T>& ref) { return !ref; })) {
            std::erase_if(units_, [](const engine::Ref<T>& ref) { return !ref; });
            live_.clear();
            for (const engine::Ref<T>& ref : units_) live_.push_back(ref.get());
            changed_ = false;
        }
        return live_;
    }
    std::size_t Count() const { return Live().size(); }
    bool Empty() const { return Live().empty(); }

private:
    mutable std::vector<engine::Ref<T>> units_;
    mutable std::vector<T*> live_;
    mutable bool changed_ = false;
};

}  // namespace nf
