#pragma once
// Measures text as the painter will draw it. Layout code takes a measurer as a parameter, so tests
// can give a fixed-metrics one when they assert exact numbers.
#include <memory>
#include <string>

#include "platform/foundation/Geometry.h"
#include "platform/text/Font.h"

class AttributedString;

class TextMeasurer {
public:
    virtual ~TextMeasurer() = default;

    // Bounding rectangle of `text` wrapped within `constraint` (width of the widest line, height of all
    // lines; not rounded), with extra `lineSpacing` points between lines. Origin is (0, 0).
    virtual Rect boundingRect(const std::string& text, Size constraint, const Font& font,
                              double lineSpacing = 0) const = 0;
    // The same for an attributed string (fonts and paragraph line spacing from its attributes).
    virtual Rect boundingRect(const AttributedString& text, Size constraint) const = 0;
    // Height of one line of the font, as a one-line label shows it.
    virtual double lineHeight(const Font& font) const = 0;

    // The app's measurer (Pango), unless a test has put another in its place.
    static const TextMeasurer& shared();
    static void setShared(std::shared_ptr<TextMeasurer> measurer);  // null puts back the default
};
