#pragma once
// White space as markup reads it (HTML and the rich-text markup): space, tab, line feed, carriage return
// and form feed; not the vertical tab, which std::isspace also counts.

namespace platform {

constexpr bool isMarkupSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }

}  // namespace platform
