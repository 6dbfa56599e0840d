#pragma once
// What the question books read of the shared theme: a colour slot by name (a fallback while the theme
// does not fill it) and the URL of an icon of the common information's style -> icon map.
#include <string>
#include <string_view>

#include "platform/foundation/Color.h"
#include "platform/UsingPlatform.h"

namespace BookTheme {
Color colour(std::string_view slot, Color fallback = Color::black());
// "" when the common information names no such icon.
std::string iconURL(std::string_view name);
}  // namespace BookTheme
