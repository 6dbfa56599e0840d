#pragma once
// A measurer with exact, font-independent numbers for tests: every character (each code point, CJK
// and ASCII alike) is as wide as the font's point size, a line is 1.2 × the largest point size on it
// tall, lines wrap greedily at any character, "\n" breaks a line, and the line spacing is added
// between lines. Paragraph attributes (line spacing, alignment) come from the first character.
#include "platform/text/TextMeasurer.h"

namespace platform {

class FixedMetricsMeasurer : public TextMeasurer {
public:
    static constexpr double kLineHeightFactor = 1.2;

    Rect boundingRect(const std::string& text, Size constraint, const Font& font,
                      double lineSpacing = 0) const override;
    Rect boundingRect(const AttributedString& text, Size constraint) const override;
    Rect boundingRectOfLines(const std::string& text, double width, const Font& font, int numberOfLines) const override;
    Rect boundingRectOfLines(const AttributedString& text, double width, int numberOfLines) const override;
    double lineHeight(const Font& font) const override;
    std::optional<std::size_t> characterIndexAt(const AttributedString& text, Size constraint,
                                                Point point) const override;
    std::optional<Rect> characterRect(const AttributedString& text, Size constraint, std::size_t index) const override;
};

}  // namespace platform
