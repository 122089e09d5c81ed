#pragma once
// How this platform opens a web address the player asked for: the desktop's opener, or a new
// browser tab in the page. The address was already checked by OpenUrl.
#include <string>

namespace engine::app {

bool LaunchSystemOpener(const std::string& url);

}  // namespace engine::app
