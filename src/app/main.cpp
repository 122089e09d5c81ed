/*
 * Parses the arguments, applies the environment to the resulting options and runs the program; an
 * error text from either of the first two steps goes to stderr and exits with 2.
 */
#include <cstdio>
#include <string>
#include <vector>

#include "app/Options.h"
#include "app/Program.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    app::ParseResult parsed = app::ParseOptions(args);
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "nebula-fleet: %s\n", parsed.error.c_str());
        return 2;
    }
    if (std::string error = app::ApplyEnvironment(parsed.options); !error.empty()) {
        std::fprintf(stderr, "nebula-fleet: %s\n", error.c_str());
        return 2;
    }
    return app::RunProgram(parsed.options);
}
