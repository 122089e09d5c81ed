#pragma once
// Appends one JSON object per line to a file of the data folder. Each record carries "time"
// (Unix seconds with fractions, from the engine's current clock) and "name". A failing write is
// logged once per file and otherwise ignored: reporting must never stop the game. The line is
// written into a buffer the file keeps, so a report allocates nothing once it has grown.
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine::analytics {

// A value the caller owns for the length of the call.
using EventValue = std::variant<std::int32_t, std::int64_t, double, std::string_view>;
struct EventField {
    std::string_view key;
    EventValue value;
};
// Named values in the order given; a key given twice keeps its last value.
using EventFields = std::span<const EventField>;

// One object of a record: its key and its values, valid for the length of the call.
struct EventSection {
    EventSection(std::string_view name, EventFields values) : key(name), fields(values) {}
    EventSection(std::string_view name, std::initializer_list<EventField> values)
        : key(name), fields(values.begin(), values.size()) {}
    std::string_view key;
    EventFields fields;
};

class JsonLinesFile {
public:
    // `fileName` is resolved in the data folder at every write, so a changed folder is followed.
    explicit JsonLinesFile(std::string fileName) : fileName_(std::move(fileName)) {}

    // "time" and "name", then each section as an object under its key; empty sections are
    // left out. The keys of each object come in sorted order.
    bool Append(std::string_view name, std::span<const EventSection> sections = {});
    bool Append(std::string_view name, std::initializer_list<EventSection> sections) {
        return Append(name, std::span<const EventSection>(sections.begin(), sections.size()));
    }
    std::string Path() const;

private:
    struct Member {
        std::string_view key;
        const EventSection* section;  // null: "name" or "time"
    };
    void WriteObject(EventFields fields);

    std::string fileName_;
    bool failureLogged_ = false;
    // Kept between lines.
    std::string line_;
    std::string path_;
    std::vector<const EventField*> order_;
    std::vector<Member> members_;
};

}  // namespace engine::analytics
