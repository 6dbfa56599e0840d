/*
 * Keeps a long plain text laid out as a list of spans, each showing some lines of a shared block,
 * and hands each text change to Relayout. Relayout rebuilds text_, spans_ and size_. The queries
 * and paint then search spans_ by byte offset or by vertical position, which works because the
 * spans lie in the text's order and stack downward. A block's line tops are its own; a span maps
 * them into the text by shifting its first shown line to the span's top.
 */
#include "platform/text/LongTextLayout.h"

#include <cairo.h>

#include <algorithm>
#include <cstddef>

#include "platform/text/LongTextLayoutRelayout.h"
#include "platform/text/Utf16.h"

namespace platform {

void LongTextLayout::update(const std::string& text, const Font& font, double width, TextAlignment alignment) {
    const bool sameSettings = laidOut_ && font == font_ && width == width_ && alignment == alignment_;
    // Nothing to redo when the settings and the text are all unchanged.
    if (sameSettings && text == text_) return;
    if (!sameSettings) {
        laidOut_ = true;
        spans_.clear();
        // Clearing the old text with the spans makes the change cover all of the new text, so
        // everything is laid out afresh.
        text_.clear();
        font_ = font;
        width_ = width;
        alignment_ = alignment;
        // The height an empty paragraph gets, and the slack that paint adds around the clip.
        emptyLineHeight_ = TextLayout(" ", font_).size().height;
    }
    // text_ holds valid UTF-8, each invalid byte replaced as TextLayout draws it, so that its offsets are
    // the layouts' own. A text that the change leaves valid is taken as it is.
    const Relayout::Change change = Relayout::changeBetween(text_, text);
    // Only the characters around the change need checking, because the unchanged prefix and suffix
    // match the old text_, which is already valid. The change is measured again after sanitizing,
    // since replacing bytes can move its ends.
    if (Relayout::changeIsValid(text, change)) {
        Relayout(*this, text, change).run();
    } else {
        std::string valid = Utf16::sanitized(text);
        const Relayout::Change validChange = Relayout::changeBetween(text_, valid);
        Relayout(*this, std::move(valid), validChange).run();
    }
}

std::shared_ptr<const LongTextLayout::Block> LongTextLayout::layOut(std::string_view text) const {
    TextLayoutOptions options;
    options.width = width_;
    options.alignment = alignment_;
    TextLayout layout(std::string(text), font_, options);
    auto lines = layout.lines();
    return std::make_shared<const Block>(Block{std::move(layout), std::move(lines), text.size()});
}

LongTextLayout::Span LongTextLayout::span(std::shared_ptr<const Block> block, std::size_t first, std::size_t end,
                                          std::size_t start, double top, const ParagraphScripts& scripts) const {
    Span span;
    span.scripts = scripts;
    const TextLayout::Line& firstLine = block->lines[first];
    const TextLayout::Line& lastLine = block->lines[end - 1];
    // Measured from the top of the first shown line to the bottom of the last, so block lines
    // outside [first, end) add no height.
    span.height = lastLine.top + lastLine.height - firstLine.top;
    for (std::size_t line = first; line < end; ++line) span.width = std::max(span.width, block->lines[line].width);
    span.block = std::move(block);
    span.first = first;
    span.end = end;
    span.start = start;
    span.top = top;
    return span;
}

LongTextLayout::Span LongTextLayout::emptyParagraph(std::size_t start, double top) const {
    Span span;
    span.start = start;
    span.top = top;
    span.height = emptyLineHeight_;
    return span;
}

std::optional<Rect> LongTextLayout::lastCharacterRect() const {
    if (text_.empty() || text_.back() == '\n') return std::nullopt;
    // The span that holds the last character: after a closing lone "\r" the empty line that follows may
    // start a span of its own.
    const std::size_t character = Utf16::characterStart(text_, text_.size() - 1);
    const auto after = std::upper_bound(spans_.begin(), spans_.end(), character,
                                        [](std::size_t p, const Span& span) { return p < span.start; });
    // A span without a block is an empty paragraph, which has no character to show.
    if (after == spans_.begin() || !std::prev(after)->block) return std::nullopt;
    const Span& last = *std::prev(after);
    std::size_t line = last.end - 1;
    while (line > last.first && last.lineStart(line) > character) --line;
    const std::size_t lineStart = last.lineStart(line);
    // The character's UTF-16 index in the block: the line's own index plus the UTF-16 length of
    // the bytes from the line start to the character.
    const std::size_t index =
        last.block->lines[line].index + Utf16::length(std::string_view(text_).substr(lineStart, character - lineStart));
    const auto at = last.block->layout.characterRect(index);
    if (!at) return std::nullopt;
    // Moves the rect from block coordinates into text coordinates by lining up the span's first
    // shown line with span.top.
    return Rect(at->x(), last.top + at->y() - last.block->lines[last.first].top, at->width(), at->height());
}

double LongTextLayout::lastParagraphTop() const {
    if (spans_.empty()) return 0;
    const std::size_t start = Relayout::paragraphStart(text_, text_.size());
    const auto it = std::lower_bound(spans_.begin(), spans_.end(), start,
                                     [](const Span& span, std::size_t p) { return span.start < p; });
    // Finds the first span at or after the last paragraph's start. For "a\n", that start is 2, so
    // this is the empty paragraph's span.
    return it == spans_.end() ? spans_.back().top : it->top;
}

void LongTextLayout::paint(cairo_t* cr, Point origin, const Color& color) const {
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    cairo_clip_extents(cr, &x0, &y0, &x1, &y1);
    // The spans that meet the clip, with a line of slack for ink past a line's box.
    const double top = y0 - origin.y - emptyLineHeight_;
    const double bottom = y1 - origin.y + emptyLineHeight_;
    // Finds the first span whose bottom lies below the top of the widened clip.
    auto it = std::upper_bound(spans_.begin(), spans_.end(), top,
                               [](double y, const Span& span) { return y < span.top + span.height; });
    for (; it != spans_.end() && it->top < bottom; ++it) {
        if (!it->block) continue;
        // Shifts the block so that its line `first` is drawn at the span's top.
        const Point at{origin.x, origin.y + it->top - it->block->lines[it->first].top};
        it->block->layout.paintLines(cr, at, color, it->first, it->end);
    }
}

}  // namespace platform
