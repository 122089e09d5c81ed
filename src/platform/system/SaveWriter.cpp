#include "platform/system/SaveWriter.h"

#include <algorithm>
#include <atomic>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "platform/system/Storage.h"

#ifndef __EMSCRIPTEN__
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "platform/MainThread.h"
#endif

namespace engine::storage {
namespace {

SaveResult Write(const SaveJob& job) {
    SaveResult result;
    result.written = WriteTextKeepingBackup(job.path, job.text, job.backupPath, &result.error, &result.backupError);
    return result;
}

// Snapshot and write in the caller's frame.
class InlineWriter final : public SaveWriter {
public:
    void Request(const std::string&, Snapshot snapshot, Done done) override {
        std::optional<SaveJob> job = snapshot();
        ++snapshots_;
        if (!job) return;
        const SaveResult result = Write(*job);
        ++writes_;
        if (done) done(result);
    }
    bool Flush(std::chrono::milliseconds) override { return true; }
    std::uint64_t Snapshots() const override { return snapshots_; }
    std::uint64_t Writes() const override { return writes_; }

private:
    std::uint64_t snapshots_ = 0;
    std::uint64_t writes_ = 0;
};

#ifndef __EMSCRIPTEN__

// Snapshots at the start of the next frame, one thread writes.
class ThreadWriter final : public SaveWriter {
public:
    // The state the thread shares; it outlives the writer, so a thread still blocked in a
    // write at exit never touches freed memory.
    struct Shared {
        std::mutex mutex;
        std::condition_variable wake;
        std::condition_variable idle;
        std::deque<std::pair<std::string, SaveJob>> queue;  // not started yet, one per slot
        std::map<std::string, Done> doneOf;                 // the newest request's, per slot
        std::vector<std::pair<Done, SaveResult>> finished;  // to tell on the main thread
        bool busy = false;
        bool stopping = false;
        std::atomic<std::uint64_t> writes{0};
    };

    ThreadWriter() : thread_([this, shared = shared_, alive = std::weak_ptr<bool>(alive_)] { Loop(*shared, alive, this); }) {}
    ~ThreadWriter() override {
        Flush(kFlushBound);
        {
            std::lock_guard lock(shared_->mutex);
            shared_->stopping = true;
        }
        shared_->wake.notify_all();
        // A write still stuck after the flush bound (a dead disk) is left to end with the process.
        thread_.detach();
    }

    void Request(const std::string& slot, Snapshot snapshot, Done done) override {
        waiting_[slot] = {std::move(snapshot), std::move(done)};
        if (released_) return;
        released_ = true;
        std::weak_ptr<bool> alive = alive_;
        PostToMainThread([this, alive] {
            if (!alive.expired()) TakeSnapshots();
        });
    }

    bool Flush(std::chrono::milliseconds bound) override {
        TakeSnapshots();
        bool done = false;
        {
            std::unique_lock lock(shared_->mutex);
            done = shared_->idle.wait_for(lock, bound, [this] { return shared_->queue.empty() && !shared_->busy; });
        }
        Tell();
        return done;
    }

    std::uint64_t Snapshots() const override { return snapshots_; }
    std::uint64_t Writes() const override { return shared_->writes; }

private:
    struct Waiting {
        Snapshot snapshot;
        Done done;
    };

    void TakeSnapshots() {
        released_ = false;
        auto waiting = std::move(waiting_);
        waiting_.clear();
        for (auto& [slot, request] : waiting) {
            std::optional<SaveJob> job = request.snapshot();
            ++snapshots_;
            if (job) Hand(slot, std::move(*job), std::move(request.done));
        }
        Tell();
    }

    void Hand(const std::string& slot, SaveJob job, Done done) {
        {
            std::lock_guard lock(shared_->mutex);
            shared_->doneOf[slot] = std::move(done);
            auto& queue = shared_->queue;
            auto it = std::find_if(queue.begin(), queue.end(), [&](const auto& entry) { return entry.first == slot; });
            // The write on its way keeps going; the one still waiting gets the newer text.
            if (it != queue.end()) it->second = std::move(job);
            else queue.emplace_back(slot, std::move(job));
        }
        shared_->wake.notify_one();
    }

    // `self` is only used on the main thread, and only while `alive` says it exists.
    static void Loop(Shared& shared, const std::weak_ptr<bool>& alive, ThreadWriter* self) {
        std::unique_lock lock(shared.mutex);
        for (;;) {
            shared.wake.wait(lock, [&] { return shared.stopping || !shared.queue.empty(); });
            if (shared.queue.empty()) return;
            auto [slot, job] = std::move(shared.queue.front());
            shared.queue.pop_front();
            shared.busy = true;
            lock.unlock();
            SaveResult result = Write(job);
            lock.lock();
            ++shared.writes;
            shared.busy = false;
            // Told only for the newest request of the slot, once its text is the one written.
            const bool newest = std::none_of(shared.queue.begin(), shared.queue.end(),
                                             [written = slot](const auto& entry) { return entry.first == written; });
            if (newest) {
                if (auto it = shared.doneOf.find(slot); it != shared.doneOf.end()) {
                    shared.finished.emplace_back(std::move(it->second), std::move(result));
                    shared.doneOf.erase(it);
                }
            }
            if (shared.queue.empty()) shared.idle.notify_all();
            if (newest) PostToMainThread([alive, self] {
                    if (!alive.expired()) self->Tell();
                });
        }
    }

    // Results are handed over on the main thread: at the start of the frame after the write,
    // or at a flush.
    void Tell() {
        std::vector<std::pair<Done, SaveResult>> finished;
        {
            std::lock_guard lock(shared_->mutex);
            finished.swap(shared_->finished);
        }
        for (auto& [done, result] : finished)
            if (done) done(result);
    }

    std::shared_ptr<Shared> shared_ = std::make_shared<Shared>();
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    std::map<std::string, Waiting> waiting_;
    bool released_ = false;
    std::uint64_t snapshots_ = 0;
    std::thread thread_;
};

#endif

// Never destroyed at exit: the module statics its snapshots read may be gone by then, and
// quitting has flushed it already.
SaveWriter*& Current() {
    static SaveWriter* writer = new InlineWriter;
    return writer;
}

bool& BackgroundFlag() {
    static bool on = false;
    return on;
}

}  // namespace

SaveWriter& Saves() { return *Current(); }

void UseBackgroundSaves(bool on) {
#ifdef __EMSCRIPTEN__
    on = false;  // the page has no threads
#endif
    if (on == BackgroundFlag()) return;
    Current()->Flush();
    BackgroundFlag() = on;
    delete Current();
#ifndef __EMSCRIPTEN__
    if (on) {
        Current() = new ThreadWriter;
        return;
    }
#endif
    Current() = new InlineWriter;
}

}  // namespace engine::storage
