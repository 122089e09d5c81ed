#pragma once
// One background thread that runs jobs one after another, in the order they were handed over,
// and settles each job's promise on the main thread (through engine::PostToMainThread, so
// continuations run at the start of a frame). Jobs must not touch main-thread state.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <type_traits>
#include <utility>

#include "platform/MainThread.h"
#include "platform/Promise.h"
#include "platform/net/Http.h"

namespace engine::net {

class SerialWorker {
public:
    using CancelFlag = std::atomic<bool>;
    // What the destructor does with jobs still queued: let them run (a last save on the way
    // out), or raise their flags so they end at once (a fetch nobody waits for any more).
    enum class AtExit { Finish, Cancel };

    // How long the destructor lets a job on its way finish before it raises the flags, and
    // then how long it waits for the job to notice. A job still running after that (a peer
    // that never answers, a name lookup that hangs) is left to end on its own.
    static constexpr std::chrono::milliseconds kFinishGrace{800};
    static constexpr std::chrono::milliseconds kCancelGrace{200};

    explicit SerialWorker(AtExit atExit = AtExit::Cancel);
    // Their answers are not delivered any more: the main loop is over. Never waits longer
    // than kFinishGrace + kCancelGrace.
    ~SerialWorker();
    SerialWorker(const SerialWorker&) = delete;
    SerialWorker& operator=(const SerialWorker&) = delete;

    // `job` runs on the worker with its cancel flag; its value, or what it throws, settles the
    // promise on the main thread.
    template <class T>
    Promise<T> Run(std::function<T(const CancelFlag&)> job);

    // One HTTP exchange (Perform) in the worker's order, answered on the main thread. In the
    // browser it goes through the page's fetch and blocks nothing; the jobs after it wait for
    // its answer there too.
    Promise<HttpResponse> Exchange(HttpRequest request);
    // As Exchange, with the request made when the exchange's turn comes (on the worker), so it
    // can carry the newest state. No request (std::nullopt): nothing is sent, and the promise
    // answers std::nullopt.
    Promise<std::optional<HttpResponse>> ExchangeWhenDue(std::function<std::optional<HttpRequest>()> makeRequest);

    // Raises the flag of every job handed over so far; their answers still arrive.
    void CancelAll();
    // As CancelAll, and answers not delivered yet are dropped (their promises stay pending);
    // queued jobs do not run. For a service that is being replaced.
    void Abandon();

private:
    struct Epoch {
        std::atomic<bool> cancelled{false};
        std::atomic<bool> abandoned{false};
    };
    // Shared with the thread, so a thread left running at exit never touches a dead worker.
    struct Shared {
        std::mutex mutex;
        std::condition_variable wake;
        std::condition_variable ended;
        std::deque<std::function<void()>> queue;
        std::shared_ptr<Epoch> epoch = std::make_shared<Epoch>();
        bool stopping = false;
        bool done = false;
        // The page's queue, run from the browser's event loop: whether a run is on its way,
        // and whether an exchange holds the queue until it ends.
        bool scheduled = false;
        bool held = false;
    };
    std::shared_ptr<Epoch> CurrentEpoch();
    void Enqueue(std::function<void()> task);
    static void Loop(const std::shared_ptr<Shared>& shared);
    // The page's queue: a run from the browser's event loop, and the end of a hold.
    static void ScheduleRun(const std::shared_ptr<Shared>& shared);
    static void Release(const std::shared_ptr<Shared>& shared);

    AtExit atExit_;
    std::shared_ptr<Shared> shared_ = std::make_shared<Shared>();
    std::thread thread_;
};

namespace detail {

// A job's result on its way to the main thread.
template <class T>
struct JobOutcome {
    bool ran = false;
    bool failed = false;
    std::optional<typename engine::detail::StoredValue<T>::type> value;
    Error error;

    template <class Job>
    void RunJob(Job& job, const std::atomic<bool>& cancelled) {
        ran = true;
        try {
            if constexpr (std::is_void_v<T>) {
                job(cancelled);
                value.emplace();
            } else {
                value.emplace(job(cancelled));
            }
        } catch (...) {
            failed = true;
            error = std::current_exception();
        }
    }
    void SettleOn(const Promise<T>& promise) {
        if (failed) promise.Reject(error);
        else if constexpr (std::is_void_v<T>) promise.Resolve();
        else promise.Resolve(std::move(*value));
    }
};

}  // namespace detail

inline Promise<HttpResponse> SerialWorker::Exchange(HttpRequest request) {
    return ExchangeWhenDue([request = std::move(request)]() -> std::optional<HttpRequest> { return request; })
        .Then([](const std::optional<HttpResponse>& response) { return *response; });
}

template <class T>
Promise<T> SerialWorker::Run(std::function<T(const CancelFlag&)> job) {
    Promise<T> promise;
    auto epoch = CurrentEpoch();
    Enqueue([promise, epoch, job = std::move(job)]() mutable {
        detail::JobOutcome<T> outcome;
        if (!epoch->abandoned) outcome.RunJob(job, epoch->cancelled);
        // The promise travels back whole, so its last reference always dies on the main thread.
        PostToMainThread([p = std::move(promise), epoch, outcome = std::move(outcome)]() mutable {
            if (outcome.ran && !epoch->abandoned) outcome.SettleOn(p);
        });
    });
    return promise;
}

}  // namespace engine::net
