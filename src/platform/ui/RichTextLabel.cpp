#include "platform/ui/RichTextLabel.h"

#include "platform/text/RichTextMarkup.h"
#include "platform/text/TextMeasurer.h"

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

void RichTextLabel::reparse() { parsed_ = RichTextMarkup::parse(markup_, style_); }

Size RichTextLabel::optimumSize() const { return optimumSize(TextMeasurer::shared()); }

Size RichTextLabel::optimumSize(const TextMeasurer& measurer) const {
    return parsed_.optimumSize(frame().width(), measurer);
}

void RichTextLabel::report(const std::string& url) {
    auto keep = shared_from_this();
    if (auto d = delegate()) d->richTextLabelDidSelectLink(*this, url);
}

bool RichTextLabel::tapLink(std::size_t index) {
    if (index >= parsed_.links().size()) return false;
    report(parsed_.links()[index].url);
    return true;
}

bool RichTextLabel::tapLink(const std::string& url) {
    for (const auto& link : parsed_.links()) {
        if (link.url == url) {
            report(url);
            return true;
        }
    }
    return false;
}

bool RichTextLabel::tapAt(Point point) {
    auto link = parsed_.linkAt(point, frame().width(), TextMeasurer::shared());
    if (!link) return false;
    report(link->url);
    return true;
}
