#pragma once
// Facts about this build and this machine, and the one way to open a web address.
#include <functional>
#include <optional>
#include <string>

namespace engine::app {

// The version of this build ("0.1.0"), from the build system.
const std::string& Version();

// The user's language as a tag like "en-US" or "ru-RU", from the locale environment
// (LC_ALL, LC_MESSAGES, LANG); "en-US" when unset or "C"/"POSIX". Overridden by SetLanguage.
std::string SystemLanguage();
void SetLanguage(const std::string& tag);
// "ru_RU.UTF-8" -> "ru-RU"; "de" -> "de"; "" or "C" -> "".
std::string LocaleToTag(const std::string& locale);

// Debug builds are debug; a release build becomes one with --debug.
bool IsDebugBuild();
void SetDebugBuild(bool debug);

// Opens an http or https address with the desktop's opener, started with an argument
// vector (never through a shell). Any other scheme, or a malformed address, is refused.
bool OpenUrl(const std::string& url);
bool IsOpenableUrl(const std::string& url);
// Replaces the launcher (tests, headless runs). Null restores the desktop opener.
void SetUrlLauncher(std::function<bool(const std::string&)> launcher);

// The desktop's clipboard, reachable only where a window exists (never headless). Setting
// is false and reading gives nothing without one.
bool SetClipboardText(const std::string& text);
std::optional<std::string> ClipboardText();

}  // namespace engine::app
