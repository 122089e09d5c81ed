#pragma once
// Promises for everything asynchronous (module start-up, tweens, advertisements, alerts).
// Continuations run synchronously, on the thread that settles the promise (always the main
// thread here); a continuation added to a settled promise runs at once, inside Then/Catch.
// A handler that throws rejects the promise it returned, with the thrown error.
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "platform/KeptBlocks.h"

namespace engine {

using Error = std::exception_ptr;  // may be null: a rejection without an error object

// The text of an error for logs ("(no error)" for a rejection without one).
std::string ErrorText(const Error& error);

template <class T = void>
class Promise;

namespace detail {

template <class T>
struct StoredValue { using type = T; };
template <>
struct StoredValue<void> { using type = std::monostate; };

template <class T>
struct IsPromise : std::false_type {};
template <class U>
struct IsPromise<Promise<U>> : std::true_type { using value_type = U; };

template <class T, class F>
struct HandlerResult { using type = std::invoke_result_t<F, const typename StoredValue<T>::type&>; };
template <class F>
struct HandlerResult<void, F> { using type = std::invoke_result_t<F>; };

enum class Status { Pending, Resolved, Rejected };

// A continuation in a kept block: promises come and go every frame, and a handler's captures
// are too large for std::function's own buffer.
template <class Arg>
class Continuation {
public:
    Continuation() = default;
    template <class F, class = std::enable_if_t<!std::is_same_v<std::decay_t<F>, Continuation>>>
    Continuation(F f) : size_(sizeof(Held<F>)) {
        call_ = ::new (AllocateKeptBlock(size_)) Held<F>(std::move(f));
    }
    Continuation(Continuation&& other) noexcept
        : call_(std::exchange(other.call_, nullptr)), size_(other.size_) {}
    Continuation& operator=(Continuation&& other) noexcept {
        if (this != &other) {
            Drop();
            call_ = std::exchange(other.call_, nullptr);
            size_ = other.size_;
        }
        return *this;
    }
    ~Continuation() { Drop(); }

    explicit operator bool() const { return call_ != nullptr; }
    void operator()(const Arg& arg) { call_->Call(arg); }

private:
    struct Callable {
        virtual void Call(const Arg& arg) = 0;
        virtual ~Callable() = default;
    };
    template <class F>
    struct Held final : Callable {
        explicit Held(F fn) : f(std::move(fn)) {}
        void Call(const Arg& arg) override { f(arg); }
        F f;
    };
    void Drop() noexcept {
        if (!call_) return;
        call_->~Callable();
        FreeKeptBlock(call_, size_);
        call_ = nullptr;
    }

    Callable* call_ = nullptr;
    std::size_t size_ = 0;
};

template <class T>
struct State {
    Status status = Status::Pending;
    std::optional<typename StoredValue<T>::type> value;
    Error error;
    // Each continuation gets the settled state when it runs, so none has to hold its own
    // promise alive (a never-settled promise would otherwise keep itself forever). Most
    // promises get one, which needs no list.
    Continuation<State> first;
    std::vector<Continuation<State>, KeptAllocator<Continuation<State>>> more;

    void Add(Continuation<State> continuation) {
        if (!first && more.empty()) first = std::move(continuation);
        else more.push_back(std::move(continuation));
    }
    void RunContinuations() {
        Continuation<State> head = std::move(first);
        auto rest = std::move(more);
        more.clear();
        if (head) head(*this);
        for (auto& c : rest) c(*this);
    }
};

}  // namespace detail

template <class T>
class Promise {
    using Stored = typename detail::StoredValue<T>::type;

public:
    using value_type = T;

    Promise() : s_(std::allocate_shared<detail::State<T>>(KeptAllocator<detail::State<T>>{})) {}

    template <class U = T, class = std::enable_if_t<!std::is_void_v<U>>>
    static Promise Resolved(U value) {
        Promise p;
        p.Resolve(std::move(value));
        return p;
    }
    template <class U = T, class = std::enable_if_t<std::is_void_v<U>>>
    static Promise Resolved() {
        Promise p;
        p.Resolve();
        return p;
    }
    static Promise Rejected(Error error = nullptr) {
        Promise p;
        p.Reject(std::move(error));
        return p;
    }

    // Settling twice is a programming error; the second call is ignored.
    template <class U = T, class = std::enable_if_t<!std::is_void_v<U>>>
    void Resolve(U value) const { Settle(detail::Status::Resolved, Stored(std::move(value)), nullptr); }
    template <class U = T, class = std::enable_if_t<std::is_void_v<U>>>
    void Resolve() const { Settle(detail::Status::Resolved, Stored{}, nullptr); }
    void Reject(Error error = nullptr) const { Settle(detail::Status::Rejected, std::nullopt, std::move(error)); }
    template <class E>
    void RejectWith(E exception) const { Reject(std::make_exception_ptr(std::move(exception))); }

    bool IsPending() const { return s_->status == detail::Status::Pending; }
    bool IsResolved() const { return s_->status == detail::Status::Resolved; }
    bool IsRejected() const { return s_->status == detail::Status::Rejected; }
    const Stored& Value() const { return *s_->value; }
    const Error& GetError() const { return s_->error; }

