#pragma once
// The player's volume settings as the audio modules read them. The profile module installs
// the source at start-up; without one (no profile loaded) both volumes are full.
#include <functional>
#include <optional>

namespace nf {

struct AudioVolumes {
    float sounds = 1;  // 0 to 1
    float music = 1;   // 0 to 1
};

namespace ProfileVolumes {

// Answers the current profile's settings, or none while no profile is loaded.
using Source = std::function<std::optional<AudioVolumes>()>;
void SetSource(Source source);

float Sounds();
float Music();

}  // namespace ProfileVolumes
}  // namespace nf
