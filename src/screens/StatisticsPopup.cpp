/*
 * Shows the profile's lifetime counters as text, pairing the fixed table of rows with the scene's
 * labels by index. ValueText turns each counter into words or a number, with special treatment for
 * time and the best world.
 */
#include "screens/StatisticsPopup.h"

#include <algorithm>
#include <cmath>

#include "framework/Localization.h"
#include "framework/Screens.h"
#include "platform/ui/RichText.h"
#include "profile/ProfileModule.h"

namespace nf {

const std::vector<StatisticsPopup::Row>& StatisticsPopup::Rows() {
    // The order is a contract with the labels in values: moving a row here without moving its
    // label shows a number under the wrong name.
    static const std::vector<Row> rows = {
        {"stats.kills", EntityId::Enemy},         {"stats.merges", EntityId::Merge},
        {"stats.bosses", EntityId::Boss},         {"stats.timePlayed", EntityId::Time},
        {"stats.bestWorld", EntityId::WorldsOpened}, {"stats.prestiges", EntityId::Prestige},
    };
    return rows;
}

std::string StatisticsPopup::ValueText(const ProfileData& profile, const Row& row) {
    const double value = profile.statistics.Get(row.statistic, 0.0);
    if (row.statistic == EntityId::Time) {
        const std::string text = FormatTimeHuman(static_cast<std::int64_t>(std::floor(value)));
        // When the formatter has no text for the time, the row shows a zero with the seconds unit
        // instead of staying blank.
        return text.empty() ? "0" + Localization::Translate("time.second") : text;
    }
    // The best world is at least the current one (files from before it was kept).
    if (row.statistic == EntityId::WorldsOpened) return FormatNumber(std::max<double>(value, profile.world));
    return FormatNumber(std::floor(value));
}

void StatisticsPopup::Populate() {
    const ProfileData& profile = Profile::Data();
    const auto& rows = Rows();
    // Stops at the shorter of the two lists, so a scene with fewer labels shows only the first
    // rows.
    for (std::size_t i = 0; i < rows.size() && i < values.size(); ++i)
        if (values[i]) values[i]->text = ValueText(profile, rows[i]);
}

void StatisticsPopup::Close() { Screens::Close(*this); }

}  // namespace nf
