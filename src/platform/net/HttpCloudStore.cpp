#include "platform/net/HttpCloudStore.h"

#include "platform/net/Http.h"

namespace engine::net {
namespace {

std::string ContentTypeOf(const std::string& name) {
    return name.ends_with(".json") ? "application/json" : "text/plain; charset=utf-8";
}

}  // namespace

HttpCloudStore::HttpCloudStore(Url base, std::string token, CloudStoreOptions options)
    : base_(std::move(base)), token_(std::move(token)), options_(options) {}

HttpRequest HttpCloudStore::Request(const Url& url) const {
    HttpRequest request;
    request.url = url.Origin() + url.target;
    request.bearerToken = token_;
    request.timeout = options_.timeout;
    request.maxBodyBytes = options_.maxDocumentBytes;
    return request;
}

std::string HttpCloudStore::Load(const std::string& name, const std::atomic<bool>& cancelled) {
    CheckDocumentName(name);
    const Url url = base_.Child(name);
    HttpResponse response = Perform(Request(url), &cancelled);
    if (!response.Answered()) throw CloudError(url.ForLog() + ": " + response.error);
    if (response.status == 404) throw CloudMissing("no " + name + " at " + base_.ForLog());
    if (!response.Succeeded()) throw CloudError(url.ForLog() + " answered HTTP " + std::to_string(response.status));
    return std::move(response.body);
}

void HttpCloudStore::Save(const std::string& name, const std::string& text, const std::atomic<bool>& cancelled) {
    CheckDocumentName(name);
    const Url url = base_.Child(name);
    HttpRequest request = Request(url);
    request.method = "PUT";
    request.body = text;
    request.contentType = ContentTypeOf(name);
    const HttpResponse response = Perform(request, &cancelled);
    if (!response.Answered()) throw CloudError(url.ForLog() + ": " + response.error);
    if (!response.Succeeded()) throw CloudError(url.ForLog() + " answered HTTP " + std::to_string(response.status));
}

}  // namespace engine::net
