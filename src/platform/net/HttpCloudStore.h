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
    std::string Describe() const override { return "endpoint " + base_.ForLog(); }
    bool IsEndpoint() const override { return true; }

private:
    HttpRequest Request(const Url& url) const;

    Url base_;
    std::string token_;
    CloudStoreOptions options_;
};

}  // namespace engine::net
