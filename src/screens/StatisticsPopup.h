#pragma once
// "StatisticsPopup": what the profile counts over the whole game, reached from the settings:
// enemies destroyed, merges, bosses beaten, time played, the best world and prestiges.
#include <vector>

#include "framework/Common.h"
#include "gameplay/ScreenNames.h"
#include "platform/Object.h"
#include "values/EntityId.h"

namespace engine::ui {
class RichText;
}

namespace nf {

class ProfileData;

class StatisticsPopup : public Common {
public:
    static constexpr const char* kName = screen::kStatistics;

    // One line per counter, in the order of Rows().
    std::vector<engine::Ref<engine::ui::RichText>> values;

    struct Row {
        const char* key;  // the translation of the line's name
        EntityId statistic;
    };
    // Time is the time played in seconds and WorldsOpened the best world (see
    // ProfileData::StampLastTimeUpdate).
    static const std::vector<Row>& Rows();
    // The shown text of a row's value.
    static std::string ValueText(const ProfileData& profile, const Row& row);

    using Common::Populate;
    void Populate() override;
    void Close();
};

}  // namespace nf
