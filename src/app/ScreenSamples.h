#pragma once
// What `--open NAME` can show: every screen of the game scene by name, each opened with the
// model the game itself would give it, so a screenshot shows a filled screen.
#include <string>
#include <vector>

namespace nf {
class Gameplay;
}

namespace app {

// In the order `--help` lists them.
const std::vector<std::string>& OpenableScreens();
bool IsOpenable(const std::string& name);
// "A, B, C": the names for a message.
std::string OpenableScreensText();

// Opens `name` on the running game screen with its sample model; throws what opening throws.
void OpenSample(nf::Gameplay& gameplay, const std::string& name);

}  // namespace app
