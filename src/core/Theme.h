#pragma once
// The app's one look-up of the shared theme: a colour slot by its typed id (ColorConfig, filled from
// the common information's style -> color) with a fallback while the theme does not fill it, and the
// pictures the common information names under style -> icon and style -> img.

#include <optional>
#include <string>
#include <string_view>

#include "core/ColorConfig.h"
#include "core/ThemeColour.h"
#include "platform/foundation/Color.h"
#include "platform/UsingPlatform.h"

namespace platform {
class Button;
enum class ControlState : unsigned;
}  // namespace platform

namespace Theme {

// Theme::bgcolor_1 ... Theme::fontcolor_13, the slots of ColorConfig in their fixed order.
#define QUILLORA_THEME_COLOUR_ID(name, Name) inline constexpr ThemeColour name{&ColorConfig::name, #name};
QUILLORA_THEME_COLORS(QUILLORA_THEME_COLOUR_ID)
#undef QUILLORA_THEME_COLOUR_ID

// The slot's colour, or `fallback` while the theme does not fill it.
Color colour(ThemeColour slot, Color fallback = Color::black());
// The slot's colour, or nothing while the theme does not fill it (for views that keep their own).
std::optional<Color> colourIfSet(ThemeColour slot);

// "" when the common information names no such icon or image.
std::string iconURL(std::string_view name);
std::string imageURL(std::string_view name);
// The icon as the button's image for `state`, through the image cache; nothing for an unnamed icon.
void setStyleIcon(Button& button, std::string_view name, ControlState state);

}  // namespace Theme
