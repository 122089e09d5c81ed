#pragma once
// Documents as files of one folder, written atomically so a sync tool never copies half a file.
#include <filesystem>

#include "platform/net/CloudStore.h"

namespace engine::net {

class FolderCloudStore final : public CloudStore {
public:
    FolderCloudStore(std::filesystem::path folder, CloudStoreOptions options);

    void Open(const std::atomic<bool>& cancelled) override;
    std::string Load(const std::string& name, const std::atomic<bool>& cancelled) override;
    void Save(const std::string& name, const std::string& text, const std::atomic<bool>& cancelled) override;
    std::string Describe() const override { return "folder " + folder_.string(); }
    bool IsEndpoint() const override { return false; }

private:
    std::filesystem::path folder_;
    CloudStoreOptions options_;
};

}  // namespace engine::net
