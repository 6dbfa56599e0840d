#pragma once
// Attributes of a stretch of attributed text. An unset attribute takes the value of whoever shows the
// text (a label's font and colour, for instance).
#include <optional>
#include <string>

#include "platform/foundation/Color.h"
#include "platform/text/LinkURL.h"
#include "platform/text/Font.h"
#include "platform/text/TextAlignment.h"

namespace platform {

struct TextAttributes {
    std::optional<Font> font = std::nullopt;
    std::optional<Color> foregroundColor = std::nullopt;
    std::optional<double> lineSpacing = std::nullopt;       // paragraph: extra points between lines
    std::optional<TextAlignment> alignment = std::nullopt;  // paragraph
    std::optional<bool> underline = std::nullopt;
    std::optional<LinkURL> link = std::nullopt;

    // Sets every attribute that `other` sets.
    void overrideWith(const TextAttributes& other) {
        if (other.font) font = other.font;
        if (other.foregroundColor) foregroundColor = other.foregroundColor;
        if (other.lineSpacing) lineSpacing = other.lineSpacing;
        if (other.alignment) alignment = other.alignment;
        if (other.underline) underline = other.underline;
        if (other.link) link = other.link;
    }
    // Fills every attribute not set here from `base`.
    void fillFrom(const TextAttributes& base) {
        TextAttributes merged = base;
        merged.overrideWith(*this);
        *this = merged;
    }
    bool operator==(const TextAttributes&) const = default;
};

}  // namespace platform
