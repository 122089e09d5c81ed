/*
 * Points the shared asset catalogue at a fresh temporary folder and puts the earlier root back on
 * destruction. Nested instances must end in reverse order, or a stale root is restored.
 */
#pragma once
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "platform/assets/Assets.h"

namespace nf::test {

// A scratch asset folder that the shared catalogue reads from while this object lives.
class TempAssets {
public:
    TempAssets() : previousRoot_(engine::Assets::Shared().Root()) {
        static int counter = 0;
        // The process id separates test programs running side by side, the counter separates
        // instances within one.
        root_ = std::filesystem::temp_directory_path() /
                ("nf-framework-assets-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
        std::filesystem::create_directories(root_);
        engine::Assets::Shared().SetRoot(root_);
    }
    ~TempAssets() {
        // The root is restored before the folder goes, so the catalogue is not left on a deleted
        // path.
        engine::Assets::Shared().SetRoot(previousRoot_);
        std::error_code ignored;
        // The error-code overload reports failure without throwing from the destructor.
        std::filesystem::remove_all(root_, ignored);
    }
    // A copy would delete the same folder and restore the root a second time.
    TempAssets(const TempAssets&) = delete;
    TempAssets& operator=(const TempAssets&) = delete;

    void WriteLanguage(const std::string& code, const std::string& json) {
        // An output stream does not create missing directories.
        std::filesystem::create_directories(root_ / "Localization");
        std::ofstream(root_ / "Localization" / (code + ".json"), std::ios::binary) << json;
    }

private:
    std::filesystem::path previousRoot_;
    std::filesystem::path root_;
};

}  // namespace nf::test
