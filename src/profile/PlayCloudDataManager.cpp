/*
 * Passes documents to a replaceable cloud store through a worker, with at most one request waiting
 * per document name. SaveDocument puts the newest text maker in the outbox and queues a job only
 * if none was waiting; the job takes whatever is there when its turn comes. The main thread and
 * the worker share the outbox's map, so both lock its mutex to touch it.
 */
#include "profile/PlayCloudDataManager.h"

#include "framework/Log.h"

namespace nf {

using engine::net::CloudError;
using engine::net::CloudStore;

PlayCloudDataManager& PlayCloudDataManager::Instance() {
    static PlayCloudDataManager instance;
    return instance;
}

void PlayCloudDataManager::UseStore(std::unique_ptr<CloudStore> store) {
    store_ = std::move(store);
    // With the old outbox, a name still waiting for the previous store would make SaveDocument
    // return early and never ask the new one. Jobs already queued keep the old outbox alive
    // through their shared pointer.
    outbox_ = std::make_shared<Outbox>();
}

engine::Promise<void> PlayCloudDataManager::Open() {
    if (!store_) return engine::Promise<void>::Rejected(std::make_exception_ptr(CloudError("no cloud target is configured")));
    return store_->OpenAsync(worker_);
}

engine::Promise<std::string> PlayCloudDataManager::LoadFromCloud() {
    if (!store_) return engine::Promise<std::string>::Rejected(std::make_exception_ptr(CloudError("no cloud target is configured")));
    return store_->LoadAsync(worker_, SLOT_NAME);
}

void PlayCloudDataManager::SaveToCloud(std::string text) { SaveDocument(SLOT_NAME, std::move(text)); }

void PlayCloudDataManager::SaveToCloud(TextMaker makeText) { SaveDocument(SLOT_NAME, std::move(makeText)); }

void PlayCloudDataManager::SaveDocument(const std::string& name, std::string text) {
    SaveDocument(name, [text = std::move(text)] { return text; });
}

void PlayCloudDataManager::SaveDocument(const std::string& name, TextMaker makeText) {
    if (!store_) return;
    {
        std::lock_guard lock(outbox_->mutex);
        // Must be read before the next line, which creates the entry.
        const bool waiting = outbox_->latest.count(name) > 0;
        outbox_->latest[name] = std::move(makeText);
        if (waiting) return;  // the queued save will take the newest request
    }
    // Taken when the save's turn comes (on the worker), so the newest request goes; its text
    // is made there too, off the main thread.
    auto take = [outbox = outbox_, name]() -> std::optional<std::string> {
        TextMaker newest;
        {
            std::lock_guard lock(outbox->mutex);
            const auto it = outbox->latest.find(name);
            if (it == outbox->latest.end()) return std::nullopt;
            newest = std::move(it->second);
            // With the entry gone, a request made while the text is being made queues a job of its
            // own instead of being lost.
            outbox->latest.erase(it);
        }
        // Called after the lock is released, so a slow text maker does not hold up SaveDocument.
        return newest();
    };
    store_->SaveAsync(worker_, name, std::move(take))
        .Then([name] { Log::Message("Saved " + name + " to the cloud"); })
        .Catch([failure = onSaveFailure_, name](engine::Error error) {
            const std::string why = "Cloud save of " + name + " failed: " + engine::ErrorText(error);
            // The listener is looked up through the shared pointer when the failure arrives, not
            // copied when the save is queued.
            if (*failure) (*failure)(why);
            else Log::Error(why);
        });
}

void PlayCloudDataManager::ResetForTests() {
    worker_.Abandon();
    store_.reset();
    onSaveFailure_ = std::make_shared<FailureListener>();
    outbox_ = std::make_shared<Outbox>();
}

}  // namespace nf
