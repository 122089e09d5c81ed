// nf_artgen: draws every picture of the game into an assets folder.
#include <charconv>
#include <chrono>
#include <cstdio>
#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

#include "Catalogue.h"
#include "Generator.h"

namespace {

// What the command line asked for. After Parse at least one of `outDir` and `sheet` is set. `only`
// and `cell` matter just for the sheet.
struct Options {
    std::optional<std::string> outDir;
    std::optional<std::string> sheet;
    std::string only;
    unsigned threads = 0;
    int cell = 136;
};

constexpr const char* kUsage =
    "usage: nf_artgen [OUT_DIR] [--sheet FILE.png [--only PATH_PREFIX] [--cell PIXELS]] [--threads N]\n"
    "  OUT_DIR   the assets root to write every picture and manifest.txt into\n"
    "  --sheet   also write a contact sheet of the pictures (optionally only some)\n";

// Accepts digits that fill the whole text. std::from_chars stops at the first other character, so
// "12px" fails the end test, and empty text or a number too big for int sets the error. Zero
// passes.
int WholeNumber(std::string_view option, const std::string& text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size() || value < 0)
        throw std::invalid_argument(std::string(option) + " needs a whole number, not '" + text + "'");
    return value;
}

Options Parse(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // Takes the next argument and moves `i` past it, so the loop doesn't read a value as an
        // option. The value isn't inspected: in "--sheet --only" the sheet's file is named
        // "--only".
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) throw std::invalid_argument(std::string(arg) + " needs a value");
            return argv[++i];
        };
        if (arg == "--sheet") o.sheet = value();
        else if (arg == "--only") o.only = value();
        else if (arg == "--cell") o.cell = WholeNumber(arg, value());
        else if (arg == "--threads") o.threads = static_cast<unsigned>(WholeNumber(arg, value()));
        else if (arg.substr(0, 2) == "--") throw std::invalid_argument("unknown option " + std::string(arg));
        else if (o.outDir) throw std::invalid_argument("more than one output folder given");
        else o.outDir = std::string(arg);
    }
    if (!o.outDir && !o.sheet) throw std::invalid_argument("nothing to do");
    return o;
}

}  // namespace

// Bad arguments print the usage text, other failures only their message, and both return 1.
// std::invalid_argument derives from std::exception, so its handler has to come first.
int main(int argc, char** argv) {
    try {
        const Options options = Parse(argc, argv);
        const artgen::Pictures pictures = artgen::Catalogue();
        // Starts after the catalogue is built, so the time covers only the writing.
        const auto start = std::chrono::steady_clock::now();
        if (options.outDir) artgen::Generate(pictures, *options.outDir, options.threads);
        if (options.sheet) artgen::WriteSheet(pictures, *options.sheet, options.only, options.cell);
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        std::printf("nf_artgen: %zu pictures, %zu files in %.2f s\n", pictures.size(),
                    artgen::ManifestOf(pictures).size(), took.count());
        return 0;
    } catch (const std::invalid_argument& e) {
        std::fprintf(stderr, "nf_artgen: %s\n%s", e.what(), kUsage);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "nf_artgen: error: %s\n", e.what());
    }
    return 1;
}
