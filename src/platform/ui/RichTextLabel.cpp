/*
 * Keeps the markup and the style and parses them again after every setter, so sizing, hit testing
 * and painting always read a parse that matches both. Sizes and link lookups are taken from the
 * parsed text at the frame's current width. Touches are split by finger: one that lands on a link
 * is tracked until it lifts and may report a link, and every other touch goes on to View.
 */
#include "platform/ui/RichTextLabel.h"

#include "platform/text/RichTextMarkup.h"
#include "platform/text/TextMeasurer.h"
#include "platform/ui/Touch.h"

namespace platform {

// Even empty markup is parsed here, so parsed_ matches markup_ and style_ from the start.
RichTextLabel::RichTextLabel() { reparse(); }

RichTextLabel::RichTextLabel(Rect frame) : View(frame) { reparse(); }

void RichTextLabel::setText(std::string markup) {
    markup_ = std::move(markup);
    reparse();
}

void RichTextLabel::setFont(Font font) {
    style_.font = std::move(font);
    reparse();
}

void RichTextLabel::setTextColor(Color color) {
    style_.textColor = color;
    reparse();
}

void RichTextLabel::setTextAlignment(TextAlignment alignment) {
    style_.alignment = alignment;
    reparse();
}

void RichTextLabel::setLineSpacing(double spacing) {
    style_.lineSpacing = spacing;
    reparse();
}

void RichTextLabel::setParagraphReplacement(std::string replacement) {
    style_.paragraphReplacement = std::move(replacement);
    reparse();
}

void RichTextLabel::setLinkColor(std::optional<Color> color) {
    style_.linkColor = color;
    reparse();
}

void RichTextLabel::setStyle(RichTextStyle style) {
    style_ = std::move(style);
    reparse();
}

void RichTextLabel::reparse() { parsed_ = RichTextMarkup::parse(markup_, style_); }

Size RichTextLabel::optimumSize() const { return optimumSize(TextMeasurer::shared()); }

Size RichTextLabel::optimumSize(const TextMeasurer& measurer) const {
    return parsed_.optimumSize(frame().width(), measurer);
}

// The strong reference keeps the label alive while the delegate runs, even if the delegate removes
// or releases it.
void RichTextLabel::report(const std::string& url) {
    auto keep = shared_from_this();
    if (auto d = delegate()) d->richTextLabelDidSelectLink(*this, url);
}

std::optional<RichTextLink> RichTextLabel::linkAt(Point point) const {
    return parsed_.linkAt(point, frame().width(), TextMeasurer::shared());
}

std::optional<Point> RichTextLabel::pointOnLink(std::size_t index) const {
    return parsed_.pointOnLink(index, frame().width(), TextMeasurer::shared());
}

// A finger that goes down on a link is the label's; any other goes on to the superview.
void RichTextLabel::touchBegan(const Touch& touch) {
    // Only one link finger is tracked at a time; a second finger goes to the superview even if it
    // lands on a link.
    if (!linkFinger_ && linkAt(touch.locationInView(*this))) {
        linkFinger_ = touch.finger;
        return;
    }
    View::touchBegan(touch);
}

void RichTextLabel::touchMoved(const Touch& touch) {
    if (linkFinger_ != touch.finger) View::touchMoved(touch);
}

void RichTextLabel::touchEnded(const Touch& touch) {
    if (linkFinger_ != touch.finger) return View::touchEnded(touch);
    linkFinger_.reset();
    // The link reported is the one under the lift point. It may differ from the link first
    // touched, and nothing is reported if the finger lifts off every link.
    if (auto link = linkAt(touch.locationInView(*this))) report(link->url);
}

void RichTextLabel::touchCancelled(const Touch& touch) {
    if (linkFinger_ != touch.finger) return View::touchCancelled(touch);
    linkFinger_.reset();
}

}  // namespace platform
