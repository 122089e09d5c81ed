/*
 * Turns one resource and amount pair into an icon and a text, with Time written as a duration.
 */
#include "screens/PriceResource.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "framework/GameAssets.h"
#include "platform/ui/Image.h"
#include "platform/ui/RichText.h"

namespace nf {
namespace {

std::string AmountText(EntityId entity, double amount) {
    if (entity != EntityId::Time) return Common::FormatNumber(amount);
    // A duration that has no whole number of seconds shows nothing rather than garbage.
    const double seconds = std::trunc(amount);
    // The cast needs a value that fits. The int64 maximum rounds up to 2^63 as a double, which no
    // longer fits, hence >= rather than >. NaN and infinity are refused too; 90.7 passes as 90.
    if (!std::isfinite(seconds) || std::fabs(seconds) >= static_cast<double>(std::numeric_limits<std::int64_t>::max()))
        return "";
    return Common::FormatTimeHuman(static_cast<std::int64_t>(seconds));
}

}  // namespace

void PriceResource::Populate() {
    const PriceEntry* entry = Model();
    if (!entry) return;
    if (text) text->text = AmountText(entry->first, entry->second);
    if (icon) icon->sprite = GameAssets::LoadSprite("Entity\\" + ToString(entry->first));
}

}  // namespace nf
