#pragma once
// A plain text laid out paragraph by paragraph (split at its line breaks) and stacked, measuring and
// painting as one TextLayout of the whole text does. A new text re-lays only the paragraphs from the
// first one that changed, so typing at the end of a long text costs its last paragraph; painting draws
// only the lines inside the clip. Main thread only, as TextLayout.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/foundation/Color.h"
#include "platform/foundation/Geometry.h"
#include "platform/text/Font.h"
#include "platform/text/TextLayout.h"

typedef struct _cairo cairo_t;

namespace platform {

class LongTextLayout {
public:
    // Lays out `text` in `font` at `width` with `alignment`; nothing when all three and the text are as
    // they were, and only from the first changed paragraph when only the text changed.
    void update(const std::string& text, const Font& font, double width, TextAlignment alignment);

    // Width of the widest line and height of all lines; (0, 0) for no text.
    Size size() const { return size_; }
    // Where the text's last character is drawn; none for no text and after a closing line break, where
    // the last line is empty.
    std::optional<Rect> lastCharacterRect() const;
    // The top of the last paragraph (of the empty line after a closing line break); 0 for no text.
    double lastParagraphTop() const;
    // Draws the lines that meet the clip, with the text's top-left at `origin`.
    void paint(cairo_t* cr, Point origin, const Color& color) const;

    // How many paragraphs it has laid out since it was made: what its changes cost.
    std::size_t paragraphsLaidOut() const { return paragraphsLaidOut_; }

private:
    struct Paragraph {
        std::size_t start = 0;  // bytes of text_
        std::size_t length = 0;
        double top = 0;
        double height = 0;
        std::optional<TextLayout> layout;  // none for an empty paragraph, one line high
    };

    std::string_view paragraphText(const Paragraph& p) const {
        return std::string_view(text_).substr(p.start, p.length);
    }
    void layOut(Paragraph& paragraph) const;

    std::string text_;
    Font font_;
    double width_ = 0;
    TextAlignment alignment_ = TextAlignment::Left;
    std::vector<Paragraph> paragraphs_;
    Size size_;
    bool laidOut_ = false;
    double emptyLineHeight_ = 0;
    mutable std::size_t paragraphsLaidOut_ = 0;
};

}  // namespace platform
