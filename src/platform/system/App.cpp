/*
 * Gives the game its version, language, debug flag, web links and clipboard. Settings that can be
 * replaced live in function-local statics returned by reference, so setters and getters share one
 * value, created on first use. Links pass IsOpenableUrl before they reach the launcher, and
 * clipboard calls go through SDL.
 */
#include "platform/system/App.h"

#include <cctype>
#include <cstdlib>

#include <SDL.h>

#include "platform/Log.h"
#include "platform/SdlCalls.h"
#include "platform/system/SystemOpener.h"

namespace engine::app {
namespace {

std::string& LanguageOverride() {
    static std::string tag;
    return tag;
}

bool& DebugFlag() {
#ifdef NDEBUG
    static bool debug = false;
#else
    static bool debug = true;
#endif
    return debug;
}

std::function<bool(const std::string&)>& Launcher() {
    static std::function<bool(const std::string&)> launcher = LaunchSystemOpener;
    return launcher;
}

}  // namespace

const std::string& Version() {
    static const std::string version = NF_VERSION;
    return version;
}

std::string LocaleToTag(const std::string& locale) {
    // Cuts off the encoding and modifier, so "de_DE.UTF-8@euro" becomes "de_DE" and is returned as
    // "de-DE".
    std::string base = locale.substr(0, locale.find_first_of(".@"));
    if (base.empty() || base == "C" || base == "POSIX") return "";
    auto sep = base.find_first_of("_-");
    if (sep == std::string::npos) return base;
    return base.substr(0, sep) + "-" + base.substr(sep + 1);
}

std::string SystemLanguage() {
    if (!LanguageOverride().empty()) return LanguageOverride();
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(var);
        if (!value || !*value) continue;
        std::string tag = LocaleToTag(value);
        // "C" and "POSIX" give an empty tag, so the search moves on to the next variable.
        if (!tag.empty()) return tag;
    }
    return "en-US";
}

void SetLanguage(const std::string& tag) { LanguageOverride() = tag; }

bool IsDebugBuild() { return DebugFlag(); }
void SetDebugBuild(bool debug) { DebugFlag() = debug; }

bool IsOpenableUrl(const std::string& url) {
    std::string lower;
    for (char c : url.substr(0, 8)) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    bool scheme = lower.rfind("http://", 0) == 0 || lower.rfind("https://", 0) == 0;
    if (!scheme) return false;
    std::size_t hostStart = url.find("://") + 3;
    if (hostStart >= url.size() || url[hostStart] == '/') return false;  // no host
    for (char c : url)
        if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f) return false;  // spaces, controls
    return true;
}

bool OpenUrl(const std::string& url) {
    if (!IsOpenableUrl(url)) {
        log::Error("Refused to open address: " + url);
        return false;
    }
    return Launcher()(url);
}

void SetUrlLauncher(std::function<bool(const std::string&)> launcher) {
    // An empty function restores the system opener, so OpenUrl always has something to call.
    Launcher() = launcher ? std::move(launcher) : std::function<bool(const std::string&)>(LaunchSystemOpener);
}

bool SetClipboardText(const std::string& text) {
    // SDL's clipboard belongs to its video subsystem, so without that the call fails early.
    if (Sdl().WasInit(SDL_INIT_VIDEO) == 0) return false;
    return Sdl().SetClipboardText(text.c_str()) == 0;
}

std::optional<std::string> ClipboardText() {
    if (Sdl().WasInit(SDL_INIT_VIDEO) == 0 || !Sdl().HasClipboardText()) return std::nullopt;
    char* raw = Sdl().GetClipboardText();
    if (!raw) return std::nullopt;
    std::string text(raw);
    // SDL allocated this text, so SDL's own free must release it, after the copy is made.
    Sdl().free(raw);
    return text;
}

}  // namespace engine::app
