/*
 * Turns the argument list into an Options value and fills gaps from the environment. ParseOptions
 * walks the arguments once, left to right, and stops at the first one it cannot read; strict
 * helpers check the numbers. ApplyEnvironment works on the parsed result, because it looks up a
 * variable only where the command line left that setting open.
 */
#include "app/Options.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

#include "app/ScreenSamples.h"

namespace app {
namespace {

// About 31 years of game time: more than any run, and its frames still fit a counter.
constexpr double kMaxRunSeconds = 1e9;

// The whole text must be a number: "12.5" and "1e3" pass, while "5s", "-1", "inf" and an empty
// text fail. `out` is written only on success.
bool ParseSeconds(const std::string& text, double& out) {
    char* end = nullptr;
    // strtod reports overflow through errno but never clears it, so a value left by an earlier
    // call would reject a good number.
    errno = 0;
    double v = std::strtod(text.c_str(), &end);
    if (text.empty() || *end != '\0' || errno != 0 || !std::isfinite(v) || v < 0 || v > kMaxRunSeconds) return false;
    out = v;
    return true;
}

// strtoull would accept "-1" and wrap it to the largest value, so a leading minus is refused
// first. Base 10 makes "0x10" fail, since reading stops at the x.
bool ParseSeed(const std::string& text, std::uint64_t& out) {
    if (text.empty() || text[0] == '-') return false;
    char* end = nullptr;
    errno = 0;
    unsigned long long v = std::strtoull(text.c_str(), &end, 10);
    if (*end != '\0' || errno != 0) return false;
    out = v;
    return true;
}

// Three outcomes: on, off, or nullopt for a text it does not know. An empty text counts as off,
// and case matters, so "TRUE" is not known.
std::optional<bool> ParseSwitch(const std::string& text) {
    for (const char* yes : {"1", "true", "yes", "on"})
        if (text == yes) return true;
    for (const char* no : {"", "0", "false", "no", "off"})
        if (text == no) return false;
    return std::nullopt;
}

// The screen names, indented under the option and wrapped to the help text's width.
std::string WrappedScreenNames() {
    constexpr std::size_t kIndent = 22, kWidth = 92;
    std::string text, line(kIndent, ' ');
    for (const std::string& name : OpenableScreens()) {
        // The 1 is the joining space: a line of 80 characters still takes a name of 11 (80 + 11 +
        // 1 = 92), but a name of 12 starts a new line.
        if (line.size() + name.size() + 1 > kWidth) {
            text += line + "\n";
            line.assign(kIndent, ' ');
        }
        // A line longer than the indent already holds a name, so only then is a space put in
        // front.
        line += (line.size() > kIndent ? " " : "") + name;
    }
    // The last line is still in `line` when the loop ends, so it is added here.
    return text + line + "\n";
}

}  // namespace

// Options read before a bad argument stay in the result, so callers must check `error` before
// using them. When an option with a value is repeated, the later value replaces the earlier one.
ParseResult ParseOptions(const std::vector<std::string>& args) {
    ParseResult r;
    Options& o = r.options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next argument whatever it looks like, so "--lang --debug" makes "--debug" the
        // language. Moving `i` on keeps the loop from reading the value as an option.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                r.error = a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--help" || a == "-h") o.help = true;
        else if (a == "--version") o.version = true;
        else if (a == "--headless") o.headless = true;
        else if (a == "--debug") o.debug = true;
        else if (a == "--autoplay") o.autoplay = true;
        else if (a == "--screenshot") { if (!value(v)) return r; o.screenshot = v; }
        else if (a == "--data-dir") {
            if (!value(v)) return r;
            if (v.empty()) { r.error = "--data-dir needs a folder, not an empty text"; return r; }
            o.dataDir = v;
        }
        else if (a == "--lang") { if (!value(v)) return r; o.lang = v; }
        else if (a == "--scene") { if (!value(v)) return r; o.scene = v; }
        else if (a == "--open") {
            if (!value(v)) return r;
            // Checked while parsing, so a wrong name is reported with the list of choices before
            // the game starts.
            if (!IsOpenable(v)) { r.error = "--open: no screen named '" + v + "'; one of: " + OpenableScreensText(); return r; }
            o.open = v;
        }
        else if (a == "--remote-config") { if (!value(v)) return r; o.remoteConfig = v; }
        else if (a == "--cloud") { if (!value(v)) return r; o.cloud = v; }
        else if (a == "--dev") o.dev = true;
        else if (a == "--ads") {
            if (!value(v)) return r;
            o.ads = nf::ParseAdsProvider(v);
            if (!o.ads) { r.error = "--ads needs house, never or instant, not '" + v + "'"; return r; }
        }
        else if (a == "--seconds") {
            if (!value(v)) return r;
            double s = 0;
            if (!ParseSeconds(v, s)) {
                // The cast to long prints the limit as 1000000000; to_string on the double would
                // add six decimals.
                r.error = "--seconds needs a number of seconds up to " + std::to_string(static_cast<long>(kMaxRunSeconds)) +
                          ", not '" + v + "'";
                return r;
            }
            o.seconds = s;
        } else if (a == "--seed") {
            if (!value(v)) return r;
            std::uint64_t s = 0;
            if (!ParseSeed(v, s)) { r.error = "--seed needs a whole number, not '" + v + "'"; return r; }
            o.seed = s;
        } else {
            r.error = "unknown option '" + a + "' (see --help)";
            return r;
        }
    }
    // Tested after the loop because the two options may come in either order.
    if (o.screenshot && o.headless) r.error = "--screenshot and --headless exclude each other";
    return r;
}

