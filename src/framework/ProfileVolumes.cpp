/*
 * Asks the installed source afresh on each call; without a source, or when it answers with no
 * value, the AudioVolumes defaults apply.
 */
#include "framework/ProfileVolumes.h"

namespace nf::ProfileVolumes {
namespace {

Source& Installed() {
    static Source source;
    return source;
}

AudioVolumes Current() {
    const Source& source = Installed();
    if (!source) return {};
    return source().value_or(AudioVolumes{});
}

}  // namespace

void SetSource(Source source) { Installed() = std::move(source); }

float Sounds() { return Current().sounds; }
float Music() { return Current().music; }

}  // namespace nf::ProfileVolumes
