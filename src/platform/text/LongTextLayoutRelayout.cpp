#include "platform/text/LongTextLayoutRelayout.h"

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
constexpr std::size_t kContextBytes = 32;

// Where the paragraph that starts at `start` ends: at the next "\n", a "\r" before it part of the break.
std::size_t contentEnd(std::string_view text, std::size_t start) {
    const std::size_t newline = text.find('\n', start);
    if (newline == std::string_view::npos) return text.size();
    return newline > start && text[newline - 1] == '\r' ? newline - 1 : newline;
}

// Whether a paragraph's lines depend on more of the text before them than a layout from inside it sees,
// so that it is laid out whole: the direction of right-to-left text (and of the direction marks) is
// resolved over the whole paragraph, which also takes its base direction from its first strong
// character; and Thai, written without spaces, is broken into words by a dictionary over the whole run.
bool needsWholeParagraph(std::string_view text) {
    for (std::size_t pos = 0; pos < text.size();) {
        if (static_cast<unsigned char>(text[pos]) < 0xD6) {  // below U+0590, all left to right
            ++pos;
            continue;
        }
        const char32_t c = Utf16::decode(text, pos);
        if ((c >= 0x0590 && c <= 0x08FF) || (c >= 0xFB1D && c <= 0xFDFF) || (c >= 0xFE70 && c <= 0xFEFF) ||
            (c >= 0x10800 && c <= 0x10FFF) || (c >= 0x1E800 && c <= 0x1EFFF))  // right-to-left blocks
            return true;
        if (c == 0x200F || (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069))  // direction marks
            return true;
        if (c >= 0x0E00 && c <= 0x0E7F) return true;  // Thai
    }
    return false;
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
    std::optional<Restart> restart;  // inside the first paragraph laid out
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
            restart = restartIn(start, newEnd);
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
                const bool whole = !restart && needsWholeParagraph(now_.substr(pos, end - pos));
                Outcome outcome = layOutParagraph(restart.value_or(Restart{pos, pos}), end, whole);
                if (outcome == Outcome::OtherBreaks) {
                    // The layout from inside the paragraph broke its lines otherwise than the old one
                    // before the change: the paragraph is laid out from its start.
                    keepBefore(holding(pos), pos);
                    outcome = layOutParagraph(Restart{pos, pos}, end, false);
                }
                if (outcome == Outcome::Reused) return;
            }
            pos = end;
            restart.reset();
        }
        paragraphDone = false;
        const std::size_t newline = now_.find('\n', pos);
        if (newline == std::string_view::npos) return;
        pos = newline + 1;
    }
}

// Where the change is laid out from in its paragraph (at `start`), the old spans before that kept: shown
// from the line before the one the change begins in (a deletion can pull a word up onto it) and laid out
// from far enough before it; none when the paragraph is laid out from its start (the change begins in
// its first lines, or its lines depend on all of it).
std::optional<LongTextLayout::Relayout::Restart> LongTextLayout::Relayout::restartIn(std::size_t start,
                                                                                     std::size_t newEnd) {
    const LineAt first = holding(start);
    const bool oldWhole = old_[first.span].block && old_[first.span].block->wholeParagraph;
    const std::size_t changed = oldWhole ? start : std::min(change_.prefix, newEnd);
    LineAt from = holding(change_.prefix);
    if (lineStart(from) != start) from = previous(from);
    if (oldWhole || lineStart(from) == start || needsWholeParagraph(now_.substr(changed, newEnd - changed))) {
        keepBefore(first, start);
        return std::nullopt;
    }
    LineAt context = from;
    while (lineStart(context) != start && lineStart(from) - lineStart(context) < kContextBytes)
        context = previous(context);
    keepBefore(from, lineStart(from));
    return Restart{lineStart(context), lineStart(from)};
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
        out_.push_back(layout_.span(split.block, split.first, at.line, split.start, split.top));
}

