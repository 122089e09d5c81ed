#pragma once
// The attention paths: the marks the profile raises (an upgrade the player can afford, a quest
// to claim) and the markers of the screens watch. A group's mark is raised with any of its
// entries: "weapon" with "weapon.Missle".
#include <string>
#include <string_view>

namespace nf::attention {

inline constexpr const char* kStarport = "starport";
inline constexpr const char* kConstructor = "constructor";
inline constexpr const char* kQuest = "quest";
inline constexpr const char* kWeapon = "weapon";
inline constexpr const char* kSkill = "skill";
inline constexpr const char* kEarnings = "earnings";

// The path of one entry of a group: Path(kWeapon, "Missle") is "weapon.Missle".
inline std::string Path(std::string_view group, std::string_view entry) {
    std::string path(group);
    path += '.';
    path += entry;
    return path;
}

}  // namespace nf::attention
