/*
 * Finds the language table entry for a device tag by trying three matches, from strict to loose.
 * The translation code is looked up through the name found, so both public functions agree on the
 * entry.
 */
#include "config/DeviceLanguage.h"

#include <algorithm>
#include <cctype>

#include "config/ConfigData.h"

namespace nf {
namespace {

std::string Lower(std::string text) {
    // The lambda takes unsigned char because std::tolower is undefined for negative values other
    // than EOF.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// "ru-RU" and "ru_RU" -> "ru".
std::string PrimaryLanguage(const std::string& tag) { return Lower(tag.substr(0, tag.find_first_of("-_"))); }

// The first match in Keys() order wins, which decides between entries that share a primary
// language.
template <class Matches>
std::optional<std::string> FindName(Matches matches) {
    const auto& languages = ConfigData::Languages();
    for (const std::string& name : languages.Keys())
        if (matches(name, *languages.Find(name))) return name;
    return std::nullopt;
}

}  // namespace

std::optional<std::string> DeviceLanguageName(const std::string& tag) {
    if (tag.empty()) return std::nullopt;
    const std::string lowerTag = Lower(tag);
    if (auto name = FindName([&](const std::string&, const std::string& code) { return Lower(code) == lowerTag; }))
        return name;
    const std::string primary = PrimaryLanguage(tag);
    // "ru-UA" gets here when no code equals it; both sides are then cut to "ru", so "ru-RU"
    // matches.
    if (auto name = FindName([&](const std::string&, const std::string& code) { return PrimaryLanguage(code) == primary; }))
        return name;
    return FindName([&](const std::string& name, const std::string&) { return Lower(name) == lowerTag; });
}

std::optional<std::string> DeviceTranslationCode(const std::string& tag) {
    const std::optional<std::string> name = DeviceLanguageName(tag);
    if (!name) return std::nullopt;
    return *ConfigData::Languages().Find(*name);
}

}  // namespace nf
