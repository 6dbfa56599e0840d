#pragma once
// A read-only text view: plain text with one font and colour, or an attributed string.
// Labels take no touches by default, so a tap falls through to the view beneath. A label keeps the
// layout it was last painted with until its text or how it lays out changes (a long note paints each
// frame without laying its text out again).

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/text/Font.h"
#include "platform/text/TextAlignment.h"
#include "platform/text/TextLayoutCache.h"
#include "platform/ui/View.h"

namespace platform {

class AttributedString;
class TextMeasurer;

enum class LineBreakMode { WordWrap, CharWrap, Clip, TruncateHead, TruncateTail, TruncateMiddle };

class Label : public View {
public:
    Label();
    explicit Label(Rect frame);
    ~Label() override;

    const std::string& text() const { return text_; }
    // Setting text drops the attributed text.
    void setText(std::string text);
    // Null when the label shows plain text. Setting attributed text replaces the text with its string.
    const AttributedString* attributedText() const { return attributedText_.get(); }
    void setAttributedText(const AttributedString& text);
    void clearAttributedText();

    const Font& font() const { return font_; }
    void setFont(Font font);
    Color textColor() const { return textColor_; }
    void setTextColor(Color color) { textColor_ = color; }
    TextAlignment textAlignment() const { return alignment_; }
    void setTextAlignment(TextAlignment a) {
        alignment_ = a;
        textChanged();
    }
    // 0 means as many lines as needed.
    int numberOfLines() const { return numberOfLines_; }
    void setNumberOfLines(int n) {
        numberOfLines_ = n < 0 ? 0 : n;
        textChanged();
    }
    LineBreakMode lineBreakMode() const { return lineBreakMode_; }
    void setLineBreakMode(LineBreakMode mode) {
        lineBreakMode_ = mode;
        textChanged();
    }
    std::optional<Color> highlightedTextColor() const { return highlightedTextColor_; }
    void setHighlightedTextColor(std::optional<Color> c) { highlightedTextColor_ = c; }
    bool isHighlighted() const { return highlighted_; }
    void setHighlighted(bool h) { highlighted_ = h; }

    // The size the text needs within `size` (width limits wrapping; one line when numberOfLines is 1),
    // measured by the shared measurer and rounded up to whole points.
    Size sizeThatFits(Size size) const override;
    Size sizeThatFits(Size size, const TextMeasurer& measurer) const;

    // Changes with every change of the text or of how it lays out.
    std::uint64_t textVersion() const { return textVersion_; }
    // The layout the painter last painted the text with.
    TextLayoutCache& paintedLayout() const { return paintedLayout_; }

    std::string typeName() const override { return "Label"; }
    std::string displayText() const override { return text_; }

private:
    void textChanged() { ++textVersion_; }

    std::string text_;
    std::shared_ptr<AttributedString> attributedText_;
    Font font_ = Font::system(17);
    Color textColor_ = Color::black();
    std::optional<Color> highlightedTextColor_;
    bool highlighted_ = false;
    TextAlignment alignment_ = TextAlignment::Natural;
    int numberOfLines_ = 1;
    LineBreakMode lineBreakMode_ = LineBreakMode::TruncateTail;
    std::uint64_t textVersion_ = 0;
    mutable TextLayoutCache paintedLayout_;
};

}  // namespace platform
