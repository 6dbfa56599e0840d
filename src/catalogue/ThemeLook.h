#pragma once
// What screens read of the shared theme in one place: a colour slot by name (a fallback for a slot the
// theme does not fill) and the URL of an icon of the common information's style -> icon map.

#include <string>
#include <string_view>

#include "platform/foundation/Color.h"
#include "platform/UsingPlatform.h"

namespace ThemeLook {
Color colour(std::string_view slot, Color fallback = Color::black());
// "" when the common information names no such icon.
std::string iconURL(std::string_view name);
}  // namespace ThemeLook
