#include "platform/system/SaveWriter.h"

#include <algorithm>
#include <atomic>
#include <map>
#include <string>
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

    ThreadWriter() : id_(++LastId()), thread_([shared = shared_, id = id_] { Loop(*shared, id); }) { Live() = this; }
    ~ThreadWriter() override {
        Flush(kFlushBound);
        Live() = nullptr;
        {
            std::lock_guard lock(shared_->mutex);
            shared_->stopping = true;
        }
        shared_->wake.notify_all();
        // A write still stuck after the flush bound (a dead disk) is left to end with the process.
        thread_.detach();
    }

    void Request(const std::string& slot, Snapshot snapshot, Done done) override {
        Waiting& waiting = SlotOf(slot);
        waiting.snapshot = std::move(snapshot);
        waiting.done = std::move(done);
        waiting.due = true;
        if (released_) return;
        released_ = true;
        PostToMainThread([id = id_] {
            if (ThreadWriter* writer = Find(id)) writer->TakeSnapshots();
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
    // A slot's newest request; kept once the slot was asked for, so a request allocates nothing.
    struct Waiting {
        std::string slot;
        Snapshot snapshot;
        Done done;
        bool due = false;
    };

    // The writer the main thread's posted tasks are meant for: the one made under `id`, if it
    // is still the process's. Main thread.
    static ThreadWriter*& Live() {
        static ThreadWriter* live = nullptr;
        return live;
    }
    static std::uint64_t& LastId() {
        static std::uint64_t id = 0;
        return id;
    }
    static ThreadWriter* Find(std::uint64_t id) {
        ThreadWriter* live = Live();
        return live && live->id_ == id ? live : nullptr;
    }

    // In slot order, as the snapshots are taken; each slot where it was first put.
    Waiting& SlotOf(const std::string& slot) {
        auto it = std::lower_bound(waiting_.begin(), waiting_.end(), slot,
                                   [](const auto& w, const std::string& name) { return w->slot < name; });
        if (it == waiting_.end() || (*it)->slot != slot) it = waiting_.insert(it, std::make_unique<Waiting>(Waiting{slot, {}, {}, false}));
        return **it;
    }

    void TakeSnapshots() {
        released_ = false;
        // Requests made by a snapshot itself wait for the next round, as they always did. The
        // list is borrowed from the member, so a flush from inside a snapshot has its own.
        std::vector<Waiting*> due;
        due.swap(due_);
        for (const auto& w : waiting_)
            if (w->due) {
                w->due = false;
                due.push_back(w.get());
            }
        for (Waiting* w : due) {
            Snapshot snapshot = std::move(w->snapshot);
            Done done = std::move(w->done);
            std::optional<SaveJob> job = snapshot();
            ++snapshots_;
            if (job) Hand(w->slot, std::move(*job), std::move(done));
        }
        due.clear();
        due_.swap(due);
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

    // The writer is reached only from the main thread, and only while `id` is still live.
    static void Loop(Shared& shared, std::uint64_t id) {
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
                                             [&written = slot](const auto& entry) { return entry.first == written; });
            if (newest) {
                // The slot's entry stays (emptied), so the next save of it adds no node.
                if (auto it = shared.doneOf.find(slot); it != shared.doneOf.end() && it->second)
                    shared.finished.emplace_back(std::exchange(it->second, nullptr), std::move(result));
            }
            if (shared.queue.empty()) shared.idle.notify_all();
            if (newest) PostToMainThread([id] {
                    if (ThreadWriter* writer = Find(id)) writer->Tell();
                });
        }
    }

    // Results are handed over on the main thread: at the start of the frame after the write,
    // or at a flush.
    // The two lists are swapped, so both keep their storage; a report that flushes the
    // writer itself tells from a list of its own.
    void Tell() {
        std::vector<std::pair<Done, SaveResult>> own;
        std::vector<std::pair<Done, SaveResult>>& finished = telling_ ? own : told_;
        const bool outer = !telling_;
        telling_ = true;
        {
            std::lock_guard lock(shared_->mutex);
            finished.swap(shared_->finished);
        }
        for (auto& [done, result] : finished)
            if (done) done(result);
        finished.clear();
        if (outer) telling_ = false;
    }

    std::shared_ptr<Shared> shared_ = std::make_shared<Shared>();
    std::uint64_t id_;
    std::vector<std::unique_ptr<Waiting>> waiting_;
    std::vector<Waiting*> due_;
    std::vector<std::pair<Done, SaveResult>> told_;
    bool telling_ = false;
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
