#pragma once
// A place that keeps the player's named text documents: a folder (one a sync tool mirrors to
// other machines) or an HTTP(S) endpoint answering GET and PUT at its address + "/" + name.
// The plain calls block; the asynchronous ones run in a SerialWorker's order and answer on the
// main thread (the only form the browser has). One caller at a time.
#include <atomic>
#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "platform/Promise.h"
#include "platform/net/SerialWorker.h"

namespace engine::net {

class CloudError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The store answered, and it holds no such document.
class CloudMissing : public CloudError {
public:
    using CloudError::CloudError;
};

class CloudStore : public std::enable_shared_from_this<CloudStore> {
public:
    // The text of a save, asked for when the save's turn comes; nothing means nothing to send.
    using TextSource = std::function<std::optional<std::string>()>;

    virtual ~CloudStore() = default;

    // Makes sure the store can be used (a folder is created when missing). Throws CloudError.
    virtual void Open(const std::atomic<bool>& cancelled) = 0;
    // Throws CloudMissing when there is no such document, CloudError for any other failure,
    // including a document larger than the store's limit.
    virtual std::string Load(const std::string& name, const std::atomic<bool>& cancelled) = 0;
    // Replaces the document whole: a reader sees the old text or the new one, never a mix.
    // Throws CloudError.
    virtual void Save(const std::string& name, const std::string& text, const std::atomic<bool>& cancelled) = 0;

    // The same three without blocking: each runs in `worker`'s order and settles on the main
    // thread, rejected with what the blocking call throws. The store must be owned by a
    // std::shared_ptr; a call keeps it alive until its answer. These run the blocking calls
    // on the worker; an endpoint sends its exchanges through the worker instead.
    virtual Promise<void> OpenAsync(SerialWorker& worker);
    virtual Promise<std::string> LoadAsync(SerialWorker& worker, const std::string& name);
    // A save still waiting for its turn sends the newest text `text` answers then.
    virtual Promise<void> SaveAsync(SerialWorker& worker, const std::string& name, TextSource text);

    // "folder <path>" or "endpoint <address without query>"; never shows a token.
    virtual std::string Describe() const = 0;
    virtual bool IsEndpoint() const = 0;
};

struct CloudStoreOptions {
    std::chrono::milliseconds timeout{5000};
    std::size_t maxDocumentBytes = 1 << 20;
};

// An address starting with "http://" or "https://" is an endpoint, sent `token` as a bearer
// token; anything else is a folder path (made absolute against the working folder). Throws
// CloudError for an empty target, a malformed address, and plain http to another machine
// (the profile and the token would travel readable and alterable).
std::unique_ptr<CloudStore> MakeCloudStore(const std::string& target, const std::string& token,
                                           const CloudStoreOptions& options = {});

// A document name is a plain file name: not empty, no "/" or "\", not "." or "..".
// Throws CloudError otherwise.
void CheckDocumentName(const std::string& name);

}  // namespace engine::net
