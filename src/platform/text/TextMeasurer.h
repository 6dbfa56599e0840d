#pragma once
// Measures text as the painter will draw it. Layout code takes a measurer as a parameter, so tests
// can give a fixed-metrics one when they assert exact numbers.
#include <cstddef>
#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Geometry.h"
#include "platform/text/Font.h"

namespace platform {

class AttributedString;

class TextMeasurer {
public:
    virtual ~TextMeasurer() = default;

    // Bounding rectangle of `text` wrapped within `constraint` (width of the widest line, height of all
    // lines; not rounded), with extra `lineSpacing` points between lines. Origin is (0, 0).
    // A width of infinity (or above a million points) does not wrap; a negative width counts as 0 (one
    // character a line). A height of infinity or <= 0 is unbounded; otherwise only the lines that fit
    // within it count (at least one). An empty text measures (0, 0, 0, 0).
    virtual Rect boundingRect(const std::string& text, Size constraint, const Font& font,
                              double lineSpacing = 0) const = 0;
    // The same for an attributed string (fonts and paragraph line spacing from its attributes; characters
    // without a font use AttributedString::defaultFont()).
    virtual Rect boundingRect(const AttributedString& text, Size constraint) const = 0;
    // The same, with no height limit but at most the first `numberOfLines` lines (0: all), whatever
    // their heights: how a label of that many lines fits its text.
    virtual Rect boundingRectOfLines(const std::string& text, double width, const Font& font,
                                     int numberOfLines) const = 0;
    virtual Rect boundingRectOfLines(const AttributedString& text, double width, int numberOfLines) const = 0;
    // Height of one line of the font, as a one-line label shows it.
    virtual double lineHeight(const Font& font) const = 0;
    // UTF-16 index of the character drawn at `point` when `text` is laid out from (0, 0) within
    // `constraint` (lines aligned within the constraint's width); none when no character is there.
    virtual std::optional<std::size_t> characterIndexAt(const AttributedString& text, Size constraint,
                                                        Point point) const = 0;
    // Where the character at UTF-16 index `index` is drawn, laid out the same way; none when it is not
    // shown (past the end, or on a line cut off by the height).
    virtual std::optional<Rect> characterRect(const AttributedString& text, Size constraint,
                                              std::size_t index) const = 0;

    // The app's measurer (Pango), unless a test has put another in its place.
    static const TextMeasurer& shared();
    static void setShared(std::shared_ptr<TextMeasurer> measurer);  // null puts back the default
};

}  // namespace platform
