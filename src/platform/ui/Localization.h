#pragma once
// The application's localisation table: shown text by source text. The table lives in
// resources/Localizable.json, a flat JSON object {"source text": "shown text", ...}; it is read on the
// first lookup. A text without an entry is shown unchanged.

#include <map>
#include <string>

namespace platform {

class Localization {
public:
    static std::string lookup(const std::string& text);

    // Replaces the table (tests).
    static void setTable(std::map<std::string, std::string> table);
    // Reads a table from a JSON file; a missing or malformed file gives an empty table.
    static void loadFile(const std::string& path);
};

}  // namespace platform
