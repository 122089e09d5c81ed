#pragma once
// The framework's debug log. Lines reach the platform log only once the module has started
// and only in debug builds; start-up texts that must always appear use engine::log directly.
#include <string>

#include "platform/Promise.h"

namespace nf {

class Log {
public:
    // Reads the build's debug flag.
    static engine::Promise<void> Initialize();

    static void Message(const std::string& text);
    static void Error(const std::string& text);
    static void Error(const engine::Error& error);

    static bool IsDebug() { return isDebug_; }

    static void ResetForTests() { isDebug_ = false; }

private:
    static bool isDebug_;
};

}  // namespace nf
