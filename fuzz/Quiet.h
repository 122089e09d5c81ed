#pragma once
// The harnesses check and mend on purpose: their log lines go nowhere.
#include "platform/Log.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::log::SetSink([](engine::log::Level, const std::string&) {});
    return 0;
}
