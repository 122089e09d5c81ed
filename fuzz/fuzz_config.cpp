// A balance record from the local file or the remote configuration: parsed, written, read back.
#include <cstddef>
#include <cstdint>
#include <string>

#include "Quiet.h"
#include "config/ConfigData.h"
#include "values/JsonFwd.h"
#include "values/RecordCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    nf::ConfigData config;
    try {
        config = nf::FromJsonText<nf::ConfigData>(text);
    } catch (const nf::JsonError&) {
        return 0;
    }
    nf::RecordCheck check("fuzzed config");
    config.Check(check);
    if (check.Refused()) return 0;
    nf::ConfigData reread = nf::FromJsonText<nf::ConfigData>(nf::ToJsonText(config));
    nf::RecordCheck again("fuzzed config, saved");
    reread.Check(again);
    if (again.Mended()) __builtin_trap();  // a checked record stays sane through a save
    return 0;
}
