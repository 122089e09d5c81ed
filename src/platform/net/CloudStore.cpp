/*
 * Picks and builds the store for a configured target, and supplies the asynchronous calls that
 * stores share. MakeCloudStore sorts the target into web address, unsupported scheme or folder
 * path, and throws CloudError for what it cannot use. The asynchronous calls wrap the blocking
 * Open, Load and Save in jobs for a SerialWorker, passing on its cancel flag.
 */
#include "platform/net/CloudStore.h"

#include <cctype>

#include "platform/net/FolderCloudStore.h"
#include "platform/net/HttpCloudStore.h"

namespace engine::net {
namespace {

bool LooksLikeAddress(const std::string& target) {
    std::string head = target.substr(0, 8);
    for (char& c : head) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return head.starts_with("http://") || head.starts_with("https://");
}

// "ftp://...", "htps://...", "http:/host": an address meant, but not one we can use. A
// folder path never starts with a scheme and a colon.
bool LooksLikeOtherScheme(const std::string& target) {
    const auto colon = target.find(':');
    if (colon == std::string::npos || colon == 0 || colon + 1 >= target.size() || target[colon + 1] != '/') return false;
    // The cast matters: isalpha and isalnum are undefined for negative values, which bytes of a
    // UTF-8 path can be where char is signed.
    if (!std::isalpha(static_cast<unsigned char>(target[0]))) return false;
    for (std::size_t i = 1; i < colon; ++i) {
        const char c = target[i];
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '-' && c != '.') return false;
    }
    return true;
}

}  // namespace

Promise<void> CloudStore::OpenAsync(SerialWorker& worker) {
    // The captured shared_ptr keeps the store alive until the job is done. shared_from_this()
    // throws when no shared_ptr owns the store, so the unique_ptr from MakeCloudStore must be
    // turned into one first.
    return worker.Run<void>([self = shared_from_this()](const SerialWorker::CancelFlag& cancelled) { self->Open(cancelled); });
}

Promise<std::string> CloudStore::LoadAsync(SerialWorker& worker, const std::string& name) {
    return worker.Run<std::string>(
        [self = shared_from_this(), name](const SerialWorker::CancelFlag& cancelled) { return self->Load(name, cancelled); });
}

Promise<void> CloudStore::SaveAsync(SerialWorker& worker, const std::string& name, TextSource text) {
    return worker.Run<void>([self = shared_from_this(), name, text = std::move(text)](const SerialWorker::CancelFlag& cancelled) {
        // The text is asked for inside the job, not when the save is queued. An empty optional
        // ends the job successfully without calling Save.
        if (const std::optional<std::string> newest = text()) self->Save(name, *newest, cancelled);
    });
}

void CheckDocumentName(const std::string& name) {
    // The backslash is refused even where file names may contain it, so the same names are
    // accepted on each platform.
    if (name.empty() || name == "." || name == ".." || name.find_first_of("/\\") != std::string::npos)
        throw CloudError("not a plain document name: " + name);
}

std::unique_ptr<CloudStore> MakeCloudStore(const std::string& target, const std::string& token,
                                           const CloudStoreOptions& options) {
    if (target.empty()) throw CloudError("no cloud target is configured");
    if (!LooksLikeAddress(target) && LooksLikeOtherScheme(target))
        throw CloudError("unusable cloud address: only http and https are supported, not " +
                         target.substr(0, target.find(':')) + " (a folder is given as a plain path)");
    // Made absolute now, so a later change of the working folder does not move the store. The
    // token is not used for folders.
    if (!LooksLikeAddress(target))
        return std::make_unique<FolderCloudStore>(std::filesystem::absolute(target), options);
    std::string why;
    auto url = ParseUrl(target, &why);
    if (!url) throw CloudError("unusable cloud address: " + why);
    // Checked before the token is handed to a store.
    if (!url->IsTrustedTransport())
        throw CloudError("plain http is accepted only to this machine; use https for " + url->ForLog());
    return std::make_unique<HttpCloudStore>(std::move(*url), token, options);
}

}  // namespace engine::net
