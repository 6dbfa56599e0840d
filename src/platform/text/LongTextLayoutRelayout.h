#pragma once
// One pass of LongTextLayout::update() (used by it alone): the new text's spans from the old ones,
// laying out what the change moved.
//
// A line's breaks and shapes depend a little on the text before its start too: whether a digit goes on
// a number, how a letter joins the one before it. So a layout from a line start inside a paragraph begins
// at least kContextBytes before the first line it shows, which must start there as in the old layout
// (otherwise the paragraph is laid out from its start); and an old line inside a paragraph is reused only
// as far past the change. Paragraph starts, laid out on their own, need neither. A paragraph whose lines
// depend on more of it than that (right-to-left text, Thai) is laid out whole.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/text/LongTextLayout.h"

namespace platform {

class LongTextLayout::Relayout {
public:
    // How a text differs from the one before: its first `prefix` bytes are the old one's, and all after
    // its first `end` bytes is all after the old one's first `oldEnd`.
    struct Change {
        std::size_t prefix = 0;
        std::size_t end = 0;
        std::size_t oldEnd = 0;
    };
    static Change changeBetween(std::string_view old, std::string_view now);
    // Whether `now`, made from valid UTF-8 by `change`, is valid UTF-8: only the characters the change
    // touches need a look.
    static bool changeIsValid(std::string_view now, const Change& change);
    // Where the paragraph that holds byte `pos` starts.
    static std::size_t paragraphStart(std::string_view text, std::size_t pos);

    // Makes `text` the layout's text; `change` is how it differs from the text the layout has.
    Relayout(LongTextLayout& layout, std::string text, const Change& change);
    // Lays out what the change moved and sets the layout's spans and size.
    void run();

private:
    // A line of the old spans: the span and the line of its block (its first for an empty paragraph).
    struct LineAt {
        std::size_t span = 0;
        std::size_t line = 0;
    };
    // Where a paragraph is laid out from: `context` is a line start at or before `from`, the first line
    // start shown, so that the layout sees the text before `from`.
    struct Restart {
        std::size_t context = 0;
        std::size_t from = 0;
    };
    enum class Outcome { Done, Reused, OtherBreaks };

    void layOutChange();
    std::optional<Restart> restartIn(std::size_t start, std::size_t newEnd);
    Outcome layOutParagraph(Restart restart, std::size_t end, bool whole);
    std::optional<LineAt> agreeing(std::size_t pos) const;
    void reuse(LineAt at, std::size_t pos);
    void keepBefore(LineAt at, std::size_t pos);
    LineAt holding(std::size_t pos) const;
    LineAt previous(LineAt at) const;
    std::size_t lineStart(LineAt at) const;
    double nextTop() const { return out_.empty() ? 0 : out_.back().top + out_.back().height; }

    LongTextLayout& layout_;
    const std::string oldText_;
    const std::vector<Span> old_;
    std::string_view now_;
    std::vector<Span> out_;
    const Change change_;
};

}  // namespace platform