    // onResolved receives the value (nothing for void). Its result decides the returned
    // promise: a value, nothing, or another promise that is followed.
    template <class F>
    auto Then(F onResolved) const {
        return ThenImpl(std::move(onResolved), [](Error e) -> Error { return e; }, false);
    }
    template <class F, class G>
    auto Then(F onResolved, G onRejected) const {
        return ThenImpl(std::move(onResolved), std::move(onRejected), true);
    }

    // onRejected receives the error. The returned promise resolves after it (a void promise)
    // or with its result; a resolved value passes through when the types allow.
    template <class G>
    auto Catch(G onRejected) const {
        using R = std::invoke_result_t<G, Error>;
        using Out = std::conditional_t<std::is_void_v<R>, Promise<void>, Promise<R>>;
        Out out;
        Subscribe([out, onRejected = std::move(onRejected)](const detail::State<T>& state) mutable {
            if (state.status == detail::Status::Resolved) {
                if constexpr (std::is_void_v<R>) out.Resolve();
                else if constexpr (std::is_same_v<R, T>) out.Resolve(*state.value);
                else out.Resolve(R{});
                return;
            }
            try {
                if constexpr (std::is_void_v<R>) { onRejected(state.error); out.Resolve(); }
                else out.Resolve(onRejected(state.error));
            } catch (...) {
                out.Reject(std::current_exception());
            }
        });
        return out;
    }

    // Runs f whether the promise resolves or rejects; the outcome passes through.
    template <class F>
    Promise Finally(F f) const {
        Promise out;
        Subscribe([out, f = std::move(f)](const detail::State<T>& state) mutable {
            f();
            out.Settle(state.status, state.value, state.error);
        });
        return out;
    }

private:
    template <class F, class G>
    auto ThenImpl(F onResolved, G onRejected, bool handlesRejection) const {
        using R = typename detail::HandlerResult<T, F>::type;
        using Out = std::conditional_t<detail::IsPromise<R>::value, R, Promise<R>>;
        Out out;
        Subscribe([out, onResolved = std::move(onResolved), onRejected = std::move(onRejected),
                   handlesRejection](const detail::State<T>& state) mutable {
            try {
                if (state.status == detail::Status::Rejected) {
                    if (handlesRejection) {
                        onRejected(state.error);
                        if constexpr (std::is_void_v<typename Out::value_type>) out.Resolve();
                        else out.Reject(state.error);
                    } else {
                        out.Reject(state.error);
                    }
                    return;
                }
                if constexpr (detail::IsPromise<R>::value) {
                    R next = CallResolved(onResolved, state);
                    next.Forward(out);
                } else if constexpr (std::is_void_v<R>) {
                    CallResolved(onResolved, state);
                    out.Resolve();
                } else {
                    out.Resolve(CallResolved(onResolved, state));
                }
            } catch (...) {
                out.Reject(std::current_exception());
            }
        });
        return out;
    }

    template <class F>
    static decltype(auto) CallResolved(F& f, const detail::State<T>& state) {
        if constexpr (std::is_void_v<T>) return f();
        else return f(*state.value);
    }

    // Settles `target` the way this promise settles.
    void Forward(const Promise& target) const {
        Subscribe([target](const detail::State<T>& state) { target.Settle(state.status, state.value, state.error); });
    }

    template <class F>
    void Subscribe(F continuation) const {
        if (s_->status == detail::Status::Pending) s_->Add(detail::Continuation<detail::State<T>>(std::move(continuation)));
        else continuation(*s_);
    }

    void Settle(detail::Status status, std::optional<Stored> value, Error error) const {
        if (s_->status != detail::Status::Pending) return;
        s_->status = status;
        s_->value = std::move(value);
        s_->error = std::move(error);
        auto keepAlive = s_;
        keepAlive->RunContinuations();
    }

    template <class U>
    friend class Promise;

    std::shared_ptr<detail::State<T>> s_;
};

// Resolves when every promise has resolved; rejects with the first rejection.
Promise<void> All(const std::vector<Promise<void>>& promises);

template <class T>
Promise<std::vector<T>> All(const std::vector<Promise<T>>& promises) {
    Promise<std::vector<T>> out;
    if (promises.empty()) { out.Resolve({}); return out; }
    auto values = std::make_shared<std::vector<std::optional<T>>>(promises.size());
    auto left = std::make_shared<std::size_t>(promises.size());
    for (std::size_t i = 0; i < promises.size(); ++i) {
        promises[i].Then([=](const T& v) {
            (*values)[i] = v;
            if (--*left == 0 && out.IsPending()) {
                std::vector<T> result;
                for (auto& o : *values) result.push_back(*o);
                out.Resolve(std::move(result));
            }
        }).Catch([out](Error e) { out.Reject(e); });
    }
    return out;
}

// Starts each step when the previous one resolved; rejects at the first rejection.
Promise<void> Sequence(std::vector<std::function<Promise<void>()>> steps);

}  // namespace engine
