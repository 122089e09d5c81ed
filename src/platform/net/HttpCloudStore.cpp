/*
 * Loads and saves named documents over HTTP, each in a blocking and a promise form. Both forms
 * check the name, derive the document's address from the base, build the request and judge the
 * answer with the same helpers. They differ in where the exchange runs and in how a failure
 * arrives: thrown by the blocking calls, as a rejected promise from the others.
 */
#include "platform/net/HttpCloudStore.h"

#include "platform/net/Http.h"

namespace engine::net {
namespace {

// The suffix test is case-sensitive: "save.json" goes out as JSON, "save.JSON" as plain text.
std::string ContentTypeOf(const std::string& name) {
    return name.ends_with(".json") ? "application/json" : "text/plain; charset=utf-8";
}

// What an answer means, the same for the blocking and the asynchronous calls.
std::string LoadedText(HttpResponse response, const Url& url, const Url& base, const std::string& name) {
    // The order of the tests matters. Without an answer the status says nothing, so that comes
    // first; 404 must come before the general test, which would otherwise report a missing
    // document as an ordinary CloudError.
    if (!response.Answered()) throw CloudError(url.ForLog() + ": " + response.error);
    if (response.status == 404) throw CloudMissing("no " + name + " at " + base.ForLog());
    if (!response.Succeeded()) throw CloudError(url.ForLog() + " answered HTTP " + std::to_string(response.status));
    return std::move(response.body);
}

// There is no special case for 404 here: a PUT answered with 404 throws CloudError just as a 500
// does, never CloudMissing.
void CheckSaved(const HttpResponse& response, const Url& url) {
    if (!response.Answered()) throw CloudError(url.ForLog() + ": " + response.error);
    if (!response.Succeeded()) throw CloudError(url.ForLog() + " answered HTTP " + std::to_string(response.status));
}

// Turns what is thrown before a promise exists, such as by the name check, into a rejection, so
// callers handle failures in one place. T cannot be deduced from F and has to be named.
template <class T, class F>
Promise<T> RejectingWhatThrows(F start) {
    try {
        return start();
    } catch (...) {
        return Promise<T>::Rejected(std::current_exception());
    }
}

}  // namespace

HttpCloudStore::HttpCloudStore(Url base, std::string token, CloudStoreOptions options)
    : base_(std::move(base)), token_(std::move(token)), options_(options) {}

HttpRequest HttpCloudStore::Request(const Url& url) const {
    HttpRequest request;
    request.url = url.Origin() + url.target;
    request.bearerToken = token_;
    request.timeout = options_.timeout;
    // This caps the answer's body, not the one being sent.
    request.maxBodyBytes = options_.maxDocumentBytes;
    return request;
}

HttpRequest HttpCloudStore::PutRequest(const Url& url, const std::string& name, std::string text) const {
    HttpRequest request = Request(url);
    request.method = "PUT";
    request.body = std::move(text);
    request.contentType = ContentTypeOf(name);
    return request;
}

std::string HttpCloudStore::Load(const std::string& name, const std::atomic<bool>& cancelled) {
    CheckDocumentName(name);
    const Url url = base_.Child(name);
    return LoadedText(Perform(Request(url), &cancelled), url, base_, name);
}

void HttpCloudStore::Save(const std::string& name, const std::string& text, const std::atomic<bool>& cancelled) {
    CheckDocumentName(name);
    const Url url = base_.Child(name);
    CheckSaved(Perform(PutRequest(url, name, text), &cancelled), url);
}

Promise<std::string> HttpCloudStore::LoadAsync(SerialWorker& worker, const std::string& name) {
    return RejectingWhatThrows<std::string>([&] {
        CheckDocumentName(name);
        const Url url = base_.Child(name);
        // The continuation runs after this call has returned, so it holds copies of the addresses
        // and the name and does not touch the store.
        return worker.Exchange(Request(url)).Then([url, base = base_, name](const HttpResponse& response) {
            return LoadedText(response, url, base, name);
        });
    });
}

// The queued request holds a shared reference to the store, which keeps it alive until its turn;
// the store must therefore be owned by a shared_ptr.
Promise<void> HttpCloudStore::SaveAsync(SerialWorker& worker, const std::string& name, TextSource text) {
    return RejectingWhatThrows<void>([&] {
        CheckDocumentName(name);
        const Url url = base_.Child(name);
        // The request is made when its turn comes, from the newest text; the token travels in
        // it, as in every request of this store.
        auto makeRequest = [self = std::static_pointer_cast<const HttpCloudStore>(shared_from_this()), url, name,
                            text = std::move(text)]() -> std::optional<HttpRequest> {
            std::optional<std::string> newest = text();
            if (!newest) return std::nullopt;
            return self->PutRequest(url, name, std::move(*newest));
        };
        return worker.ExchangeWhenDue(std::move(makeRequest)).Then([url](const std::optional<HttpResponse>& response) {
            // No response means the text source had nothing to send; the promise then resolves
            // just as after a successful save.
            if (response) CheckSaved(*response, url);
        });
    });
}

}  // namespace engine::net
