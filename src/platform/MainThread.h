#pragma once
// Worker threads hand their results to the main thread here; the engine runs the posted
// tasks at the start of each frame, in posting order.
#include <cstddef>
#include <new>
#include <type_traits>
#include <utility>

namespace engine {

// A posted task: any callable, moved in. Captures of up to kInlineBytes (a shared handle, a
// member pointer and a few values) are kept in the task itself, so posting them allocates
// nothing; larger ones go to the heap.
class MainThreadTask {
public:
    static constexpr std::size_t kInlineBytes = 48;

    MainThreadTask() = default;
    template <class F, class = std::enable_if_t<!std::is_same_v<std::decay_t<F>, MainThreadTask>>>
    MainThreadTask(F&& f) {  // NOLINT: converts from any callable, as std::function does
        using Fn = std::decay_t<F>;
        if constexpr (sizeof(Fn) <= kInlineBytes && alignof(Fn) <= alignof(std::max_align_t) &&
                      std::is_nothrow_move_constructible_v<Fn>) {
            ::new (static_cast<void*>(storage_)) Fn(std::forward<F>(f));
            ops_ = &kInlineOps<Fn>;
        } else {
            ::new (static_cast<void*>(storage_)) Fn*(new Fn(std::forward<F>(f)));
            ops_ = &kHeapOps<Fn>;
        }
    }
    MainThreadTask(MainThreadTask&& other) noexcept { TakeFrom(other); }
    MainThreadTask& operator=(MainThreadTask&& other) noexcept {
        if (this != &other) {
            Reset();
            TakeFrom(other);
        }
        return *this;
    }
    MainThreadTask(const MainThreadTask&) = delete;
    MainThreadTask& operator=(const MainThreadTask&) = delete;
    ~MainThreadTask() { Reset(); }

    explicit operator bool() const { return ops_ != nullptr; }
    void operator()() { ops_->call(storage_); }

private:
    struct Ops {
        void (*call)(void*);
        void (*move)(void* from, void* to) noexcept;  // leaves `from` destroyed
        void (*destroy)(void*) noexcept;
    };
    template <class Fn>
    static constexpr Ops kInlineOps{
        [](void* p) { (*static_cast<Fn*>(p))(); },
        [](void* from, void* to) noexcept {
            ::new (to) Fn(std::move(*static_cast<Fn*>(from)));
            static_cast<Fn*>(from)->~Fn();
        },
        [](void* p) noexcept { static_cast<Fn*>(p)->~Fn(); }};
    template <class Fn>
    static constexpr Ops kHeapOps{
        [](void* p) { (**static_cast<Fn**>(p))(); },
        [](void* from, void* to) noexcept { ::new (to) Fn*(*static_cast<Fn**>(from)); },
        [](void* p) noexcept { delete *static_cast<Fn**>(p); }};

    void TakeFrom(MainThreadTask& other) noexcept {
        if (!other.ops_) return;
        other.ops_->move(other.storage_, storage_);
        ops_ = std::exchange(other.ops_, nullptr);
    }
    void Reset() noexcept {
        if (ops_) std::exchange(ops_, nullptr)->destroy(storage_);
    }

    alignas(std::max_align_t) unsigned char storage_[kInlineBytes];
    const Ops* ops_ = nullptr;
};

// Safe to call from any thread.
void PostToMainThread(MainThreadTask task);
// Runs every task posted so far (tasks posted meanwhile wait for the next call).
// Main thread only. Returns how many ran.
int RunMainThreadTasks();

}  // namespace engine
