#pragma once
// One pass of LongTextLayout::update() (used by it alone): the new text's spans from the old ones,
// laying out what the change moved.
//
// A line's breaks and shapes depend a little on the text before its start too: whether a digit goes on
// a number, how a mark joins the letter before it. So a layout from a line start inside a paragraph
// begins a whole line and at least kContextBytes before the first line it shows, and must give again the
// old line starts in between and one where it shows from (otherwise the paragraph is laid out from its
// start); and an old line inside a paragraph is reused only as far past the change. Paragraph starts,
// laid out on their own, need neither. A paragraph whose lines depend on more of it than that
// (ParagraphScripts.h) is laid out whole, and so is one whose scripts the change altered.
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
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
    // Where a paragraph is laid out from: from `context`, a line start at or before `from`, the first line
    // start shown; `between` are the line starts from `context` up to `from`, which the layout must give.
    struct Restart {
        std::size_t context = 0;
        std::size_t from = 0;
        std::vector<std::size_t> between;
    };
    enum class Outcome { Done, Reused, OtherBreaks };

    void layOutChange();
    std::optional<Restart> restartIn(std::size_t start);
    Outcome layOutParagraph(Restart restart, std::size_t end, bool inBlocks);
    Span shown(std::shared_ptr<const Block> block, std::size_t first, std::size_t end, std::size_t pos,
               std::size_t from) const;
    std::optional<LineAt> agreeing(std::size_t pos) const;
    void reuse(LineAt at, std::size_t pos);
    void keepBefore(LineAt at, std::size_t pos);
    LineAt holding(std::size_t pos) const;
    LineAt previous(LineAt at) const;
    std::size_t lineStart(LineAt at) const;
    std::size_t spanEnd(std::size_t span) const;
    ParagraphScripts oldScripts(std::size_t from, std::size_t to) const;
    ParagraphScripts newScripts(std::size_t from, std::size_t to) const;
    double nextTop() const { return out_.empty() ? 0 : out_.back().top + out_.back().height; }

    LongTextLayout& layout_;
    const std::string oldText_;
    const std::vector<Span> old_;
    std::string_view now_;
    std::vector<Span> out_;
    const Change change_;
    // The scripts of the paragraph being laid out in blocks (whose old lines inside it may be reused);
    // none when it is laid out whole.
    std::optional<ParagraphScripts> inBlocksScripts_;
    // Whether the old lines inside the old paragraph that starts at `first` may be reused.
    mutable std::optional<std::pair<std::size_t, bool>> oldParagraphReusable_;
};

}  // namespace platform
