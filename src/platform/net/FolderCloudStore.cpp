/*
 * Keeps each document as a file directly under folder_. Load and Save check the name before
 * building a path from it, and storage failures come out as CloudError. The calls do not look at
 * the cancel flag, so one that has started runs to its end.
 */
#include "platform/net/FolderCloudStore.h"

#include "platform/system/Storage.h"

namespace engine::net {
namespace fs = std::filesystem;

FolderCloudStore::FolderCloudStore(fs::path folder, CloudStoreOptions options)
    : folder_(std::move(folder)), options_(options) {}

void FolderCloudStore::Open(const std::atomic<bool>&) {
    std::error_code ec;
    fs::create_directories(folder_, ec);
    // This test decides, not the result of create_directories, so a folder that already exists is
    // fine.
    if (!fs::is_directory(folder_, ec)) throw CloudError("cannot use the folder " + folder_.string() + ": " + ec.message());
}

std::string FolderCloudStore::Load(const std::string& name, const std::atomic<bool>&) {
    CheckDocumentName(name);
    const fs::path path = folder_ / name;
    std::error_code ec;
    if (!fs::exists(path, ec)) throw CloudMissing("no " + name + " in " + folder_.string());
    const auto size = fs::file_size(path, ec);
    if (ec) throw CloudError("cannot read " + path.string() + ": " + ec.message());
    // Checked before reading, so an oversized file is not pulled into memory. A file of exactly
    // the limit, 1048576 bytes by default, still loads.
    if (size > options_.maxDocumentBytes)
        throw CloudError(path.string() + " is larger than " + std::to_string(options_.maxDocumentBytes) + " bytes");
    auto result = storage::ReadText(path.string());
    if (!result.text) throw CloudError(result.error);
    return std::move(*result.text);
}

void FolderCloudStore::Save(const std::string& name, const std::string& text, const std::atomic<bool>&) {
    CheckDocumentName(name);
    std::string error;
    if (!storage::WriteTextAtomic((folder_ / name).string(), text, &error)) throw CloudError(error);
}

}  // namespace engine::net
