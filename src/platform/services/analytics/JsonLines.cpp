#include "platform/services/analytics/JsonLines.h"

#include <fstream>

#include <nlohmann/json.hpp>

#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/system/Storage.h"

namespace engine::analytics {
namespace {

nlohmann::json ToJson(const EventTable& table) {
    nlohmann::json object = nlohmann::json::object();
    for (const auto& entry : table) {
        auto& slot = object[entry.first];
        std::visit([&slot](const auto& v) { slot = v; }, entry.second);
    }
    return object;
}

}  // namespace

std::string JsonLinesFile::Path() const { return storage::DataPath(fileName_); }

bool JsonLinesFile::Append(const std::string& name, const std::vector<std::pair<std::string, EventTable>>& tables) {
    nlohmann::json line = {{"time", CurrentClock().Now()}, {"name", name}};
    for (const auto& [key, table] : tables)
        if (!table.empty()) line[key] = ToJson(table);
    const std::string path = Path();
    std::ofstream out(path, std::ios::app | std::ios::binary);
    // Invalid UTF-8 in a name is replaced rather than thrown: a report never fails the caller.
    if (out) out << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
    out.flush();
    if (out) return true;
    if (!failureLogged_) log::Error("Cannot append to " + path + "; its events are dropped");
    failureLogged_ = true;
    return false;
}

}  // namespace engine::analytics
