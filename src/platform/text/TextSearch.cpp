/*
 * Folds text for matching in three GLib steps: invalid bytes become U+FFFD, then case folding,
 * then canonical decomposition, after which every combining mark is dropped; contains then
 * compares the two folded strings by plain substring search.
 */
#include "platform/text/TextSearch.h"

#include <glib.h>

#include <memory>

#include "platform/text/Utf16.h"

namespace platform {

namespace {

struct GFreeDeleter {
    void operator()(gchar* text) const { g_free(text); }
};
using GText = std::unique_ptr<gchar, GFreeDeleter>;

}  // namespace

namespace TextSearch {

std::string folded(std::string_view text) {
    const std::string valid = Utf16::sanitized(text);
    GText caseFolded(g_utf8_casefold(valid.data(), static_cast<gssize>(valid.size())));
    if (!caseFolded) return {};
    // Decomposition splits an accented letter into its base letter and a combining mark, so
    // skipping marks below leaves "e" for "è".
    GText decomposed(g_utf8_normalize(caseFolded.get(), -1, G_NORMALIZE_DEFAULT));
    if (!decomposed) return {};

    std::string out;
    for (const gchar* p = decomposed.get(); *p; p = g_utf8_next_char(p)) {
        const gunichar c = g_utf8_get_char(p);
        if (g_unichar_ismark(c)) continue;
        out.append(p, static_cast<std::size_t>(g_utf8_next_char(p) - p));
    }
    return out;
}

bool contains(std::string_view value, std::string_view text) {
    return folded(value).find(folded(text)) != std::string::npos;
}

}  // namespace TextSearch

}  // namespace platform
