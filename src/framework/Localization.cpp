#include "framework/Localization.h"

#include <algorithm>
#include <cctype>

#include "framework/Log.h"
#include "framework/Rx.h"
#include "platform/assets/Assets.h"
#include "platform/system/App.h"
#include "values/Json.h"

namespace nf {

std::string Localization::language_;
std::map<std::string, Localization::Table> Localization::translations_;
std::unordered_set<std::string> Localization::missing_;

namespace {

Localization::LanguageTable& LanguageTableStorage() {
    static Localization::LanguageTable table;
    return table;
}

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

void ReplaceAll(std::string& text, const std::string& what, const std::string& with) {
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
}

// The top-level keys in the order written, duplicates included (the parsed object keeps one).
Json ParseKeepingKeys(const std::string& text, std::vector<std::string>& keys) {
    auto collectKeys = [&keys](int depth, Json::parse_event_t event, Json& parsed) {
        if (depth == 1 && event == Json::parse_event_t::key) keys.push_back(parsed.get<std::string>());
        return true;
    };
    return Json::parse(text, collectKeys, /*allow_exceptions=*/true, /*ignore_comments=*/true);
}

}  // namespace

void Localization::SetLanguageTable(LanguageTable table) { LanguageTableStorage() = std::move(table); }

engine::Promise<void> Localization::Initialize() {
    try {
        RefreshLanguages();
    } catch (...) {
        return engine::Promise<void>::Rejected(std::current_exception());
    }
    return engine::Promise<void>::Resolved();
}

void Localization::RefreshLanguages() {
    if (const LanguageTable& table = LanguageTableStorage()) {
        if (std::optional<std::string> code = table(engine::app::SystemLanguage())) language_ = *code;
    }
    const auto files = engine::Assets::Shared().LoadTexts(kFolder);
    if (!files) return;
    for (const auto& [code, text] : *files) translations_[code] = ParseLanguageFile(code, text);
}

Localization::Table Localization::ParseLanguageFile(const std::string& code, const std::string& text) {
    const std::string where = "Localization file '" + code + "'";
    std::vector<std::string> keys;
    Json json;
    try {
        json = ParseKeepingKeys(text, keys);
    } catch (const Json::exception& e) {
        throw LocalizationError(where + " is not valid JSON: " + e.what());
    }
    if (!json.is_object()) throw LocalizationError(where + " is not a JSON object");
    Table table;
    for (const auto& key : keys) {
        if (table.count(Lower(key)))
            throw LocalizationError(where + " has the key '" + key + "' twice (keys are compared in lower case)");
        const Json& value = json.at(key);
        if (!value.is_string() && !value.is_null())
            throw LocalizationError(where + ": the text of '" + key + "' is not a string");
        table.emplace(Lower(key), value.is_null() ? std::string() : value.get<std::string>());
    }
    return table;
}

std::string Localization::Translate(const std::string& key, bool restrict) {
    const std::string& lang = language_.empty() ? std::string(kDefaultLanguage) : language_;
    const auto table = translations_.find(lang);
    if (table == translations_.end()) return key;
    const auto text = table->second.find(Lower(key));
    if (text != table->second.end()) return text->second;
    if (restrict) return {};
    ReportMissing(lang, key);
    return key;
}

void Localization::ReportMissing(const std::string& language, const std::string& key) {
    // Once per key and language: a label refreshed every frame must not flood the log.
    if (missing_.insert(language + '\n' + key).second) Log::Error("Missing translation (" + language + "): " + key);
}

std::string Localization::Translate(const std::string& key, const std::vector<std::string>& values) {
    std::string text = Translate(key, false);
    for (std::size_t i = 0; i < values.size(); ++i) ReplaceAll(text, "{" + std::to_string(i + 1) + "}", values[i]);
    return text;
}

void Localization::SetCurrentLanguage(const std::string& code) {
    language_ = code;
    Rx::Publish(MessageId::SwitchLanguage, code);
}

std::vector<std::string> Localization::LoadedLanguages() {
    std::vector<std::string> codes;
    for (const auto& [code, table] : translations_) codes.push_back(code);
    return codes;
}

void Localization::ResetForTests() {
    language_.clear();
    translations_.clear();
    missing_.clear();
    LanguageTableStorage() = {};
}

}  // namespace nf
