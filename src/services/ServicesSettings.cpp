/*
 * Keeps the one settings object that the setter overwrites and the getters read; command-line
 * words become providers by exact match.
 */
#include "services/ServicesSettings.h"

namespace nf {
namespace {

ServicesSettings& Current() {
    // Made on first use, so start-up order between files does not matter.
    static ServicesSettings settings;
    return settings;
}

}  // namespace

std::optional<AdsProvider> ParseAdsProvider(std::string_view text) {
    if (text == "house") return AdsProvider::House;
    if (text == "never") return AdsProvider::Never;
    if (text == "instant") return AdsProvider::Instant;
    return std::nullopt;
}

void SetServicesSettings(const ServicesSettings& settings) { Current() = settings; }
const ServicesSettings& GetServicesSettings() { return Current(); }
bool IsDevelopmentBuild() { return Current().developmentBuild; }

}  // namespace nf
