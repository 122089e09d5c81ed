#pragma once
// The game-services leaderboard, kept on this machine: the local player's best reported
// score per board, in "leaderboard.json" in the data folder. With an HTTP(S) cloud endpoint
// signed in, the same text also goes there as the document "leaderboard.json".
// Static, main thread only.
#include <cstdint>
#include <optional>
#include <string>

#include "values/HashTable.h"
#include "values/JsonFwd.h"

namespace nf {

class Leaderboard {
public:
    static constexpr const char* FILENAME = "leaderboard.json";

    struct Entry {
        std::string player;
        std::int64_t score = 0;
        double reportedAt = 0;  // Unix seconds
        friend bool operator==(const Entry&, const Entry&) = default;
        NF_JSON_FIELDS(player, score, reportedAt)
    };
    struct Boards {
        HashTable<std::string, Entry> boards;
        NF_JSON_FIELDS(boards)
    };

    // Keeps `score` when the board has none yet or a lower one; nothing is reported back.
    static void ReportScore(const std::string& boardId, std::int64_t score);
    static std::optional<Entry> Best(const std::string& boardId);

    static void ResetForTests() { loaded_.reset(); }

private:
    static Boards& Loaded();
    static void Save();

    static std::optional<Boards> loaded_;
};

}  // namespace nf
