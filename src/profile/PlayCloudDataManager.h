#pragma once
// The cloud-save component: the player's saved-game slot ("profile.json") and other
// documents in the configured cloud store (a synced folder or an HTTP(S) endpoint). One
// shared instance, main thread only; the store's work runs on a worker of its own, in order.
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "platform/Promise.h"
#include "platform/net/CloudStore.h"
#include "platform/net/SerialWorker.h"

namespace nf {

class PlayCloudDataManager {
public:
    static constexpr const char* SLOT_NAME = "profile.json";

    static PlayCloudDataManager& Instance();

    // Makes `store` the one in use; saves still on their way go to the old one.
    void UseStore(std::unique_ptr<engine::net::CloudStore> store);
    bool HasStore() const { return store_ != nullptr; }
    bool IsEndpoint() const { return store_ && store_->IsEndpoint(); }
    std::string Describe() const { return store_ ? store_->Describe() : "no cloud store"; }

    // Makes sure the store can be used (a folder is created); rejects with the reason.
    engine::Promise<void> Open();
    // Makes a document's text; called on the worker when the save's turn comes, so it must
    // touch nothing of the main thread (it works on a snapshot it owns).
    using TextMaker = std::function<std::string()>;

    // Stores the text in the slot, later and without reporting back. While a save is on its
    // way only the newest request waits, so saves never pile up or arrive out of order, and
    // a request replaced by a newer one is never made into text. A failure is logged here.
    void SaveToCloud(std::string text);
    void SaveToCloud(TextMaker makeText);
    // The slot's text; rejected with engine::net::CloudMissing when the slot is empty and
    // engine::net::CloudError when nothing can be loaded.
    engine::Promise<std::string> LoadFromCloud();
    // The slot's text as `read` makes it into a record, on the worker (a large copy costs the
    // main thread nothing); rejected as above, or with what `read` throws.
    template <class T>
    engine::Promise<T> LoadFromCloud(std::function<T(const std::string&)> read);
    // Any other document of the player, saved like the slot.
    void SaveDocument(const std::string& name, std::string text);
    void SaveDocument(const std::string& name, TextMaker makeText);

    // Called on the main thread with the reason whenever a save to the store fails.
    void OnSaveFailure(std::function<void(const std::string& why)> listener) { *onSaveFailure_ = std::move(listener); }

    // Forgets the store; answers still on their way are dropped.
    void ResetForTests();

private:
    // The newest unsent request of each document, shared with the worker.
    struct Outbox {
        std::mutex mutex;
        std::map<std::string, TextMaker> latest;
    };

    using FailureListener = std::function<void(const std::string&)>;

    std::shared_ptr<engine::net::CloudStore> store_;
    // Shared with the answers: one that comes after this component is gone finds it still.
    std::shared_ptr<FailureListener> onSaveFailure_ = std::make_shared<FailureListener>();
    std::shared_ptr<Outbox> outbox_ = std::make_shared<Outbox>();
    // Finishes queued saves when the program ends: the save on quit still goes out.
    engine::net::SerialWorker worker_{engine::net::SerialWorker::AtExit::Finish};
    // Seen by answers that come back for more work on the worker: gone with this component.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

template <class T>
engine::Promise<T> PlayCloudDataManager::LoadFromCloud(std::function<T(const std::string&)> read) {
    return LoadFromCloud().Then([this, alive = std::weak_ptr<bool>(alive_), read = std::move(read)](const std::string& text) {
        if (alive.expired()) throw engine::net::CloudError("the cloud-save component is gone");
        return worker_.Run<T>([read, text](const engine::net::SerialWorker::CancelFlag&) { return read(text); });
    });
}

}  // namespace nf
