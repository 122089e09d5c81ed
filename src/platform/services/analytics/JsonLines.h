#pragma once
// Appends one JSON object per line to a file of the data folder. Each record carries "time"
// (Unix seconds with fractions, from the engine's current clock) and "name". A failing write is
// logged once per file and otherwise ignored: reporting must never stop the game.
#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace engine::analytics {

using EventValue = std::variant<std::int32_t, std::int64_t, double, std::string>;
// Named values in the order given.
using EventTable = std::vector<std::pair<std::string, EventValue>>;

class JsonLinesFile {
public:
    // `fileName` is resolved in the data folder at every write, so a changed folder is followed.
    explicit JsonLinesFile(std::string fileName) : fileName_(std::move(fileName)) {}

    // "time" and "name", then each table as an object under its key; empty tables are left out.
    bool Append(const std::string& name, const std::vector<std::pair<std::string, EventTable>>& tables);
    std::string Path() const;

private:
    std::string fileName_;
    bool failureLogged_ = false;
};

}  // namespace engine::analytics
