#pragma once
// A range of text in UTF-16 units.
#include <algorithm>
#include <cstddef>

namespace platform {

struct TextRange {
    std::size_t location = 0;
    std::size_t length = 0;

    std::size_t end() const { return location + length; }
    bool contains(std::size_t index) const { return index >= location && index < end(); }
    // This range clipped to [0, textLength); never wraps around.
    TextRange clippedTo(std::size_t textLength) const {
        std::size_t begin = std::min(location, textLength);
        std::size_t last = length > textLength - begin ? textLength : begin + length;
        return TextRange{begin, last - begin};
    }
    bool operator==(const TextRange&) const = default;
};

}  // namespace platform
