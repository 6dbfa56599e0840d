#include "platform/text/LongTextLayoutRelayout.h"

#include <glib.h>

#include <algorithm>
#include <utility>

#include "platform/text/Utf16.h"

namespace platform {

namespace {

// Text laid out past a change before the first cut, in bytes: a few lines, where the lines after an edit
// mostly fall back onto the old breaks. Each block after the first doubles it, up to the most.
constexpr std::size_t kBlockBytes = 512;
constexpr std::size_t kMostBlockBytes = 65536;
// How far into a layout from inside a paragraph its lines are trusted, and how far past a change an old
// line start is: the reach of the text before a line start into its breaks, with room to spare.
constexpr std::size_t kContextBytes = 64;
// How far the break at a line start looks at the text after it: a layout from inside a paragraph shows
// from a line start at least this far before the change, and a cut layout trusts no line start this near
// the cut.
constexpr std::size_t kLookAheadBytes = 16;

// Where the paragraph that starts at `start` ends: at the next "\n", a "\r" before it part of the break.
std::size_t contentEnd(std::string_view text, std::size_t start) {
    const std::size_t newline = text.find('\n', start);
    if (newline == std::string_view::npos) return text.size();
    return newline > start && text[newline - 1] == '\r' ? newline - 1 : newline;
}

// Whether Pango gives the character no font of its own (spaces, controls, format characters, variation
// selectors): a run of them takes the font of the text before it or of the text after it, however long.
bool takesNeighbourFont(char32_t c) {
    return !g_unichar_isgraph(c) || (c >= 0xFE00 && c <= 0xFE0F) || (c >= 0xE0100 && c <= 0xE01EF);
}

// Where the run of such characters that ends at `pos` starts (`pos` when none), not before `lowest`.
std::size_t neighbourFontRunStart(std::string_view text, std::size_t pos, std::size_t lowest) {
    while (pos > lowest) {
        const std::size_t at = Utf16::characterStart(text, pos - 1);
        std::size_t next = at;
        if (!takesNeighbourFont(Utf16::decode(text, next))) break;
        pos = at;
    }
    return pos;
}

}  // namespace

LongTextLayout::Relayout::Change LongTextLayout::Relayout::changeBetween(std::string_view old, std::string_view now) {
    // Compared a stretch at a time first, as a whole note is on every key.
    constexpr std::size_t kStretch = 1024;
    Change change;
    const std::size_t shorter = std::min(old.size(), now.size());
    std::size_t& prefix = change.prefix;
    while (prefix + kStretch <= shorter && old.substr(prefix, kStretch) == now.substr(prefix, kStretch))
        prefix += kStretch;
    while (prefix < shorter && old[prefix] == now[prefix]) ++prefix;
    const std::size_t most = shorter - prefix;
    std::size_t suffix = 0;
    while (suffix + kStretch <= most &&
           old.substr(old.size() - suffix - kStretch, kStretch) == now.substr(now.size() - suffix - kStretch, kStretch))
        suffix += kStretch;
    while (suffix < most && old[old.size() - 1 - suffix] == now[now.size() - 1 - suffix]) ++suffix;
    change.end = now.size() - suffix;
    change.oldEnd = old.size() - suffix;
    return change;
}

bool LongTextLayout::Relayout::changeIsValid(std::string_view now, const Change& change) {
    // From the character that holds the last unchanged byte, whose end the change may have cut.
    std::size_t pos = change.prefix == 0 ? 0 : Utf16::characterStart(now, change.prefix - 1);
    // Each character from there to the end of the change, and the one the unchanged text goes on with.
    while (pos < now.size()) {
        const std::size_t at = pos;
        if (Utf16::decode(now, pos) == 0xFFFD && pos == at + 1) return false;  // an invalid byte
        if (at >= change.end) break;
    }
    return true;
}

std::size_t LongTextLayout::Relayout::paragraphStart(std::string_view text, std::size_t pos) {
    const std::size_t newline = pos == 0 ? std::string_view::npos : text.rfind('\n', pos - 1);
    return newline == std::string_view::npos ? 0 : newline + 1;
}

LongTextLayout::Relayout::Relayout(LongTextLayout& layout, std::string text, const Change& change)
    : layout_(layout), oldText_(std::move(layout.text_)), old_(std::move(layout.spans_)), change_(change) {
    layout.text_ = std::move(text);
    now_ = layout.text_;
}

void LongTextLayout::Relayout::run() {
    if (!now_.empty()) layOutChange();
    layout_.size_ = Size{0, nextTop()};
    for (const Span& span : out_) layout_.size_.width = std::max(layout_.size_.width, span.width);
    layout_.spans_ = std::move(out_);
}

void LongTextLayout::Relayout::layOutChange() {
    const std::string_view old = oldText_;
    std::size_t pos = 0;
    bool restartable = false;        // the first paragraph laid out holds the change and may be laid out from
                                     // inside it, its old lines before the change kept
    std::size_t paragraphSpans = 0;  // where the spans of the paragraph at pos begin in out_
    bool paragraphDone = false;      // the paragraph at pos is kept whole; go on with the next one
    if (!old_.empty()) {
        const std::size_t start = paragraphStart(now_, change_.prefix);  // the same in the old text
        const std::size_t oldEnd = contentEnd(old, start), newEnd = contentEnd(now_, start);
        if (oldEnd == newEnd && newEnd <= change_.prefix) {
            // The paragraph is as it was: its spans and those before it stay.
            const auto after = std::upper_bound(old_.begin(), old_.end(), oldEnd,
                                                [](std::size_t p, const Span& span) { return p < span.start; });
            out_.assign(old_.begin(), after);
            pos = newEnd;
            paragraphDone = true;
        } else {
            pos = start;
            keepBefore(holding(start), start);
            restartable = true;
        }
    }
    while (true) {
        if (!paragraphDone) {
            if (const auto at = agreeing(pos)) {
                reuse(*at, pos);
                return;
            }
            const std::size_t end = contentEnd(now_, pos);
            if (pos == end) {
                out_.push_back(layout_.emptyParagraph(pos, nextTop()));
            } else {
                paragraphSpans = out_.size();
                const ParagraphScripts scripts = newScripts(pos, end);
                const bool inBlocks = scripts.allowLayoutFromInside();
                inBlocksScripts_.reset();
                if (inBlocks) inBlocksScripts_ = scripts;
                Outcome outcome = Outcome::OtherBreaks;
                // Its old lines before the change stay where they were laid out in blocks too and every
                // character keeps its script.
                if (restartable && inBlocks) {
                    const ParagraphScripts before = oldScripts(pos, contentEnd(old, pos));
                    if (before.allowLayoutFromInside() && before.sameAs(scripts))
                        if (auto restart = restartIn(pos)) outcome = layOutParagraph(std::move(*restart), end, true);
                }
                // Laid out from its start when a layout from inside it broke its lines otherwise than the
                // old one before the change, and whole when one of its blocks did.
                if (outcome == Outcome::OtherBreaks && inBlocks) {
                    out_.resize(paragraphSpans);
                    outcome = layOutParagraph(Restart{pos, pos, {}}, end, true);
                }
                if (outcome == Outcome::OtherBreaks) {
                    out_.resize(paragraphSpans);
                    inBlocksScripts_.reset();
                    outcome = layOutParagraph(Restart{pos, pos, {}}, end, false);
                }
                if (outcome == Outcome::Reused) return;
            }
            pos = end;
            restartable = false;
        }
        paragraphDone = false;
        const std::size_t newline = now_.find('\n', pos);
        if (newline == std::string_view::npos) return;
        pos = newline + 1;
    }
}

// Where the change is laid out from in its paragraph (at `start`), the old spans before that kept: shown
// from the line before the one the change begins in (a deletion can pull a word up onto it) and far
// enough before the change, laid out from a whole line and kContextBytes before that; none when that
// would be the paragraph's start.
std::optional<LongTextLayout::Relayout::Restart> LongTextLayout::Relayout::restartIn(std::size_t start) {
    LineAt from = holding(change_.prefix);
    if (lineStart(from) != start) from = previous(from);
    // Spaces before the change may take the font of what it typed.
    const std::size_t changed = neighbourFontRunStart(
        now_, change_.prefix < now_.size() ? Utf16::characterStart(now_, change_.prefix) : change_.prefix, start);
    while (lineStart(from) != start && changed < lineStart(from) + kLookAheadBytes) from = previous(from);
    if (lineStart(from) == start) return std::nullopt;
    Restart restart;
    restart.from = lineStart(from);
    // Spaces at `from` take the font of the text before them: the layout begins before that.
    const std::size_t spaces = neighbourFontRunStart(now_, restart.from, start);
    LineAt context = previous(from);
    restart.between.push_back(lineStart(context));
    while (lineStart(context) != start &&
           (restart.from - lineStart(context) < kContextBytes || lineStart(context) >= spaces)) {
        context = previous(context);
        restart.between.push_back(lineStart(context));
    }
    std::reverse(restart.between.begin(), restart.between.end());
    restart.context = lineStart(context);
    keepBefore(from, restart.from);
    return restart;
}

// The old line before `at`, inside the same paragraph.
LongTextLayout::Relayout::LineAt LongTextLayout::Relayout::previous(LineAt at) const {
    if (at.line > old_[at.span].first) return LineAt{at.span, at.line - 1};
    return LineAt{at.span - 1, old_[at.span - 1].end - 1};
}

// Keeps the old spans before `at`, whose line starts at `pos` (the text before it is unchanged).
void LongTextLayout::Relayout::keepBefore(LineAt at, std::size_t pos) {
    out_.assign(old_.begin(), old_.begin() + static_cast<std::ptrdiff_t>(at.span));
    const Span& split = old_[at.span];
    if (split.start < pos && split.block)
        out_.push_back(
            layout_.span(split.block, split.first, at.line, split.start, split.top,
                         ParagraphScripts::of(std::string_view(oldText_).substr(split.start, pos - split.start))));
}

// Lays out the paragraph's text up to `end` from the restart on, in one block or in blocks (each cut
// block's lines kept up to its last settled line start, from which the next block shows); stops at a
// line start inside it that agrees with the old layout when its old lines may be reused.
LongTextLayout::Relayout::Outcome LongTextLayout::Relayout::layOutParagraph(Restart restart, std::size_t end,
                                                                            bool inBlocks) {
    std::size_t pos = restart.context, from = restart.from;
    std::vector<std::size_t> between = std::move(restart.between);
    std::size_t budget = std::max(kBlockBytes, change_.end > pos ? change_.end - pos + kBlockBytes : 0);
    while (true) {
        std::size_t limit = inBlocks ? std::min(end, pos + budget) : end;
        if (limit < end) limit = std::max(pos, Utf16::characterStart(now_, limit));
        const bool complete = limit == end;
        // Inside a paragraph of one script, characters of none take it from the first of it laid out.
        if (pos != 0 && now_[pos - 1] != '\n' && inBlocksScripts_ && inBlocksScripts_->hasScript() &&
            !ParagraphScripts::anyScriptIn(now_.substr(pos, limit - pos)))
            return Outcome::OtherBreaks;
        auto block = layout_.layOut(now_.substr(pos, limit - pos));
        const std::vector<TextLayout::Line>& lines = block->lines;
        // The line starts to trust: all of a whole layout's; of a cut one, none near the cut, and not its
        // last line's, which the cut may move.
        std::size_t settled = lines.size();
        if (!complete) {
            // Spaces before the cut take the font of what follows them, which it left out.
            const std::size_t trusted = neighbourFontRunStart(now_, limit, pos) - pos;
            settled = lines.size() - 1;
            while (settled > 0 && trusted < lines[settled - 1].start + kLookAheadBytes) --settled;
        }
        std::size_t first = 0;
        while (first < settled && pos + lines[first].start < from) ++first;
        if (first == settled) {
            // The paragraph's end reached and no line starts at `from` or after: the text from there went
            // up onto a line before it, which more text cannot change.
            if (complete) return Outcome::OtherBreaks;
            budget *= 2;  // no line settled past `from` yet: more text from the same start
            continue;
        }
        if (pos + lines[first].start != from || first != between.size()) return Outcome::OtherBreaks;
        for (std::size_t line = 0; line < first; ++line)
            if (pos + lines[line].start != between[line]) return Outcome::OtherBreaks;
        for (std::size_t line = first + 1; line < settled; ++line) {
            const std::size_t start = pos + lines[line].start;
            if (const auto at = agreeing(start)) {
                out_.push_back(shown(std::move(block), first, line, pos, from));
                reuse(*at, start);
                return Outcome::Reused;
            }
        }
        if (complete) {
            out_.push_back(shown(std::move(block), first, lines.size(), pos, from));
            return Outcome::Done;
        }
        if (settled - 1 > first) {
            // The next block shows from the cut block's last settled line and is laid out, as a restart
            // is, from a line start of this one a whole line and kContextBytes before it.
            const std::size_t next = settled - 1;
            const std::size_t spaces = neighbourFontRunStart(now_, pos + lines[next].start, pos) - pos;
            std::size_t context = next - 1;
            while (context > 0 &&
                   (lines[next].start - lines[context].start < kContextBytes || lines[context].start >= spaces))
                --context;
            if (lines[context].start >= spaces && pos != 0 && now_[pos - 1] != '\n') {
                // Spaces from before this block's start up to the next line: more text in this block.
                budget *= 2;
                continue;
            }
            between.clear();
            for (std::size_t line = context; line < next; ++line) between.push_back(pos + lines[line].start);
            const std::size_t nextFrom = pos + lines[next].start;
            const std::size_t nextPos = pos + lines[context].start;
            out_.push_back(shown(std::move(block), first, next, pos, from));
            pos = nextPos;
            from = nextFrom;
            budget = std::min(std::max(budget * 2, kBlockBytes), kMostBlockBytes);
            continue;
        }
        budget *= 2;  // no whole line settled past `from` yet
    }
}

// A span of the block laid out from `pos` that shows its lines [first, end), the first at `from`.
LongTextLayout::Span LongTextLayout::Relayout::shown(std::shared_ptr<const Block> block, std::size_t first,
                                                     std::size_t end, std::size_t pos, std::size_t from) const {
    const std::size_t to = pos + (end < block->lines.size() ? block->lines[end].start : block->length);
    const ParagraphScripts scripts = ParagraphScripts::of(now_.substr(from, to - from));
    return layout_.span(std::move(block), first, end, from, nextTop(), scripts);
}

// The old line that `pos` (past the change) stands for, when the old layout has a line start there
// whose lines hold for the new text: both paragraph starts, or inside paragraphs of the same scripts
// that allow it, far enough past the change.
std::optional<LongTextLayout::Relayout::LineAt> LongTextLayout::Relayout::agreeing(std::size_t pos) const {
    if (pos < change_.end || old_.empty()) return std::nullopt;
    const std::size_t oldPos = pos - change_.end + change_.oldEnd;
    const LineAt at = holding(oldPos);
    if (lineStart(at) != oldPos) return std::nullopt;
    const bool oldParagraphStart = oldPos == 0 || oldText_[oldPos - 1] == '\n';
    const bool newParagraphStart = pos == 0 || now_[pos - 1] == '\n';
    if (oldParagraphStart != newParagraphStart) return std::nullopt;
    if (oldParagraphStart) return at;
    // Far enough past the change, and past the spaces that may take the font of what it typed.
    if (neighbourFontRunStart(now_, pos, change_.end) < change_.end + kContextBytes || !inBlocksScripts_)
        return std::nullopt;
    const std::size_t start = paragraphStart(oldText_, oldPos);
    if (!oldParagraphReusable_ || oldParagraphReusable_->first != start) {
        const ParagraphScripts old = oldScripts(start, contentEnd(oldText_, start));
        oldParagraphReusable_ = {start, old.allowLayoutFromInside() && old.sameAs(*inBlocksScripts_)};
    }
    if (!oldParagraphReusable_->second) return std::nullopt;
    return at;
}

// Appends the old spans from `at` on, moved so that its line starts at `pos`.
void LongTextLayout::Relayout::reuse(LineAt at, std::size_t pos) {
    const Span& from = old_[at.span];
    const double top = nextTop();
    if (from.block) {
        const std::size_t start = lineStart(at);
        const ParagraphScripts scripts =
            at.line == from.first
                ? from.scripts
                : ParagraphScripts::of(std::string_view(oldText_).substr(start, spanEnd(at.span) - start));
        out_.push_back(layout_.span(from.block, at.line, from.end, pos, top, scripts));
    } else {
        out_.push_back(layout_.emptyParagraph(pos, top));
    }
    const double moved =
        top - (from.block ? from.top + from.block->lines[at.line].top - from.block->lines[from.first].top : from.top);
    for (std::size_t i = at.span + 1; i < old_.size(); ++i) {
        Span span = old_[i];
        span.start = span.start - change_.oldEnd + change_.end;
        span.top += moved;
        out_.push_back(std::move(span));
    }
}

// The old line that holds `pos`: the last that starts at or before it.
LongTextLayout::Relayout::LineAt LongTextLayout::Relayout::holding(std::size_t pos) const {
    auto it = std::upper_bound(old_.begin(), old_.end(), pos, [](std::size_t p, const Span& s) { return p < s.start; });
    const std::size_t index = it == old_.begin() ? 0 : static_cast<std::size_t>(it - old_.begin()) - 1;
    const Span& span = old_[index];
    if (!span.block) return LineAt{index, 0};
    std::size_t low = span.first, high = span.end;  // the last line in [low, high) starting at or before pos
    while (high - low > 1) {
        const std::size_t mid = low + (high - low) / 2;
        if (span.lineStart(mid) <= pos) low = mid;
        else high = mid;
    }
    return LineAt{index, low};
}

std::size_t LongTextLayout::Relayout::lineStart(LineAt at) const {
    const Span& span = old_[at.span];
    return span.block ? span.lineStart(at.line) : span.start;
}

// Where the old span `span` ends: where the next one starts.
std::size_t LongTextLayout::Relayout::spanEnd(std::size_t span) const {
    return span + 1 < old_.size() ? old_[span + 1].start : oldText_.size();
}

// The scripts of the old spans that start in [from, to) of the old text.
ParagraphScripts LongTextLayout::Relayout::oldScripts(std::size_t from, std::size_t to) const {
    ParagraphScripts scripts;
    auto it =
        std::lower_bound(old_.begin(), old_.end(), from, [](const Span& s, std::size_t p) { return s.start < p; });
    for (; it != old_.end() && it->start < to; ++it) scripts = scripts.with(it->scripts);
    return scripts;
}

// The scripts of the new text's [from, to), a paragraph's: the old spans that lie wholly before the
// change or after it stand for their text, the rest is read.
ParagraphScripts LongTextLayout::Relayout::newScripts(std::size_t from, std::size_t to) const {
    ParagraphScripts scripts;
    std::size_t read = from;
    auto it =
        std::lower_bound(old_.begin(), old_.end(), from, [](const Span& s, std::size_t p) { return s.start < p; });
    for (; it != old_.end() && it->start == read && read < to; ++it) {
        const std::size_t end = spanEnd(static_cast<std::size_t>(it - old_.begin()));
        if (end > change_.prefix) break;
        scripts = scripts.with(it->scripts);
        read = end;
    }
    std::size_t readTo = to;
    const std::size_t oldFrom = change_.oldEnd + (read > change_.end ? read - change_.end : 0);
    it = std::lower_bound(old_.begin(), old_.end(), oldFrom, [](const Span& s, std::size_t p) { return s.start < p; });
    for (bool firstAfter = true; it != old_.end() && it->start - change_.oldEnd + change_.end < to; ++it) {
        if (firstAfter) readTo = it->start - change_.oldEnd + change_.end;
        firstAfter = false;
        scripts = scripts.with(it->scripts);
    }
    if (read < readTo) scripts = scripts.with(ParagraphScripts::of(now_.substr(read, readTo - read)));
    return scripts;
}

}  // namespace platform
