/*
 * Turns text-showing views into TextLayout calls and paints the layouts into a Cairo context.
 * labelOptions and the layout helpers are public so that measuring can use the same settings as
 * painting. paintLabel reuses a layout cached on the label, keyed by its text version, options and
 * colour; the other painters build a new layout on each call. Text fields, text views and web
 * pages save the context, clip to their area and restore it, so their clip and translation do not
 * reach later drawing.
 */
#include "platform/render/TextDrawing.h"

#include <cairo.h>

#include <algorithm>

#include "platform/render/ControlDrawing.h"
#include "platform/render/Shapes.h"
#include "platform/text/AttributedString.h"
#include "platform/ui/Label.h"
#include "platform/ui/RichTextLabel.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextInput.h"
#include "platform/ui/TextView.h"
#include "platform/ui/WebView.h"

namespace platform {

namespace {

constexpr double kFieldPadding = 7;  // inside bordered text fields
constexpr double kWebPageMargin = 8;
constexpr double kWebPageFontSize = 14;

// Only the three truncate modes map to an ellipsis; wrapping and clipping give no truncation and
// leave line breaking to the other options.
TextTruncation truncation(LineBreakMode mode) {
    switch (mode) {
    case LineBreakMode::TruncateHead: return TextTruncation::Head;
    case LineBreakMode::TruncateMiddle: return TextTruncation::Middle;
    case LineBreakMode::TruncateTail: return TextTruncation::Tail;
    case LineBreakMode::WordWrap:
    case LineBreakMode::CharWrap:
    case LineBreakMode::Clip: break;
    }
    return TextTruncation::None;
}

void clipTo(cairo_t* cr, Rect rect) {
    cairo_rectangle(cr, rect.x(), rect.y(), rect.width(), rect.height());
    cairo_clip(cr);
}

}  // namespace

TextLayoutOptions TextDrawing::labelOptions(const Label& label, Size size) {
    TextLayoutOptions options;
    options.width = size.width;
    options.height = size.height;
    options.numberOfLines = label.numberOfLines();
    options.alignment = label.textAlignment();
    options.truncation = truncation(label.lineBreakMode());
    return options;
}

namespace {

// An explicit colour wins. Otherwise the highlighted colour is used only when the label is
// highlighted and has one set.
Color labelColor(const Label& label, std::optional<Color> override) {
    if (override) return *override;
    if (label.isHighlighted() && label.highlightedTextColor()) return *label.highlightedTextColor();
    return label.textColor();
}

TextLayout labelLayoutIn(const Label& label, Size size, const Color& color) {
    const TextLayoutOptions options = TextDrawing::labelOptions(label, size);
    // Attributed text is merged with a base of the label's font and the chosen colour; plain text
    // gets its colour only when it is painted.
    if (const AttributedString* attributed = label.attributedText()) {
        TextAttributes base;
        base.font = label.font();
        base.foregroundColor = color;
        return TextLayout(attributed->withDefaults(base), options, label.font());
    }
    return TextLayout(label.text(), label.font(), options);
}

}  // namespace

TextLayout TextDrawing::labelLayout(const Label& label, Size size) {
    return labelLayoutIn(label, size, labelColor(label, std::nullopt));
}

void TextDrawing::paintLabel(cairo_t* cr, const Label& label, Rect rect, std::optional<Color> override) {
    // Empty text or an empty rectangle paints nothing and leaves the cache untouched.
    if (label.text().empty() || rect.isEmpty()) return;
    const Color color = labelColor(label, override);
    // Plain text takes its colour when painted; attributed text has it laid in.
    const TextLayoutCache::Key key{label.textVersion(), labelOptions(label, rect.size),
                                   label.attributedText() ? color : Color::clear()};
    const TextLayout& layout =
        label.paintedLayout().layout(key, [&] { return labelLayoutIn(label, rect.size, color); });
    // The laid-out block is centred vertically in rect. A block taller than rect starts above it:
    // 60 high in a rect 40 high gives y = rect.y() − 10.
    const double y = rect.y() + (rect.height() - layout.size().height) / 2;
    layout.paint(cr, Point{rect.x(), y}, color);
}

// Same layout as optimumSize and link hit-testing: from the top-left, height unbounded.
TextLayout TextDrawing::richTextLayout(const RichTextLabel& label) {
    TextLayoutOptions options;
    options.width = std::max(0.0, label.bounds().width());
    return TextLayout(label.richText().attributedText(), options);
}

void TextDrawing::paintRichText(cairo_t* cr, const RichTextLabel& label) {
    // Nothing is painted for empty text or for a label with no width.
    if (label.richText().plainText().empty() || label.bounds().width() <= 0) return;
    richTextLayout(label).paint(cr, Point{0, 0}, label.textColor());
}

void TextDrawing::paintTextField(cairo_t* cr, const TextField& field) {
    Rect rect = field.textRect();
    // A bordered field keeps 7 points of padding on each side, and the clip keeps any text that
    // runs over inside that area.
    if (field.borderStyle() != TextBorderStyle::None) rect = rect.insetBy(kFieldPadding, 0);
    if (rect.isEmpty()) return;
    cairo_save(cr);
    clipTo(cr, rect);
    TextLayoutOptions options;
    options.width = rect.width();
    options.numberOfLines = 1;
    options.alignment = field.textAlignment();
    // A long placeholder ends with an ellipsis.
    options.truncation = field.text().empty() ? TextTruncation::Tail : TextTruncation::None;
    // Where the text ends, and how tall its line is, for the caret.
    double end = rect.x();
    double lineHeight = 0;
    // Without text the placeholder is shown, the attributed one if set and otherwise the plain
    // string, in the placeholder colour and centred vertically.
    if (field.text().empty()) {
        if (const AttributedString* attributed = field.attributedPlaceholder()) {
            TextAttributes base;
            base.font = field.font();
            base.foregroundColor = placeholderColor();
            TextLayout layout(attributed->withDefaults(base), options, field.font());
            layout.paint(cr, Point{rect.x(), rect.midY() - layout.size().height / 2}, placeholderColor());
        } else if (!field.placeholder().empty()) {
            TextLayout layout(field.placeholder(), field.font(), options);
            layout.paint(cr, Point{rect.x(), rect.midY() - layout.size().height / 2}, placeholderColor());
        }
        if (field.isCaretShown()) {
            // An empty field still needs a caret height, so a single space is measured in the
            // field's font; the caret then goes at the left, middle or right according to the
            // alignment.
            lineHeight = TextLayout(" ", field.font(), options).size().height;
            if (field.textAlignment() == TextAlignment::Center) end = rect.midX();
            else if (field.textAlignment() == TextAlignment::Right) end = rect.maxX();
        }
    } else {
        std::string shown = field.text();
        // Secure entry shows one bullet for each element TextInput::characters returns, not one
        // per byte of the string.
        if (field.isSecureTextEntry()) {
            shown.clear();
            for (std::size_t i = 0, n = TextInput::characters(field.text()).size(); i < n; ++i) shown += "\u2022";
        }
        // Text longer than the field shows its end while typing, its start otherwise.
        TextLayoutOptions unbounded = options;
        unbounded.width = TextLayoutOptions::kUnbounded;
        // The shown text is measured on one line at unbounded width to find out whether it fits.
        TextLayout measure(shown, field.font(), unbounded);
        const double width = measure.size().width;
        lineHeight = measure.size().height;
        double x = rect.x();
        // Overflowing text is painted at full width and cut by the clip. While editing it is
        // shifted so its end meets the right edge: 150 wide in a rect from x 7 to 107 starts at
        // −43. Otherwise it starts at the left.
        if (width > rect.width()) {
            if (field.isEditing()) x = rect.maxX() - width;
            measure.paint(cr, Point{x, rect.midY() - measure.size().height / 2}, field.textColor());
            end = x + width;
        } else {
            TextLayout layout(shown, field.font(), options);
            layout.paint(cr, Point{x, rect.midY() - layout.size().height / 2}, field.textColor());
            // Text that fits is laid out at the rect's width so the alignment applies, and the
            // caret end follows it: the middle plus half the width, the right edge, or the start
            // plus the width.
            if (field.textAlignment() == TextAlignment::Center) end = rect.midX() + width / 2;
            else if (field.textAlignment() == TextAlignment::Right) end = rect.maxX();
            else end = x + width;
        }
    }
    if (field.isCaretShown()) {
        // Typing goes at the end of the text: the caret stands there, inside the text's rectangle.
        const double x = std::clamp(end, rect.minX(), rect.maxX() - TextField::kCaretWidth);
        Shapes::fill(cr, Rect(x, rect.midY() - lineHeight / 2, TextField::kCaretWidth, lineHeight),
                     ControlDrawing::tint(field));
    }
    cairo_restore(cr);
}

void TextDrawing::paintTextView(cairo_t* cr, const TextView& view) {
    const Rect rect = view.textRect();
    // Nothing is drawn without width, or with no text and no caret; an empty view still shows its
    // caret.
    if (rect.width() <= 0 || (view.text().empty() && !view.isCaretShown())) return;
    cairo_save(cr);
    clipTo(cr, Rect(Point{}, view.bounds().size));
    // The text is content: it moves with the offset.
    cairo_translate(cr, -view.contentOffset().x, -view.contentOffset().y);
    // The view's own textLayout is painted at the text rect's origin, so painting matches how the
    // view lays out its text.
    if (!view.text().empty()) view.textLayout().paint(cr, rect.origin, view.textColor());
    if (view.isCaretShown()) Shapes::fill(cr, view.caretRect(), ControlDrawing::tint(view));
    cairo_restore(cr);
}

void TextDrawing::paintWebPage(cairo_t* cr, const WebView& view) {
    const std::string& text = view.page().text();
    const Rect b(Point{}, view.bounds().size);
    // A view no wider than its two 8-point margins has no room for text and is skipped. Otherwise
    // the text wraps at the width less both margins, in 14-point system text, black, starting from
    // the top-left margin.
    if (text.empty() || b.width() <= 2 * kWebPageMargin) return;
    cairo_save(cr);
    clipTo(cr, b);
    TextLayoutOptions options;
    options.width = b.width() - 2 * kWebPageMargin;
    TextLayout layout(text, Font::system(kWebPageFontSize), options);
    layout.paint(cr, Point{kWebPageMargin, kWebPageMargin}, Color::black());
    cairo_restore(cr);
}

void TextDrawing::paintLine(cairo_t* cr, const std::string& text, const Font& font, const Color& color, Rect rect,
                            TextAlignment alignment) {
    // The text is cut to one line with a trailing ellipsis and centred vertically on rect's
    // middle.
    if (text.empty() || rect.width() <= 0) return;
    TextLayoutOptions options;
    options.width = rect.width();
    options.numberOfLines = 1;
    options.alignment = alignment;
    options.truncation = TextTruncation::Tail;
    TextLayout layout(text, font, options);
    layout.paint(cr, Point{rect.x(), rect.midY() - layout.size().height / 2}, color);
}

}  // namespace platform
