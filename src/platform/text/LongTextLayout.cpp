#include "platform/text/LongTextLayout.h"

#include <cairo.h>

#include <algorithm>

#include "platform/text/Utf16.h"

namespace platform {

namespace {

// The paragraphs of `text` as (start, length) in bytes: split at "\n", a "\r" before it part of the break.
std::vector<std::pair<std::size_t, std::size_t>> splitParagraphs(std::string_view text) {
    std::vector<std::pair<std::size_t, std::size_t>> out;
    if (text.empty()) return out;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) {
            out.emplace_back(start, text.size() - start);
            return out;
        }
        const std::size_t length = end - start;
        out.emplace_back(start, length > 0 && text[end - 1] == '\r' ? length - 1 : length);
        start = end + 1;
    }
}

}  // namespace

void LongTextLayout::update(const std::string& text, const Font& font, double width, TextAlignment alignment) {
    const bool sameSettings = laidOut_ && font == font_ && width == width_ && alignment == alignment_;
    if (sameSettings && text == text_) return;
    if (!sameSettings) {
        laidOut_ = true;
        paragraphs_.clear();
        font_ = font;
        width_ = width;
        alignment_ = alignment;
        emptyLineHeight_ = TextLayout(" ", font_).size().height;
    }
    const std::string old = std::move(text_);
    text_ = text;
    const auto split = splitParagraphs(text_);
    // Paragraphs before the first changed one keep their layouts; a paragraph's lines depend on it alone.
    std::size_t kept = 0;
    while (kept < paragraphs_.size() && kept < split.size() && split[kept].first == paragraphs_[kept].start &&
           split[kept].second == paragraphs_[kept].length &&
           std::string_view(old).substr(paragraphs_[kept].start, paragraphs_[kept].length) ==
               std::string_view(text_).substr(split[kept].first, split[kept].second))
        ++kept;
    paragraphs_.resize(kept);
    double top = kept > 0 ? paragraphs_.back().top + paragraphs_.back().height : 0;
    for (std::size_t i = kept; i < split.size(); ++i) {
        Paragraph& p = paragraphs_.emplace_back();
        p.start = split[i].first;
        p.length = split[i].second;
        p.top = top;
        layOut(p);
        top += p.height;
    }
    size_ = Size{0, top};
    for (const Paragraph& p : paragraphs_)
        if (p.layout) size_.width = std::max(size_.width, p.layout->size().width);
}

void LongTextLayout::layOut(Paragraph& paragraph) const {
    ++paragraphsLaidOut_;
    if (paragraph.length == 0) {
        paragraph.layout.reset();
        paragraph.height = emptyLineHeight_;
        return;
    }
    TextLayoutOptions options;
    options.width = width_;
    options.alignment = alignment_;
    paragraph.layout.emplace(std::string(paragraphText(paragraph)), font_, options);
    paragraph.height = paragraph.layout->size().height;
}

std::optional<Rect> LongTextLayout::lastCharacterRect() const {
    if (paragraphs_.empty() || !paragraphs_.back().layout) return std::nullopt;
    const Paragraph& last = paragraphs_.back();
    const std::string_view text = paragraphText(last);
    std::size_t pos = 0, lastStart = 0;
    while (pos < text.size()) {
        lastStart = pos;
        Utf16::decode(text, pos);
    }
    const auto at = last.layout->characterRect(Utf16::offsetOfByte(text, lastStart));
    if (!at) return std::nullopt;
    return Rect(at->x(), last.top + at->y(), at->width(), at->height());
}

double LongTextLayout::lastParagraphTop() const { return paragraphs_.empty() ? 0 : paragraphs_.back().top; }

void LongTextLayout::paint(cairo_t* cr, Point origin, const Color& color) const {
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    cairo_clip_extents(cr, &x0, &y0, &x1, &y1);
    // The paragraphs that meet the clip, with a line of slack for ink past a line's box.
    const double top = y0 - origin.y - emptyLineHeight_;
    const double bottom = y1 - origin.y + emptyLineHeight_;
    auto it = std::upper_bound(paragraphs_.begin(), paragraphs_.end(), top,
                               [](double y, const Paragraph& p) { return y < p.top + p.height; });
    for (; it != paragraphs_.end() && it->top < bottom; ++it)
        if (it->layout) it->layout->paint(cr, Point{origin.x, origin.y + it->top}, color);
}

}  // namespace platform
