#pragma once
// The platform names the device language by tag ("ru-RU", "ru", "en-GB"); the configuration's
// language table keys it by name ("Russian") and maps the name to a translation code
// ("ru-RU"). A tag matches an entry whose code is the same tag, else one whose code has the
// same primary language ("ru-UA" -> Russian), else an entry named by the tag itself.
#include <optional>
#include <string>

namespace nf {

// The table's name for the device language; none when the game has no translation for it.
std::optional<std::string> DeviceLanguageName(const std::string& tag);
// The translation code for the device language; none when the game has no translation for it.
std::optional<std::string> DeviceTranslationCode(const std::string& tag);

}  // namespace nf