// Lays out the paragraph's text up to `end` in blocks, from the restart on; a cut block's lines are
// kept up to its last settled line start, from which the next block shows.
LongTextLayout::Relayout::Outcome LongTextLayout::Relayout::layOutParagraph(Restart restart, std::size_t end,
                                                                            bool whole) {
    std::size_t pos = restart.context, from = restart.from;
    std::size_t budget = std::max(kBlockBytes, change_.end > pos ? change_.end - pos + kBlockBytes : 0);
    while (true) {
        std::size_t limit = whole ? end : std::min(end, pos + budget);
        if (limit < end) limit = std::max(pos, Utf16::characterStart(now_, limit));
        const bool complete = limit == end;
        auto block = layout_.layOut(now_.substr(pos, limit - pos), whole);
        const std::vector<TextLayout::Line>& lines = block->lines;
        // Every line start but that of a cut block's last line, which the cut may have moved.
        const std::size_t settled = complete ? lines.size() : lines.size() - 1;
        std::size_t first = 0;
        while (first < settled && pos + lines[first].start < from) ++first;
        if (first < settled && pos + lines[first].start != from) return Outcome::OtherBreaks;
        if (first < settled) {
            for (std::size_t line = first + 1; !whole && line < settled; ++line) {
                const std::size_t start = pos + lines[line].start;
                if (const auto at = agreeing(start)) {
                    out_.push_back(layout_.span(std::move(block), first, line, from, nextTop()));
                    reuse(*at, start);
                    return Outcome::Reused;
                }
            }
            if (complete) {
                out_.push_back(layout_.span(std::move(block), first, lines.size(), from, nextTop()));
                return Outcome::Done;
            }
            if (settled - 1 > first) {
                // The next block shows from the cut block's last settled line and is laid out, as a
                // restart is, from a line start of this one far enough before it.
                const std::size_t shown = settled - 1;
                std::size_t context = shown;
                while (context > 0 && lines[shown].start - lines[context].start < kContextBytes) --context;
                const std::size_t next = pos + lines[shown].start;
                out_.push_back(layout_.span(std::move(block), first, shown, from, nextTop()));
                pos += lines[context].start;
                from = next;
                budget = std::min(std::max(budget * 2, kBlockBytes), kMostBlockBytes);
                continue;
            }
        }
        // The paragraph's end reached and no line starts at `from` or after: the text from there went up
        // onto a line before it, which more text cannot change.
        if (complete) return Outcome::OtherBreaks;
        budget *= 2;  // no line settled past `from` yet: more text from the same start
    }
}

// The old line that `pos` (past the change) stands for, when the old layout has a line start there
// whose lines hold for the new text: both paragraph starts, or far enough past the change inside a
// paragraph laid out from its line starts.
std::optional<LongTextLayout::Relayout::LineAt> LongTextLayout::Relayout::agreeing(std::size_t pos) const {
    if (pos < change_.end || old_.empty()) return std::nullopt;
    const std::size_t oldPos = pos - change_.end + change_.oldEnd;
    const LineAt at = holding(oldPos);
    if (lineStart(at) != oldPos) return std::nullopt;
    const bool oldParagraphStart = oldPos == 0 || oldText_[oldPos - 1] == '\n';
    const bool newParagraphStart = pos == 0 || now_[pos - 1] == '\n';
    if (oldParagraphStart && newParagraphStart) return at;
    if (pos < change_.end + kContextBytes) return std::nullopt;
    if (!oldParagraphStart && old_[at.span].block->wholeParagraph) return std::nullopt;
    return at;
}

// Appends the old spans from `at` on, moved so that its line starts at `pos`.
void LongTextLayout::Relayout::reuse(LineAt at, std::size_t pos) {
    const Span& from = old_[at.span];
    const double top = nextTop();
    const double moved =
        top - (from.block ? from.top + from.block->lines[at.line].top - from.block->lines[from.first].top : from.top);
    out_.push_back(from.block ? layout_.span(from.block, at.line, from.end, pos, top)
                              : layout_.emptyParagraph(pos, top));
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

}  // namespace platform
