#pragma once
#include "app/Options.h"

namespace app {

// Runs the game as the options say; returns the process exit code.
int RunProgram(const Options& options);

// The run-wide settings the options name: debug build, language, data folder, random seed,
// the log file and the assets folder.
void ApplyOptions(const Options& options);

}  // namespace app
