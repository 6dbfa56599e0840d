#pragma once
// A plain text laid out paragraph by paragraph (split at its line breaks) and stacked, measuring and
// painting as one TextLayout of the whole text does. A paragraph's lines are held in blocks: layouts of
// stretches of it, each from one of its line starts. A change lays out again from the line before the
// one it touches, in blocks of bounded length (a cut block's last line, which the cut may shorten, is
// laid out again as the start of the next), and stops at the first line start that agrees with one of
// the old layout moved by the change; the lines after it are kept and moved. So a key typed at the end
// of a long paragraph lays out its last lines, and an edit none of the paragraphs after it. Whatever the
// change, the lines are those a layout of the new text from nothing gives: where a layout from inside a
// paragraph could break or shape otherwise (ParagraphScripts.h), or does, the paragraph is laid out
// whole. Painting draws only the lines inside the clip. Main thread only, as TextLayout.
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/foundation/Color.h"
#include "platform/foundation/Geometry.h"
#include "platform/text/Font.h"
#include "platform/text/ParagraphScripts.h"
#include "platform/text/TextLayout.h"

typedef struct _cairo cairo_t;

namespace platform {

class LongTextLayout {
public:
    // Lays out `text` in `font` at `width` with `alignment`; nothing when all three and the text are as
    // they were, and only what a change of the text alone moves when only the text changed.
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

private:
    friend class LongTextLayoutTestApi;

    // One layout of a stretch of a paragraph that starts at one of its line starts.
    struct Block {
        TextLayout layout;
        std::vector<TextLayout::Line> lines;
        std::size_t length = 0;  // bytes laid out
    };
    // Consecutive lines of one block, where they stand in the text; without a block, an empty paragraph.
    struct Span {
        std::shared_ptr<const Block> block;
        std::size_t first = 0;  // the block's lines shown: [first, end)
        std::size_t end = 0;
        std::size_t start = 0;  // bytes of text_ where its first line starts
        double top = 0;
        double height = 0;
        double width = 0;
        ParagraphScripts scripts;  // of its text, or of more around it

        // Where the block's line `line` starts in text_.
        std::size_t lineStart(std::size_t line) const {
            return start + block->lines[line].start - block->lines[first].start;
        }
    };
    class Relayout;

    std::shared_ptr<const Block> layOut(std::string_view text) const;
    Span span(std::shared_ptr<const Block> block, std::size_t first, std::size_t end, std::size_t start, double top,
              const ParagraphScripts& scripts) const;
    Span emptyParagraph(std::size_t start, double top) const;

    std::string text_;  // valid UTF-8, so that its byte offsets are the layouts' own
    Font font_;
    double width_ = 0;
    TextAlignment alignment_ = TextAlignment::Left;
    std::vector<Span> spans_;  // in the text's order, every paragraph starting one
    Size size_;
    bool laidOut_ = false;
    double emptyLineHeight_ = 0;
};

}  // namespace platform
