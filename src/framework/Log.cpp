/*
 * Forwards text to the platform log behind one flag that Initialize reads once. The engine::Error
 * overload builds its text first, then passes the same check.
 */
#include "framework/Log.h"

#include "platform/Log.h"
#include "platform/system/App.h"

namespace nf {

bool Log::isDebug_ = false;

engine::Promise<void> Log::Initialize() {
    isDebug_ = engine::app::IsDebugBuild();
    return engine::Promise<void>::Resolved();
}

void Log::Message(const std::string& text) {
    if (isDebug_) engine::log::Info(text);
}

void Log::Error(const std::string& text) {
    if (isDebug_) engine::log::Error(text);
}

void Log::Error(const engine::Error& error) { Error(engine::ErrorText(error)); }

}  // namespace nf
