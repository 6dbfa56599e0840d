#pragma once
// A label for the small HTML-like markup (paragraphs, line breaks, bold, colours, links). The markup is
// parsed into attributed text and link ranges whenever the text or the style changes; a tap on a link goes
// to the delegate, a touch anywhere else to the superview. Malformed markup shows as text; it never fails.

#include <memory>
#include <optional>
#include <string>

#include "platform/text/RichText.h"
#include "platform/text/RichTextStyle.h"
#include "platform/ui/RichTextLabelDelegate.h"
#include "platform/ui/View.h"

namespace platform {

class TextMeasurer;

class RichTextLabel : public View {
public:
    RichTextLabel();
    explicit RichTextLabel(Rect frame);

    // The markup.
    const std::string& text() const { return markup_; }
    void setText(std::string markup);

    const Font& font() const { return style_.font; }
    void setFont(Font font);
    Color textColor() const { return style_.textColor; }
    void setTextColor(Color color);
    TextAlignment textAlignment() const { return style_.alignment; }
    void setTextAlignment(TextAlignment alignment);
    double lineSpacing() const { return style_.lineSpacing; }
    void setLineSpacing(double spacing);
    // Put between paragraphs; "" makes a paragraph tag add no line break.
    const std::string& paragraphReplacement() const { return style_.paragraphReplacement; }
    void setParagraphReplacement(std::string replacement);
    std::optional<Color> linkColor() const { return style_.linkColor; }
    void setLinkColor(std::optional<Color> color);
    // All of the above at once: a text measured elsewhere with this style is laid out here the same way.
    const RichTextStyle& style() const { return style_; }
    void setStyle(RichTextStyle style);

    // The parsed text, for the painter and tests.
    const RichText& richText() const { return parsed_; }
    const std::vector<RichTextLink>& links() const { return parsed_.links(); }

    // The size the text needs at this label's width, height unbounded.
    Size optimumSize() const;
    Size optimumSize(const TextMeasurer& measurer) const;

    void setDelegate(std::weak_ptr<RichTextLabelDelegate> delegate) { delegate_ = std::move(delegate); }
    std::shared_ptr<RichTextLabelDelegate> delegate() const { return delegate_.lock(); }

    // The link drawn at a point of the bounds, and a point where the link at `index` (in order of
    // appearance) can be tapped.
    std::optional<RichTextLink> linkAt(Point point) const;
    std::optional<Point> pointOnLink(std::size_t index) const;

    void touchBegan(const Touch& touch) override;
    void touchMoved(const Touch& touch) override;
    void touchEnded(const Touch& touch) override;
    void touchCancelled(const Touch& touch) override;

    std::string typeName() const override { return "RichTextLabel"; }
    std::string displayText() const override { return parsed_.plainText(); }

private:
    void reparse();
    void report(const std::string& url);

    std::string markup_;
    RichTextStyle style_;
    RichText parsed_;
    std::weak_ptr<RichTextLabelDelegate> delegate_;
    std::optional<int> linkFinger_;  // a finger that went down on a link
};

}  // namespace platform
