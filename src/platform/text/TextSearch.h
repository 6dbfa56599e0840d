#pragma once
// Search that ignores letter case and diacritics, with GLib's Unicode case folding and canonical
// decomposition: "Beijing" is found by "bei", "Bèijīng" by "beij", and a Chinese text by a part of it.
// Invalid UTF-8 bytes match only each other (each stands for U+FFFD).

#include <string>
#include <string_view>

namespace platform {

namespace TextSearch {

// The text case-folded, decomposed and without its combining marks: equal for texts that differ only
// in case and diacritics.
std::string folded(std::string_view text);

// True when `text` occurs in `value`, ignoring case and diacritics. An empty `text` occurs everywhere.
bool contains(std::string_view value, std::string_view text);

}  // namespace TextSearch

}  // namespace platform
