/*
 * Label's setters that change text, font, alignment, line count or break mode go through
 * textChanged, which bumps textVersion. setText and setAttributedText keep text_ and
 * attributedText_ in step. sizeThatFits hands the measuring to a TextMeasurer, by default the
 * shared one.
 */
#include "platform/ui/Label.h"

#include <cmath>
#include <limits>

#include "platform/text/AttributedString.h"
#include "platform/text/TextMeasurer.h"

namespace platform {

// Touches pass through the label to the view beneath it.
Label::Label() { setUserInteractionEnabled(false); }

Label::Label(Rect frame) : View(frame) { setUserInteractionEnabled(false); }

Label::~Label() = default;

void Label::setText(std::string text) {
    text_ = std::move(text);
    attributedText_.reset();
    textChanged();
}

void Label::setAttributedText(const AttributedString& text) {
    attributedText_ = std::make_shared<AttributedString>(text);
    // text_ mirrors the attributed string, so text() and displayText() stay correct.
    text_ = text.text();
    textChanged();
}

// text_ is left as it was, so the label falls back to the plain string of the last attributed
// text.
void Label::clearAttributedText() {
    attributedText_.reset();
    textChanged();
}

void Label::setFont(Font font) {
    font_ = std::move(font);
    textChanged();
}

Size Label::sizeThatFits(Size size) const { return sizeThatFits(size, TextMeasurer::shared()); }

Size Label::sizeThatFits(Size size, const TextMeasurer& measurer) const {
    if (text_.empty()) return Size{0, 0};
    constexpr double unbounded = std::numeric_limits<double>::infinity();
    // A single-line label, or a width of zero or less, is measured without a width limit. With
    // numberOfLines 0 and a width of 200, the text wraps at 200.
    double width = numberOfLines_ == 1 || size.width <= 0 ? unbounded : size.width;
    // Counting lines, not multiplying a line height, keeps line spacing and taller fallback glyphs.
    Rect r;
    if (attributedText_) {
        // The label's font and colour fill in any attributes that the string's runs leave unset.
        TextAttributes base;
        base.font = font_;
        base.foregroundColor = textColor_;
        r = measurer.boundingRectOfLines(attributedText_->withDefaults(base), width, numberOfLines_);
    } else {
        r = measurer.boundingRectOfLines(text_, width, font_, numberOfLines_);
    }
    // Rounded up to whole points: 120.3 × 20.2 becomes 121 × 21.
    return Size{std::ceil(r.width()), std::ceil(r.height())};
}

}  // namespace platform
