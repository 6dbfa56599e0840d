/*
 * Reads theme colours from ColorConfig and picture URLs from the style section of the stored
 * common information.
 */
#include "core/Theme.h"

#include "core/ColorConfig.h"
#include "core/RecordStore.h"
#include "platform/ui/Button.h"

namespace Theme {

namespace {

std::string styleURL(const char* kind, std::string_view name) {
    // Each look-up reads the stored common information at call time; a missing kind or name gives
    // "", which setStyleIcon treats as no icon.
    return RecordStore::shared().baseData()["style"][kind][name].shownText();
}

}  // namespace

Color colour(ThemeColour slot, Color fallback) { return colourIfSet(slot).value_or(fallback); }

std::optional<Color> colourIfSet(ThemeColour slot) { return slot.read(ColorConfig::shared()); }

std::string iconURL(std::string_view name) { return styleURL("icon", name); }

std::string imageURL(std::string_view name) { return styleURL("img", name); }

void setStyleIcon(Button& button, std::string_view name, ControlState state) {
    const std::string url = iconURL(name);
    if (!url.empty()) button.setImageWithURL(url, nullptr, state);
}

}  // namespace Theme
