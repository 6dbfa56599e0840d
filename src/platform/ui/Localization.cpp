/*
 * A process-wide table, held in ProcessObjects as an optional map; an empty optional means nothing
 * has been loaded yet. lookup loads the table on first use, from Localizable.json in the resources
 * directory. setTable and loadFile replace the table outright. Even an empty table counts as
 * loaded and is not read again.
 */
#include "platform/ui/Localization.h"

#include <fstream>
#include <optional>
#include <sstream>

#include "platform/foundation/ProcessObjects.h"
#include "platform/foundation/Value.h"

namespace platform {

namespace {
struct Table {
    std::optional<std::map<std::string, std::string>> entries;
};

std::optional<std::map<std::string, std::string>>& table() { return ProcessObjects::get<Table>().entries; }

std::map<std::string, std::string> readTable(const std::string& path) {
    std::map<std::string, std::string> entries;
    std::ifstream in(path, std::ios::binary);
    // An unreadable file gives an empty map. The caller still stores it, so the file is not tried
    // again on each lookup.
    if (!in) return entries;
    std::ostringstream text;
    text << in.rdbuf();
    Value json = Value::fromJson(text.str());
    for (const auto& [key, value] : json.entries()) {
        // Entries whose values are not text are skipped.
        if (value.isText()) entries[key] = value.string();
    }
    return entries;
}
}  // namespace

std::string Localization::lookup(const std::string& text) {
    auto& t = table();
    // The table is read only on the first lookup; after that, the stored map is used.
    if (!t) t = readTable(std::string(QUILLORA_RESOURCES) + "/Localizable.json");
    auto it = t->find(text);
    return it == t->end() ? text : it->second;
}

void Localization::setTable(std::map<std::string, std::string> entries) { table() = std::move(entries); }

void Localization::loadFile(const std::string& path) { table() = readTable(path); }

}  // namespace platform
