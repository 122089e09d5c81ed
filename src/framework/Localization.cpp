/*
 * Parses language files into one table per language and answers lookups from the current
 * language's table. RefreshLanguages notes in broken_ the codes whose file failed with no earlier
 * table to serve, and each way of setting the language passes through Usable, which replaces such
 * codes. A missing text falls back to its key, not to another language. Only SetCurrentLanguage
 * announces a change to subscribers.
 */
#include "framework/Localization.h"

#include <algorithm>
#include <cctype>

#include "framework/Log.h"
#include "framework/Rx.h"
#include "platform/Log.h"
#include "platform/Promise.h"
#include "platform/assets/Assets.h"
#include "platform/system/App.h"
#include "values/Json.h"

namespace nf {

std::string Localization::language_;
std::map<std::string, Localization::Table> Localization::translations_;
std::set<std::string> Localization::broken_;
std::unordered_set<std::string> Localization::missing_;

namespace {

Localization::LanguageTable& LanguageTableStorage() {
    static Localization::LanguageTable table;
    return table;
}

void LowerInPlace(std::string& text) {
    // Works byte by byte, so a letter of several UTF-8 bytes is not lowered as a unit. The
    // unsigned char matters: tolower is undefined for negative values other than EOF.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
}

std::string Lower(std::string text) {
    LowerInPlace(text);
    return text;
}

void ReplaceAll(std::string& text, const std::string& what, const std::string& with) {
    // The search resumes behind the inserted text, so a replacement that contains the searched
    // text is not replaced again. The searched text must not be empty, or the loop would never
    // end.
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
}

}  // namespace

void Localization::SetLanguageTable(LanguageTable table) { LanguageTableStorage() = std::move(table); }

engine::Promise<void> Localization::Initialize() {
    try {
        RefreshLanguages();
    } catch (...) {
        engine::log::Error("Localization: " + engine::ErrorText(std::current_exception()));
    }
    return engine::Promise<void>::Resolved();
}

void Localization::RefreshLanguages() {
    if (const LanguageTable& table = LanguageTableStorage()) {
        // A code from the table overrides even a language set earlier through SetCurrentLanguage;
        // without one the earlier language stays.
        if (std::optional<std::string> code = table(engine::app::SystemLanguage())) language_ = *code;
    }
    const auto files = engine::Assets::Shared().LoadTexts(kFolder);
    if (files) {
        for (const auto& [code, text] : *files) {
            try {
                // Parsing finishes before the assignment, so a file that throws leaves the table
                // of an earlier load untouched.
                translations_[code] = ParseLanguageFile(code, text);
                broken_.erase(code);
            } catch (const LocalizationError& error) {
                engine::log::Error(std::string(error.what()) + "; the file is skipped");
                if (!translations_.contains(code)) broken_.insert(code);
            }
        }
    }
    // Has to follow the loop, because only then is it known which codes are broken.
    language_ = Usable(language_);
}

std::string Localization::Usable(const std::string& code) {
    // A code with no file at all is not in broken_ and passes unchanged; lookups then return their
    // keys. The default passes even when broken, as there is nothing further to fall back to.
    if (!broken_.contains(code) || code == kDefaultLanguage) return code;
    engine::log::Error("Localization: the texts of '" + code + "' cannot be read; " + kDefaultLanguage + " is used");
    return kDefaultLanguage;
}

void Localization::SetLanguageQuietly(std::string code) { language_ = Usable(code); }

Localization::Table Localization::ParseLanguageFile(const std::string& code, const std::string& text) {
    const std::string where = "Localization file '" + code + "'";
    std::vector<std::string> repeated;
    Json json;
    try {
        json = ParseJson(text, &repeated);
    } catch (const JsonError& e) {
        throw LocalizationError(where + " is not valid JSON: " + e.what());
    }
    if (!json.is_object()) throw LocalizationError(where + " is not a JSON object");
    if (json.size() > kMaxEntries)
        throw LocalizationError(where + " has " + std::to_string(json.size()) + " texts, more than " + std::to_string(kMaxEntries));
    const auto twice = [&where](const std::string& key) {
        return LocalizationError(where + " has the key '" + key + "' twice (keys are compared in lower case)");
    };
    if (!repeated.empty()) throw twice(repeated.front());
    Table table;
    for (const auto& [key, value] : json.items()) {
        // Catches keys that differ only in case: with "Play" and "play" in one file, the second
        // finds "play" already taken. Repeats listed by the parser were refused above.
        if (table.count(Lower(key))) throw twice(key);
        if (!value.is_string() && !value.is_null())
            throw LocalizationError(where + ": the text of '" + key + "' is not a string");
        // A null value becomes an empty text that counts as present, so lookups return "" and
        // report nothing missing.
        std::string textOf = value.is_null() ? std::string() : value.get<std::string>();
        if (textOf.size() > kMaxTextBytes)
            throw LocalizationError(where + ": the text of '" + key + "' is longer than " + std::to_string(kMaxTextBytes) + " bytes");
        table.emplace(Lower(key), std::move(textOf));
    }
    return table;
}

std::string Localization::Translate(const std::string& key, bool restrict) {
    const std::string& lang = language_.empty() ? std::string(kDefaultLanguage) : language_;
    // With no table for the language the key comes back even with restrict, and nothing is
    // reported.
    if (!translations_.count(lang)) return key;
    if (const std::string* text = Find(lang, key)) return *text;
    if (restrict) return {};
    ReportMissing(lang, key);
    return key;
}

// A reference into a table ends when RefreshLanguages replaces that table, so do not hold it
// across a reload.
const std::string& Localization::TranslateRef(const std::string& key) {
    // A kept string lets both branches below be lvalues, so lang binds to one of them without a
    // copy.
    static const std::string kDefault(kDefaultLanguage);
    const std::string& lang = language_.empty() ? kDefault : language_;
    if (!translations_.count(lang)) return key;
    if (const std::string* text = Find(lang, key)) return *text;
    ReportMissing(lang, key);
    return key;
}

// The text of `key` in the loaded table of `language`, or null.
const std::string* Localization::Find(const std::string& language, const std::string& key) {
    const auto table = translations_.find(language);
    if (table == translations_.end()) return nullptr;
    thread_local std::string lowered;  // kept: a lookup allocates nothing once warm
    lowered.assign(key);
    LowerInPlace(lowered);
    const auto text = table->second.find(lowered);
    return text != table->second.end() ? &text->second : nullptr;
}

// Reports are remembered across reloads; only ResetForTests empties the set.
void Localization::ReportMissing(const std::string& language, const std::string& key) {
    // Once per key and language: a label refreshed every frame must not flood the log.
    if (missing_.insert(language + '\n' + key).second) Log::Error("Missing translation (" + language + "): " + key);
}

std::string Localization::Translate(const std::string& key, const std::vector<std::string>& values) {
    std::string text = Translate(key, false);
    // Values go in one after another: "Buy {1} for {2}" with "3" and "50" becomes "Buy 3 for {2}",
    // then "Buy 3 for 50". A first value that itself holds "{2}" would therefore be filled too.
    // Placeholders without a value stay as they are.
    for (std::size_t i = 0; i < values.size(); ++i) ReplaceAll(text, "{" + std::to_string(i + 1) + "}", values[i]);
    return text;
}

void Localization::SetCurrentLanguage(const std::string& code) {
    // Stored before publishing, since subscribers such as LocalizedText translate with it at once.
    // The message carries the code in use, which may differ from the one asked for.
    language_ = Usable(code);
    Rx::Publish(MessageId::SwitchLanguage, language_);
}

std::vector<std::string> Localization::LoadedLanguages() {
    std::vector<std::string> codes;
    for (const auto& [code, table] : translations_) codes.push_back(code);
    return codes;
}

void Localization::ResetForTests() {
    language_.clear();
    broken_.clear();
    translations_.clear();
    missing_.clear();
    LanguageTableStorage() = {};
}

}  // namespace nf
