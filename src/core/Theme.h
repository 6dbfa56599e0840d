#pragma once
// The app's one look-up of the shared theme: a colour slot by name (ColorConfig, filled from the
// common information's style -> color) with a fallback while the theme does not fill it, and the
// pictures the common information names under style -> icon and style -> img.

#include <string>
#include <string_view>

#include "platform/foundation/Color.h"
#include "platform/UsingPlatform.h"

namespace platform {
class Button;
enum class ControlState : unsigned;
}  // namespace platform

namespace Theme {

Color colour(std::string_view slot, Color fallback = Color::black());
// "" when the common information names no such icon or image.
std::string iconURL(std::string_view name);
std::string imageURL(std::string_view name);
// The icon as the button's image for `state`, through the image cache; nothing for an unnamed icon.
void setStyleIcon(Button& button, std::string_view name, ControlState state);

}  // namespace Theme
