#pragma once
// Documents behind an HTTP(S) endpoint: GET and PUT of address + "/" + name, with a bearer
// token. 404 means "no such document"; any other non-2xx answer is a failure.
#include "platform/net/CloudStore.h"
#include "platform/net/Http.h"
#include "platform/net/Url.h"

namespace engine::net {

class HttpCloudStore final : public CloudStore {
public:
    HttpCloudStore(Url base, std::string token, CloudStoreOptions options);

    void Open(const std::atomic<bool>&) override {}
    std::string Load(const std::string& name, const std::atomic<bool>& cancelled) override;
    void Save(const std::string& name, const std::string& text, const std::atomic<bool>& cancelled) override;
    Promise<void> OpenAsync(SerialWorker&) override { return Promise<void>::Resolved(); }
    Promise<std::string> LoadAsync(SerialWorker& worker, const std::string& name) override;
    Promise<void> SaveAsync(SerialWorker& worker, const std::string& name, TextSource text) override;
    std::string Describe() const override { return "endpoint " + base_.ForLog(); }
    bool IsEndpoint() const override { return true; }

private:
    HttpRequest Request(const Url& url) const;
    HttpRequest PutRequest(const Url& url, const std::string& name, std::string text) const;

    Url base_;
    std::string token_;
    CloudStoreOptions options_;
};

}  // namespace engine::net
