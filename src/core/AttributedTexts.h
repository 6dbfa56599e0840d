#pragma once
// The composed texts the screens share: a text with line spacing, two parts in their own fonts (and
// colours), four parts in their own colours; a blank part becomes one space. And the measure of a text
// in the system font.

#include <optional>

#include "platform/foundation/Color.h"
#include "platform/foundation/Geometry.h"
#include "platform/foundation/Value.h"
#include "platform/text/AttributedString.h"
#include "platform/text/Font.h"
#include "platform/UsingPlatform.h"

class AttributedTexts {
public:
    // Nothing for a blank text.
    static std::optional<AttributedString> lineSpaced(const Value& text, double lineSpace);
    static AttributedString twoParts(const Value& first, const Font& firstFont, const Value& second,
                                     const Font& secondFont);
    static AttributedString twoParts(const Value& first, const Color& firstColor, const Font& firstFont,
                                     const Value& second, const Color& secondColor, const Font& secondFont);
    static AttributedString fourParts(const Value& first, const Color& firstColor, const Value& second,
                                      const Color& secondColor, const Value& third, const Color& thirdColor,
                                      const Value& fourth, const Color& fourthColor);
    // The bounding rectangle in the system font of that size; empty for a missing or null text.
    static Rect measure(const Value& text, double width, double height, double fontSize);
};
