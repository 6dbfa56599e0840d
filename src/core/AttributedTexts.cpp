/*
 * Composed texts are built on the platform's AttributedString. Each multi-part builder turns every
 * part into text, with a blank part becoming one space, and appends the parts in order. It then
 * sets fonts or colours over the length each part took in the string. Measuring goes to the shared
 * TextMeasurer with the system font of the given size.
 */
#include "core/AttributedTexts.h"

#include <utility>

#include "platform/text/TextMeasurer.h"
#include "platform/UsingPlatform.h"

namespace {

// A blank part of a composed text becomes one space.
std::string partText(const Value& part) { return part.isBlank() ? " " : part.text(); }

}  // namespace

std::optional<AttributedString> AttributedTexts::lineSpaced(const Value& text, double lineSpace) {
    // A blank text yields no string at all rather than an empty one. Otherwise the spacing covers
    // the whole text, from 0 to its length.
    if (text.isBlank()) return std::nullopt;
    AttributedString attributed(text.text());
    attributed.addLineSpacing(TextRange{0, attributed.length()}, lineSpace);
    return attributed;
}

AttributedString AttributedTexts::twoParts(const Value& first, const Font& firstFont, const Value& second,
                                           const Font& secondFont) {
    AttributedString result(partText(first));
    // Taken before the second part is appended, so the two ranges split the string exactly. For
    // first "ab" and a blank second, the text is "ab " with firstFont over {0,2} and secondFont
    // over {2,1}.
    const std::size_t firstLength = result.length();
    result.append(partText(second));
    result.addFont(TextRange{0, firstLength}, firstFont);
    result.addFont(TextRange{firstLength, result.length() - firstLength}, secondFont);
    return result;
}

AttributedString AttributedTexts::twoParts(const Value& first, const Color& firstColor, const Font& firstFont,
                                           const Value& second, const Color& secondColor, const Font& secondFont) {
    AttributedString result = twoParts(first, firstFont, second, secondFont);
    // Recomputed from the same partText as the font version, so the colour ranges line up with the
    // font ranges.
    const std::size_t firstLength = AttributedString(partText(first)).length();
    result.addForegroundColor(TextRange{0, firstLength}, firstColor);
    result.addForegroundColor(TextRange{firstLength, result.length() - firstLength}, secondColor);
    return result;
}

AttributedString AttributedTexts::fourParts(const Value& first, const Color& firstColor, const Value& second,
                                            const Color& secondColor, const Value& third, const Color& thirdColor,
                                            const Value& fourth, const Color& fourthColor) {
    AttributedString result;
    const std::pair<const Value*, const Color*> parts[] = {
        {&first, &firstColor}, {&second, &secondColor}, {&third, &thirdColor}, {&fourth, &fourthColor}};
    // Each part is appended with only its colour, and no fonts are set. Four blank parts give four
    // spaces in their four colours.
    for (const auto& [text, color] : parts) {
        TextAttributes attributes;
        attributes.foregroundColor = *color;
        result.append(partText(*text), attributes);
    }
    return result;
}

Rect AttributedTexts::measure(const Value& text, double width, double height, double fontSize) {
    // Only a missing or null value gives an empty Rect. Any other value, even an empty one, is
    // measured by its text.
    if (text.isMissing() || text.isNull()) return Rect();
    return TextMeasurer::shared().boundingRect(text.text(), Size{width, height}, Font::system(fontSize));
}
