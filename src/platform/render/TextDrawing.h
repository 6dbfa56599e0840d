#pragma once
// Paints the text of labels, text inputs, rich-text labels and web pages through the same text engine
// that measures them (TextLayout), with the settings the views measure with, so that what a screen
// measured is what is painted: a label's lines, truncation and line limit match its sizeThatFits.

#include <optional>
#include <string>

#include "platform/foundation/Color.h"
#include "platform/foundation/Geometry.h"
#include "platform/text/Font.h"
#include "platform/text/TextAlignment.h"
#include "platform/text/TextLayout.h"

typedef struct _cairo cairo_t;

namespace platform {

class Label;
class RichTextLabel;
class TextField;
class TextView;
class WebView;

class TextDrawing {
public:
    // The layout settings a label paints with inside a rectangle of `size`.
    static TextLayoutOptions labelOptions(const Label& label, Size size);
    // The layout a label's text is painted with inside a rectangle of `size`: the lines it shows.
    static TextLayout labelLayout(const Label& label, Size size);
    // The layout a rich-text label is painted with: from its top-left corner at its width, height unbounded.
    static TextLayout richTextLayout(const RichTextLabel& label);
    // The label's text (plain or attributed) inside `rect`, centred vertically as a label shows it;
    // `color` in place of the label's own (a button's title colour follows its state and tint).
    static void paintLabel(cairo_t* cr, const Label& label, Rect rect, std::optional<Color> color = std::nullopt);
    // Rich text from the label's top-left corner at the label's width.
    static void paintRichText(cairo_t* cr, const RichTextLabel& label);
    // The text, or the placeholder while empty, on one line inside the text rectangle.
    static void paintTextField(cairo_t* cr, const TextField& field);
    static void paintTextView(cairo_t* cr, const TextView& view);
    // The loaded page's text, as a reader sees it, wrapped inside the view.
    static void paintWebPage(cairo_t* cr, const WebView& view);
    // One line of text inside `rect`, centred vertically, placed by `alignment`, cut with an ellipsis.
    static void paintLine(cairo_t* cr, const std::string& text, const Font& font, const Color& color, Rect rect,
                          TextAlignment alignment);

    static Color placeholderColor() { return Color::gray(0.7); }
};

}  // namespace platform
