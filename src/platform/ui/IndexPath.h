#pragma once
// The position of a row in a table: its section and its row within the section.
// Ordered section first, so sorted index paths run top to bottom.

#include <compare>
#include <string>

namespace platform {

struct IndexPath {
    int section = 0;
    int row = 0;

    static IndexPath forRow(int row, int section) { return IndexPath{section, row}; }

    auto operator<=>(const IndexPath&) const = default;
    bool operator==(const IndexPath&) const = default;

    // "(section, row)", for messages and test output.
    // Appended piece by piece: GCC 12 warns (-Wrestrict) on "(" + text in a release build.
    std::string text() const {
        std::string out(1, '(');
        out.append(std::to_string(section)).append(", ").append(std::to_string(row)).push_back(')');
        return out;
    }
};

}  // namespace platform
