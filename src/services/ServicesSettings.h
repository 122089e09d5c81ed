#pragma once
// How the platform services run, chosen on the command line:
//   --ads house|never|instant   which ad network answers (house advertisements by default)
//   --dev                       the development build: rewarded advertisements pay at once
// Set before Game::Init; the modules read it when they start.
#include <optional>
#include <string_view>

namespace nf {

enum class AdsProvider { House, Never, Instant };

// "house", "never" or "instant"; empty for anything else.
std::optional<AdsProvider> ParseAdsProvider(std::string_view text);

struct ServicesSettings {
    AdsProvider ads = AdsProvider::House;
    bool developmentBuild = false;
};

void SetServicesSettings(const ServicesSettings& settings);
const ServicesSettings& GetServicesSettings();
bool IsDevelopmentBuild();

}  // namespace nf
