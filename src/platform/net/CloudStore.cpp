#include "platform/net/CloudStore.h"

#include "platform/net/FolderCloudStore.h"
#include "platform/net/HttpCloudStore.h"

namespace engine::net {
namespace {

bool LooksLikeAddress(const std::string& target) {
    std::string head = target.substr(0, 8);
    for (char& c : head) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return head.starts_with("http://") || head.starts_with("https://");
}

}  // namespace

void CheckDocumentName(const std::string& name) {
    if (name.empty() || name == "." || name == ".." || name.find_first_of("/\\") != std::string::npos)
        throw CloudError("not a plain document name: " + name);
}

std::unique_ptr<CloudStore> MakeCloudStore(const std::string& target, const std::string& token,
                                           const CloudStoreOptions& options) {
    if (target.empty()) throw CloudError("no cloud target is configured");
    if (!LooksLikeAddress(target))
        return std::make_unique<FolderCloudStore>(std::filesystem::absolute(target), options);
    std::string why;
    auto url = ParseUrl(target, &why);
    if (!url) throw CloudError("unusable cloud address: " + why);
    if (!url->IsTrustedTransport())
        throw CloudError("plain http is accepted only to this machine; use https for " + url->ForLog());
    return std::make_unique<HttpCloudStore>(std::move(*url), token, options);
}

}  // namespace engine::net
