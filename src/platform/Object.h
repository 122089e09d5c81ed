#pragma once
// Every engine object (scene object or component) owns a slot in one generation table.
// A Ref<T> remembers the slot and its generation, so it reads as null once the object is
// destroyed, however long the reference lives: one cheap check, no dangling pointers.
#include <cassert>
#include <cstdint>
#include <type_traits>
#include <vector>

namespace engine {

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    std::uint32_t SlotIndex() const { return slot_; }
    std::uint32_t SlotGeneration() const { return generation_; }
    // True while the slot still belongs to this object (false for a stale index/generation).
    // Inline: every Ref read asks it.
    static bool IsAlive(std::uint32_t slot, std::uint32_t generation) {
        return slot < generations_.size() && generations_[slot] == generation && generation != 0;
    }

private:
    // Generations start at 1 so a default Ref (generation 0) never matches a live slot.
    static inline std::vector<std::uint32_t> generations_;
    static inline std::vector<std::uint32_t> free_;
    std::uint32_t slot_;
    std::uint32_t generation_;
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}  // NOLINT: reads like a pointer
    Ref(T* object)          // NOLINT: reads like a pointer
        : ptr_(object),
          slot_(object ? object->SlotIndex() : 0),
          generation_(object ? object->SlotGeneration() : 0) {}
    // Only where the pointers convert implicitly (to a base, adding const): a cast to a derived
    // type must be spelt out by the caller, where it can be checked.
    template <class U>
        requires std::is_convertible_v<U*, T*>
    Ref(const Ref<U>& other) : Ref(other.get()) {}  // NOLINT: upcast

    T* get() const { return ptr_ && Object::IsAlive(slot_, generation_) ? ptr_ : nullptr; }
    // Reading through a dead or empty reference is a fault at the line that does it.
    T* operator->() const { return Checked(); }
    T& operator*() const { return *Checked(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }
    void reset() { ptr_ = nullptr; }

private:
    T* Checked() const {
        T* object = get();
        assert(object && "read through a dead or empty Ref");
        return object;
    }

    T* ptr_ = nullptr;
    std::uint32_t slot_ = 0;
    std::uint32_t generation_ = 0;
};

}  // namespace engine
