// The save import text a player pastes: every text is either refused or gives a profile that
// exports and imports again unchanged. A JSON object is also tried inside a well-formed
// wrapper, so the search reaches the record checks and not only the wrapper's.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "Quiet.h"
#include "profile/ProfileTransfer.h"

namespace {

void ImportAndCheck(std::string_view text) {
    const nf::transfer::ReadResult result = nf::transfer::ReadText(text);
    if ((result.fault == nf::transfer::Fault::None) != result.profile.has_value()) __builtin_trap();
    if (!result.profile) return;
    const nf::transfer::ReadResult again = nf::transfer::ReadText(nf::transfer::ExportText(*result.profile));
    if (!again.profile || !(*again.profile == *result.profile)) __builtin_trap();  // export loses nothing
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    ImportAndCheck(text);
    if (!text.empty() && text.front() == '{') ImportAndCheck(nf::transfer::TextOfJson(text));
    const std::optional<std::string> decoded = nf::transfer::DecodeBase64(text);
    if (decoded && nf::transfer::EncodeBase64(*decoded) != text) __builtin_trap();  // one text per byte string
    return 0;
}