std::string ApplyEnvironment(Options& o, const engine::net::EnvironmentLookup& environment) {
    // With --ads given, the variable is not even looked up, so an unreadable value in it raises no
    // error.
    if (!o.ads) {
        if (auto text = environment("NEBULA_ADS")) {
            o.ads = nf::ParseAdsProvider(*text);
            if (!o.ads) return "NEBULA_ADS needs house, never or instant, not '" + *text + "'";
        }
    }
    // `dev` is a plain bool, so false here means that --dev was not given; the variable can then
    // turn it on.
    if (!o.dev) {
        if (auto text = environment("NEBULA_DEV")) {
            std::optional<bool> dev = ParseSwitch(*text);
            if (!dev) return "NEBULA_DEV needs 1 or 0, not '" + *text + "'";
            o.dev = *dev;
        }
    }
    return {};
}

// The screen names are put in at run time from the list that WrappedScreenNames reads. The other
// lines are typed by hand and have to be kept in step with ParseOptions.
std::string HelpText() {
    return std::string() + "Usage: nebula-fleet [options]\n"
           "Plays Nebula Fleet in a window; without a display use --headless or --screenshot.\n"
           "\n"
           "  --help              show this text and exit\n"
           "  --version           print the version and exit\n"
           "  --headless          run without window or sound (needs --seconds to end by itself)\n"
           "  --screenshot FILE   render offscreen and save a PNG after --seconds (default 1)\n"
           "  --seconds N         run N seconds of game time, then quit (or take the screenshot)\n"
           "  --autoplay          a bot plays and spends through taps and drags; prints a summary\n"
           "                      line each game hour and at exit\n"
           "  --data-dir DIR      keep saved data in DIR instead of the user's data folder\n"
           "  --lang CODE         use language CODE (for example en-US, ru-RU)\n"
           "  --debug             debug output even in a release build\n"
           "  --seed N            seed the random source, so a run can be repeated\n"
           "  --scene NAME        start in scene NAME instead of the splash (sample: the engine sample)\n"
           "  --open NAME         tap past the splash and open the screen NAME in the game screen:\n" +
           WrappedScreenNames() +
           "  --remote-config URL fetch the remote configuration from URL   (or $NEBULA_REMOTE_CONFIG)\n"
           "  --cloud TARGET      keep the cloud copy of the profile at an http(s) address or in a\n"
           "                      folder (or $NEBULA_CLOUD); its token only from $NEBULA_CLOUD_TOKEN\n"
           "  --ads KIND          advertisements: house (default), never or instant (or $NEBULA_ADS)\n"
           "  --dev               development mode: no sign-in or cloud copy, rewarded ads pay at\n"
           "                      once (or NEBULA_DEV=1)\n"
           "\n"
           "Headless and screenshot runs step the game at 60 frames per second of game time,\n"
           "as fast as the machine allows.\n";
}

}  // namespace app
