/*
 * Builds the author's two-part text once and measures it at the line width, so the frame and the
 * label made later share one size.
 */
#include "practice/AuthorLine.h"

#include <algorithm>
#include <cmath>

#include "core/AttributedTexts.h"
#include "platform/text/TextMeasurer.h"
#include "platform/ui/Label.h"
#include "platform/UsingPlatform.h"

AuthorLine::AuthorLine(const Value& by, double width, const TextMeasurer& measurer) {
    const bool intro = !by["intro"].isBlank();
    text_ = AttributedTexts::twoParts(by["n"], Color::fromHex(0x808080), Font::system(15),
                                      Value(intro ? std::string("\n").append(by["intro"].shownText()) : std::string()),
                                      Color::lightGray(), Font::system(12));
    // The line is 77 points narrower than the view: with a width of 375 the text wraps at 298, and
    // the height is rounded up and never below 34.
    const double lineWidth = width - 77;
    const Rect fitted =
        measurer.boundingRectOfLines(text_.withDefaults(TextAttributes{.font = Font::system(15)}), lineWidth, 0);
    frame_ = Rect(kX, kY, lineWidth, std::max(kMinHeight, std::ceil(fitted.height())));
}

std::shared_ptr<Label> AuthorLine::makeLabel() const {
    auto label = std::make_shared<Label>(frame_);
    label->setFont(Font::system(15));
    label->setNumberOfLines(0);
    label->setAttributedText(text_);
    return label;
}
