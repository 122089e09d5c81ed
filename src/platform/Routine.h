#pragma once
// Stepped routines: C++20 coroutines owned by a component and advanced by the engine's frame.
//
//   engine::Routine Blink(SpriteRenderer* s) {
//       for (;;) { s->SetVisible(!s->Visible()); co_await engine::WaitForSeconds{0.5}; }
//   }
//   component->StartRoutine(Blink(sprite));
//
// A routine's first step runs inside StartRoutine. It stops, without running further, when
// its owner is destroyed or deactivated. Awaiting another Routine runs it as a nested step;
// an exception escaping the nested routine comes out of that co_await.
#if __has_include(<coroutine>)
#include <coroutine>
namespace engine::coro {
using std::coroutine_handle;
using std::suspend_always;
}  // namespace engine::coro
#else  // toolchains that only ship the experimental header (the browser build)
#include <experimental/coroutine>
namespace engine::coro {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
}  // namespace engine::coro
#endif
#include <cstddef>
#include <exception>
#include <functional>
#include <utility>

namespace engine {

enum class WaitKind { None, Seconds, NextFrame, FixedStep, EndOfFrame, Until, Nested };

struct RoutinePromise;
using RoutineHandle = coro::coroutine_handle<RoutinePromise>;

struct RoutineWait {
    WaitKind kind = WaitKind::None;
    double wakeTime = 0;              // Seconds: game time to resume at
    std::function<bool()> condition;  // Until
    RoutineHandle child;              // Nested: owned by the scheduler once awaited
};

struct WaitForSeconds { double seconds; };
struct NextFrame {};
struct WaitForFixedUpdate {};
struct WaitForEndOfFrame {};
struct WaitUntil { std::function<bool()> condition; };

class Routine;

// Game time as the scheduler sees it; set by the engine each frame.
double RoutineClockNow();

// Every routine frame is destroyed through this out-of-line call. Where the compiler sees a
// frame created and destroyed in one function it may place it on the caller's stack, and
// clang 14 gets that wrong at -O2 for frames that outlive the caller's turn (a routine the
// engine resumes later); a destroy it cannot see keeps every frame on the heap.
[[gnu::noinline]] void DestroyRoutineFrame(RoutineHandle handle) noexcept;

// Routine frames come from blocks kept by size once a frame of that size ended, so routines
// started again and again (a delay, an advertisement's reload) allocate nothing once warm.
void* AllocateRoutineFrame(std::size_t size);
void FreeRoutineFrame(void* frame, std::size_t size) noexcept;

template <WaitKind K>
struct RoutineAwaiter {
    RoutineWait wait;
    RoutinePromise* owner = nullptr;
    bool await_ready() const noexcept { return false; }
    void await_suspend(RoutineHandle h) noexcept;
    void await_resume() const;  // rethrows the error of a failed nested routine
};

struct RoutinePromise {
    RoutineWait wait;
    std::exception_ptr error;        // this routine failed
    std::exception_ptr nestedError;  // the routine it awaited failed; rethrown at the co_await

    static void* operator new(std::size_t size) { return AllocateRoutineFrame(size); }
    static void operator delete(void* frame, std::size_t size) noexcept { FreeRoutineFrame(frame, size); }

    Routine get_return_object();
    coro::suspend_always initial_suspend() noexcept { return {}; }
    coro::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept { error = std::current_exception(); }

    RoutineAwaiter<WaitKind::Seconds> await_transform(WaitForSeconds w) {
        return {{WaitKind::Seconds, RoutineClockNow() + w.seconds, {}, {}}, nullptr};
    }
    RoutineAwaiter<WaitKind::NextFrame> await_transform(NextFrame) { return {{WaitKind::NextFrame, 0, {}, {}}, nullptr}; }
    RoutineAwaiter<WaitKind::FixedStep> await_transform(WaitForFixedUpdate) {
        return {{WaitKind::FixedStep, 0, {}, {}}, nullptr};
    }
    RoutineAwaiter<WaitKind::EndOfFrame> await_transform(WaitForEndOfFrame) {
        return {{WaitKind::EndOfFrame, 0, {}, {}}, nullptr};
    }
    RoutineAwaiter<WaitKind::Until> await_transform(WaitUntil w) {
        return {{WaitKind::Until, 0, std::move(w.condition), {}}, nullptr};
    }
    RoutineAwaiter<WaitKind::Nested> await_transform(Routine&& nested);
};

template <WaitKind K>
void RoutineAwaiter<K>::await_suspend(RoutineHandle h) noexcept {
    owner = &h.promise();
    h.promise().wait = std::move(wait);
}

template <WaitKind K>
void RoutineAwaiter<K>::await_resume() const {
    if (owner && owner->nestedError) std::rethrow_exception(std::exchange(owner->nestedError, nullptr));
}

// Move-only owner of a coroutine frame until it is handed to the scheduler.
class Routine {
public:
    using promise_type = RoutinePromise;

    Routine() = default;
    explicit Routine(RoutineHandle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) { Reset(); handle_ = std::exchange(o.handle_, {}); }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    explicit operator bool() const { return static_cast<bool>(handle_); }
    RoutineHandle Release() { return std::exchange(handle_, {}); }

private:
    void Reset() {
        if (handle_) DestroyRoutineFrame(handle_);
        handle_ = {};
    }
    RoutineHandle handle_;
};

inline Routine RoutinePromise::get_return_object() { return Routine(RoutineHandle::from_promise(*this)); }

inline RoutineAwaiter<WaitKind::Nested> RoutinePromise::await_transform(Routine&& nested) {
    return {{WaitKind::Nested, 0, {}, nested.Release()}, nullptr};
}

}  // namespace engine
