#include "platform/services/analytics/JsonLines.h"

#include <fcntl.h>
#include <unistd.h>

#include <utility>
#include <cerrno>

#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/services/JsonText.h"
#include "platform/system/Storage.h"

namespace engine::analytics {
namespace {

void AppendValue(std::string& out, const EventValue& value) {
    std::visit(
        [&out](const auto& v) {
            if constexpr (std::is_same_v<std::decay_t<decltype(v)>, std::string_view>) json_text::AppendString(out, v);
            else if constexpr (std::is_same_v<std::decay_t<decltype(v)>, double>) json_text::AppendNumber(out, v);
            else json_text::AppendNumber(out, static_cast<std::int64_t>(v));
        },
        value);
}

// Stable and in place: std::stable_sort takes a scratch buffer from the heap, and a record has
// only a handful of keys.
template <class T, class Key>
void SortByKey(std::vector<T>& items, Key key) {
    for (std::size_t i = 1; i < items.size(); ++i)
        for (std::size_t j = i; j > 0 && key(items[j]) < key(items[j - 1]); --j) std::swap(items[j], items[j - 1]);
}

void AppendKey(std::string& out, std::string_view key, bool first) {
    if (!first) out += ',';
    json_text::AppendString(out, key);
    out += ':';
}

// Everything written in one go, so lines of one file never interleave.
bool AppendToFile(const std::string& path, const std::string& text) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0666);
    if (fd < 0) return false;
    const char* data = text.data();
    std::size_t left = text.size();
    bool ok = true;
    while (left > 0) {
        const ssize_t n = ::write(fd, data, left);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            ok = false;
            break;
        }
        data += n;
        left -= static_cast<std::size_t>(n);
    }
    return ::close(fd) == 0 && ok;
}

}  // namespace

std::string JsonLinesFile::Path() const { return storage::DataPath(fileName_); }

// An object's keys sorted, a repeated key with its last value, as the JSON library stores them.
void JsonLinesFile::WriteObject(EventFields fields) {
    order_.clear();
    for (const EventField& field : fields) order_.push_back(&field);
    SortByKey(order_, [](const EventField* field) { return field->key; });
    line_ += '{';
    bool first = true;
    for (std::size_t i = 0; i < order_.size(); ++i) {
        if (i + 1 < order_.size() && order_[i + 1]->key == order_[i]->key) continue;
        AppendKey(line_, order_[i]->key, first);
        AppendValue(line_, order_[i]->value);
        first = false;
    }
    line_ += '}';
}

bool JsonLinesFile::Append(std::string_view name, std::span<const EventSection> sections) {
    // The record's own members and its objects, in key order ("data" < "name" < "params" <
    // "time" < ...); a section named like a later one is replaced by it.
    std::vector<Member>& members = members_;
    members.clear();
    members.push_back({"time", nullptr});
    members.push_back({"name", nullptr});
    for (const EventSection& section : sections)
        if (!section.fields.empty()) members.push_back({section.key, &section});
    SortByKey(members, [](const Member& member) { return member.key; });
    const std::size_t count = members.size();

    line_.clear();
    line_ += '{';
    bool first = true;
    for (std::size_t i = 0; i < count; ++i) {
        if (i + 1 < count && members[i + 1].key == members[i].key) continue;
        AppendKey(line_, members[i].key, first);
        first = false;
        if (members[i].section) WriteObject(members[i].section->fields);
        else if (members[i].key == "time") json_text::AppendNumber(line_, CurrentClock().Now());
        else json_text::AppendString(line_, name);
    }
    line_ += "}\n";

    path_ = storage::DataFolder();
    path_ += '/';
    path_ += fileName_;
    if (AppendToFile(path_, line_)) return true;
    if (!failureLogged_) log::Error("Cannot append to " + path_ + "; its events are dropped");
    failureLogged_ = true;
    return false;
}

}  // namespace engine::analytics
