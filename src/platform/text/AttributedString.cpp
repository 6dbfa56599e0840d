/*
 * Keeps text as UTF-8 with a run list whose ranges are UTF-16 indices. Edits split runs at the
 * range edges, change the runs between, then merge equal neighbours, so the runs stay gap-free and
 * no two adjacent runs carry equal attributes. substring maps UTF-16 indices to byte offsets to
 * cut the text.
 */
#include "platform/text/AttributedString.h"

#include "platform/text/Utf16.h"

namespace platform {

AttributedString::AttributedString(const std::string& text, const TextAttributes& attributes)
    : text_(Utf16::sanitized(text)), length_(Utf16::length(text_)) {
    // Empty text has no runs at all, so every lookup on it falls to the past-the-end case.
    if (length_ > 0) runs_.push_back(Run{TextRange{0, length_}, attributes});
}

std::size_t AttributedString::splitAt(std::size_t index) {
    for (std::size_t i = 0; i < runs_.size(); ++i) {
        Run& run = runs_[i];
        if (run.range.location == index) return i;
        // Example: a single run {0, 5} split at 3 becomes {0, 3} and {3, 2}, and 1 is returned. An
        // index at or past the end finds no run and gives runs_.size().
        if (run.range.contains(index)) {
            Run tail{TextRange{index, run.range.end() - index}, run.attributes};
            run.range.length = index - run.range.location;
            runs_.insert(runs_.begin() + static_cast<std::ptrdiff_t>(i) + 1, tail);
            return i + 1;
        }
    }
    return runs_.size();
}

void AttributedString::mergeEqualNeighbours() {
    std::vector<Run> merged;
    for (const Run& run : runs_) {
        // Zero-length runs are dropped here, whatever made them.
        if (run.range.length == 0) continue;
        if (!merged.empty() && merged.back().attributes == run.attributes)
            merged.back().range.length += run.range.length;
        else merged.push_back(run);
    }
    runs_ = std::move(merged);
}

void AttributedString::addAttributes(TextRange range, const TextAttributes& attributes) {
    range = range.clippedTo(length_);
    if (range.length == 0) return;
    std::size_t first = splitAt(range.location);
    // Splitting at the end only inserts at or after first, so first still names the run that
    // starts the range.
    std::size_t last = splitAt(range.end());
    for (std::size_t i = first; i < last; ++i) runs_[i].attributes.overrideWith(attributes);
    // Merging afterwards undoes splits that left equal attributes on both sides.
    mergeEqualNeighbours();
}

void AttributedString::addFont(TextRange range, const Font& font) {
    addAttributes(range, TextAttributes{.font = font});
}

void AttributedString::addForegroundColor(TextRange range, const Color& color) {
    addAttributes(range, TextAttributes{.foregroundColor = color});
}

void AttributedString::addLineSpacing(TextRange range, double spacing) {
    addAttributes(range, TextAttributes{.lineSpacing = spacing});
}

void AttributedString::addAlignment(TextRange range, TextAlignment alignment) {
    addAttributes(range, TextAttributes{.alignment = alignment});
}

void AttributedString::addUnderline(TextRange range, bool underline) {
    addAttributes(range, TextAttributes{.underline = underline});
}

void AttributedString::addLink(TextRange range, const std::string& url) {
    addAttributes(range, TextAttributes{.link = LinkURL(url)});
}

TextAttributes AttributedString::attributesAt(std::size_t index, TextRange* effectiveRange) const {
    for (const Run& run : runs_) {
        if (run.range.contains(index)) {
            if (effectiveRange) *effectiveRange = run.range;
            return run.attributes;
        }
    }
    // Past the end the reported range is empty and sits at the length.
    if (effectiveRange) *effectiveRange = TextRange{length_, 0};
    return {};
}

void AttributedString::append(const AttributedString& other) {
    for (Run run : other.runs_) {
        run.range.location += length_;
        // Joins the boundary runs when their attributes match; the offset uses length_ from before
        // it grows below.
        if (!runs_.empty() && runs_.back().attributes == run.attributes) runs_.back().range.length += run.range.length;
        else runs_.push_back(std::move(run));
    }
    text_ += other.text_;
    length_ += other.length_;
}

void AttributedString::append(const std::string& text, const TextAttributes& attributes) {
    append(AttributedString(text, attributes));
}

AttributedString AttributedString::withDefaults(const TextAttributes& base) const {
    AttributedString copy = *this;
    for (Run& run : copy.runs_) run.attributes.fillFrom(base);
    // Filling in defaults can make neighbours equal, so they are merged again.
    copy.mergeEqualNeighbours();
    return copy;
}

AttributedString AttributedString::substring(TextRange range) const {
    range = range.clippedTo(length_);
    std::size_t begin = Utf16::byteOffset(text_, range.location);
    std::size_t end = Utf16::byteOffset(text_, range.end());
    AttributedString result;
    result.text_ = text_.substr(begin, end - begin);
    // A range edge inside a surrogate pair snaps forward, so count the length from the text itself.
    result.length_ = Utf16::length(result.text_);
    // start is the UTF-16 index where the cut really begins, which may differ from range.location
    // after snapping.
    std::size_t start = Utf16::offsetOfByte(text_, begin);
    for (const Run& run : runs_) {
        std::size_t from = std::max(run.range.location, start);
        std::size_t to = std::min(run.range.end(), start + result.length_);
        // Runs are clipped to the cut and shifted to start at 0: runs {0, 3} and {3, 3} cut at {2,
        // 3} give {0, 1} and {1, 2}.
        if (from < to) result.runs_.push_back(Run{TextRange{from - start, to - from}, run.attributes});
    }
    return result;
}

}  // namespace platform
