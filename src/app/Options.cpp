#include "app/Options.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace app {
namespace {

bool ParseSeconds(const std::string& text, double& out) {
    char* end = nullptr;
    errno = 0;
    double v = std::strtod(text.c_str(), &end);
    if (text.empty() || *end != '\0' || errno != 0 || !std::isfinite(v) || v < 0) return false;
    out = v;
    return true;
}

bool ParseSeed(const std::string& text, std::uint64_t& out) {
    if (text.empty() || text[0] == '-') return false;
    char* end = nullptr;
    errno = 0;
    unsigned long long v = std::strtoull(text.c_str(), &end, 10);
    if (*end != '\0' || errno != 0) return false;
    out = v;
    return true;
}

}  // namespace

ParseResult ParseOptions(const std::vector<std::string>& args) {
    ParseResult r;
    Options& o = r.options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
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
        else if (a == "--screenshot") { if (!value(v)) return r; o.screenshot = v; }
        else if (a == "--data-dir") { if (!value(v)) return r; o.dataDir = v; }
        else if (a == "--lang") { if (!value(v)) return r; o.lang = v; }
        else if (a == "--seconds") {
            if (!value(v)) return r;
            double s = 0;
            if (!ParseSeconds(v, s)) { r.error = "--seconds needs a number of seconds, not '" + v + "'"; return r; }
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
    if (o.screenshot && o.headless) r.error = "--screenshot and --headless exclude each other";
    return r;
}

std::string HelpText() {
    return "Usage: nebula-fleet [options]\n"
           "Plays Nebula Fleet in a window; without a display use --headless or --screenshot.\n"
           "\n"
           "  --help              show this text and exit\n"
           "  --version           print the version and exit\n"
           "  --headless          run without window or sound (needs --seconds to end by itself)\n"
           "  --screenshot FILE   render offscreen and save a PNG after --seconds (default 1)\n"
           "  --seconds N         run N seconds of game time, then quit (or take the screenshot)\n"
           "  --data-dir DIR      keep saved data in DIR instead of the user's data folder\n"
           "  --lang CODE         use language CODE (for example en-US, ru-RU)\n"
           "  --debug             debug output even in a release build\n"
           "  --seed N            seed the random source, so a run can be repeated\n"
           "\n"
           "Headless and screenshot runs step the game at 60 frames per second of game time,\n"
           "as fast as the machine allows.\n";
}

}  // namespace app
