#pragma once
// A theme colour slot as a typed id: one constant per name of QUILLORA_THEME_COLORS (Theme.h declares
// them as Theme::bgcolor_1 ... Theme::fontcolor_13), so a misspelt slot does not compile.

#include <optional>
#include <ostream>
#include <string_view>

#include "core/ColorConfig.h"
#include "platform/foundation/Color.h"
#include "platform/UsingPlatform.h"

class ThemeColour {
public:
    using Accessor = std::optional<Color> (ColorConfig::*)() const;

    constexpr ThemeColour(Accessor accessor, std::string_view name) : accessor_(accessor), name_(name) {}

    // The slot's colour in the theme, or nothing while the theme does not fill it.
    std::optional<Color> read(const ColorConfig& theme) const { return (theme.*accessor_)(); }
    // The service's name of the slot, for messages and tests.
    constexpr std::string_view name() const { return name_; }

    bool operator==(const ThemeColour& other) const { return name_ == other.name_; }
    friend std::ostream& operator<<(std::ostream& out, const ThemeColour& slot) { return out << slot.name_; }

private:
    Accessor accessor_;
    std::string_view name_;
};
