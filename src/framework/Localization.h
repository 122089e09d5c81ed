#pragma once
// Translated texts by key for the current language. Language files are the text assets of the
// folder "Localization": one flat JSON object of key -> text per language, named by its code
// ("en-US.json"). Keys are matched in lower case; texts may hold "{1}", "{2}", ... placeholders.
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/Promise.h"

namespace nf {

// A language file that cannot be used: not a JSON object of strings, or a key given twice.
class LocalizationError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Localization {
public:
    static constexpr const char* kFolder = "Localization";
    // Used while no language is set.
    static constexpr const char* kDefaultLanguage = "en-US";

    // Maps the device's language (engine::app::SystemLanguage()) to a translation code, or
    // none when the game has no translation for it. The configuration installs its table here.
    using LanguageTable = std::function<std::optional<std::string>(const std::string& deviceLanguage)>;
    static void SetLanguageTable(LanguageTable table);

    // What a language file may hold.
    static constexpr std::size_t kMaxEntries = 20000;
    static constexpr std::size_t kMaxTextBytes = 8192;

    // Loads the files; always resolves, so start-up goes on whatever the files hold.
    static engine::Promise<void> Initialize();
    // Takes the device language when the table knows it, then (re)loads every language file
    // found. A bad file is skipped with an error line (a table loaded before stays); when the
    // current language has no usable table, the current language becomes kDefaultLanguage.
    static void RefreshLanguages();

    using Table = std::unordered_map<std::string, std::string>;
    // The table of one file. Throws LocalizationError for a file that cannot be used.
    static Table ParseLanguageFile(const std::string& code, const std::string& text);

    // The text of `key` in the current language; when missing, `key` itself, or "" with restrict.
    static std::string Translate(const std::string& key, bool restrict = false);
    // The same text without a copy: the table's own, or `key` itself when missing (so it lives
    // as long as `key`). For a view shown again and again that writes it into kept storage.
    static const std::string& TranslateRef(const std::string& key);
    // The text with "{1}" replaced by values[0], "{2}" by values[1], and so on.
    static std::string Translate(const std::string& key, const std::vector<std::string>& values);

    // The current language code ("" while none is set).
    static const std::string& currentLanguage() { return language_; }
    // Sets it and publishes SwitchLanguage with the code. A language whose file is broken
    // becomes kDefaultLanguage instead (with an error line).
    static void SetCurrentLanguage(const std::string& code);
    // Sets it without publishing, for a caller that announces the change itself (the profile).
    static void SetLanguageQuietly(std::string code);

    // Codes that have a loaded file, in code order.
    static std::vector<std::string> LoadedLanguages();

    static void ResetForTests();

private:
    static std::string Usable(const std::string& code);
    static const std::string* Find(const std::string& language, const std::string& key);
    static void ReportMissing(const std::string& language, const std::string& key);

    static std::string language_;
    static std::map<std::string, Table> translations_;
    static std::set<std::string> broken_;  // codes whose file could not be read
    static std::unordered_set<std::string> missing_;  // "language\nkey" already reported
};

}  // namespace nf
