/*
 * Answers each TextMeasurer query by building a fresh TextLayout of the text, with options made
 * from the caller's constraint, and reading its size or hit-test result. Nothing is cached, so
 * every call lays the text out again. Bounding rects always sit at the origin and carry only the
 * layout's size. The line-limited variants drop the height limit and cap the line count instead.
 */
#include "platform/text/PangoTextMeasurer.h"

#include "platform/text/AttributedString.h"
#include "platform/text/TextLayout.h"

namespace platform {

namespace {

// The attributed-text overloads pass no spacing, so theirs stays 0.
TextLayoutOptions optionsFor(Size constraint, double lineSpacing = 0) {
    TextLayoutOptions options;
    options.width = constraint.width;
    options.height = constraint.height;
    options.lineSpacing = lineSpacing;
    return options;
}

// No height limit, at most `numberOfLines` lines (0 or less: all).
TextLayoutOptions linesOptions(double width, int numberOfLines) {
    TextLayoutOptions options = optionsFor(Size{width, TextLayoutOptions::kUnbounded});
    // Negative counts are clamped to 0, so the options only ever hold 0 or a positive limit.
    options.numberOfLines = numberOfLines < 0 ? 0 : numberOfLines;
    return options;
}

}  // namespace

Rect PangoTextMeasurer::boundingRect(const std::string& text, Size constraint, const Font& font,
                                     double lineSpacing) const {
    return Rect(Point{}, TextLayout(text, font, optionsFor(constraint, lineSpacing)).size());
}

Rect PangoTextMeasurer::boundingRect(const AttributedString& text, Size constraint) const {
    return Rect(Point{}, TextLayout(text, optionsFor(constraint)).size());
}

Rect PangoTextMeasurer::boundingRectOfLines(const std::string& text, double width, const Font& font,
                                            int numberOfLines) const {
    return Rect(Point{}, TextLayout(text, font, linesOptions(width, numberOfLines)).size());
}

Rect PangoTextMeasurer::boundingRectOfLines(const AttributedString& text, double width, int numberOfLines) const {
    return Rect(Point{}, TextLayout(text, linesOptions(width, numberOfLines)).size());
}

// The height of a layout of the single letter "A" in that font, with no options given.
double PangoTextMeasurer::lineHeight(const Font& font) const { return TextLayout("A", font).size().height; }

// Both hit tests use the same options as boundingRect, so a point or index refers to the layout
// that was measured.
std::optional<std::size_t> PangoTextMeasurer::characterIndexAt(const AttributedString& text, Size constraint,
                                                               Point point) const {
    return TextLayout(text, optionsFor(constraint)).characterIndexAt(point);
}

std::optional<Rect> PangoTextMeasurer::characterRect(const AttributedString& text, Size constraint,
                                                     std::size_t index) const {
    return TextLayout(text, optionsFor(constraint)).characterRect(index);
}

}  // namespace platform
