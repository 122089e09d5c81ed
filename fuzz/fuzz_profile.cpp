// A saved profile from disk, a backup or the cloud: parsed, checked, written and read back.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "Quiet.h"
#include "profile/ProfileData.h"
#include "values/JsonFwd.h"
#include "values/RecordCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    nf::ProfileData profile;
    try {
        profile = nf::ParseProfileText(text);
    } catch (const nf::JsonError&) {
        return 0;
    }
    nf::RecordCheck check("fuzzed profile");
    profile.Check(check);
    const std::string saved = nf::ToJsonText(profile);
    nf::RecordCheck again("fuzzed profile, saved");
    nf::ProfileData reread = nf::ParseProfileText(saved);
    reread.Check(again);
    if (again.Mended()) __builtin_trap();  // a checked record stays sane through a save
    return 0;
}
