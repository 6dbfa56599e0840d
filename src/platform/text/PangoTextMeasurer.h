/*
 * Every query, whether a plain string with a font or attributed text, is answered by a TextLayout
 * built for that call. The class has no fields and only const methods, so one instance can serve
 * any number of measurements.
 */
#pragma once
// The app's measurer: Pango through TextLayout, so measured text is painted the same way.
#include "platform/text/TextMeasurer.h"

namespace platform {

class PangoTextMeasurer : public TextMeasurer {
public:
    Rect boundingRect(const std::string& text, Size constraint, const Font& font,
                      double lineSpacing = 0) const override;
    Rect boundingRect(const AttributedString& text, Size constraint) const override;
    // A numberOfLines of 0 or less measures every line.
    Rect boundingRectOfLines(const std::string& text, double width, const Font& font, int numberOfLines) const override;
    Rect boundingRectOfLines(const AttributedString& text, double width, int numberOfLines) const override;
    double lineHeight(const Font& font) const override;
    std::optional<std::size_t> characterIndexAt(const AttributedString& text, Size constraint,
                                                Point point) const override;
    std::optional<Rect> characterRect(const AttributedString& text, Size constraint, std::size_t index) const override;
};

}  // namespace platform
