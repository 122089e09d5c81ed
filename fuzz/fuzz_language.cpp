// A language file from the assets folder.
#include <cstddef>
#include <cstdint>
#include <string>

#include "Quiet.h"
#include "framework/Localization.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    try {
        // LocalizationError is the accepted refusal; any other exception escapes the harness and
        // the fuzzer reports it as a crash.
        nf::Localization::ParseLanguageFile("xx-XX", text);
    } catch (const nf::LocalizationError&) {
    }
    return 0;
}
