/*
 * Keeps the best score of each board in a table read from the file on first use. A better score
 * changes the table, and Save then writes all of it locally and, when signed in with an endpoint,
 * to the cloud.
 */
#include "profile/Leaderboard.h"

#include "framework/Log.h"
#include "profile/PlayCloudDataManager.h"
#include "profile/RemoteProfile.h"
#include "values/GameUtils.h"
#include "values/Json.h"
#include "values/TextFile.h"

NF_JSON_TEXT_INSTANTIATE(nf::Leaderboard::Boards);

namespace nf {

std::optional<Leaderboard::Boards> Leaderboard::loaded_;

Leaderboard::Boards& Leaderboard::Loaded() {
    if (loaded_) return *loaded_;
    // Filled before reading, so after a missing file the empty table stands and the file is not
    // tried again.
    loaded_.emplace();
    try {
        ReadJsonText(LoadTextFile(FILENAME), *loaded_);
    } catch (const TextFileError&) {
        // No scores yet.
    } catch (...) {
        Log::Error("Leaderboard: starting afresh, " + std::string(FILENAME) + " is unreadable: " +
                   engine::ErrorText(std::current_exception()));
        // Drops whatever a failed read had already put in the table.
        loaded_.emplace();
    }
    return *loaded_;
}

void Leaderboard::ReportScore(const std::string& boardId, std::int64_t score) {
    Boards& all = Loaded();
    // A tie keeps the older entry: with 500 held, 500 changes nothing and 501 replaces it.
    if (const Entry* best = all.boards.Find(boardId); best && best->score >= score) return;
    all.boards.Set(boardId, Entry{RemoteProfile::Username(), score, GameUtils::GetCurrentTimestampFull()});
    Save();
}

std::optional<Leaderboard::Entry> Leaderboard::Best(const std::string& boardId) {
    if (const Entry* best = Loaded().boards.Find(boardId)) return *best;
    return std::nullopt;
}

void Leaderboard::Save() {
    const std::string text = ToJsonText(*loaded_);
    try {
        SaveTextFile(FILENAME, text);
    } catch (...) {
        // A failed local write is only logged; the cloud copy is still attempted.
        Log::Error(engine::ErrorText(std::current_exception()));
    }
    PlayCloudDataManager& cloud = PlayCloudDataManager::Instance();
    if (RemoteProfile::IsAuthenticated() && cloud.IsEndpoint()) cloud.SaveDocument(FILENAME, text);
}

}  // namespace nf
