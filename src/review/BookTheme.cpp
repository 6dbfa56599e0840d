/*
 * Looks up theme colours in the shared colour configuration, and icon URLs in the style map of the
 * stored common information.
 */
#include "review/BookTheme.h"

#include "core/ColorConfig.h"
#include "core/RecordStore.h"

namespace BookTheme {

Color colour(std::string_view slot, Color fallback) {
    return ColorConfig::shared().colorForName(slot).value_or(fallback);
}

std::string iconURL(std::string_view name) {
    const Value icon = RecordStore::shared().baseData()["style"]["icon"][std::string(name)];
    // A blank entry gives the empty string rather than its text.
    return icon.isBlank() ? std::string() : icon.text();
}

}  // namespace BookTheme
