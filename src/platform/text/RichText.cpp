/*
 * Answers layout questions about rich text by handing its attributed text to a TextMeasurer at the
 * given width with unbounded height, so hit tests agree with the measured size. pointOnLink builds
 * on linkAt: it probes each character of the link and returns the first centre that hits that same
 * link.
 */
#include "platform/text/RichText.h"

#include <limits>

#include "platform/text/TextMeasurer.h"

namespace platform {

namespace {
// Infinite height, so no query ever drops lines for lack of room.
constexpr double kUnbounded = std::numeric_limits<double>::infinity();
}

Size RichText::optimumSize(double width, const TextMeasurer& measurer) const {
    return measurer.boundingRect(text_, Size{width, kUnbounded}).size;
}

// Each probe lays the text out twice, once for the rect and once in linkAt, so the cost grows with
// the link's length. Characters without a rect are skipped.
std::optional<Point> RichText::pointOnLink(std::size_t index, double width, const TextMeasurer& measurer) const {
    if (index >= links_.size()) return std::nullopt;
    const RichTextLink& link = links_[index];
    for (std::size_t at = link.range.location; at < link.range.end(); ++at) {
        auto rect = measurer.characterRect(text_, Size{width, kUnbounded}, at);
        if (!rect) continue;
        const Point centre{rect->midX(), rect->midY()};
        if (linkAt(centre, width, measurer) == link) return centre;
    }
    return std::nullopt;
}

std::optional<RichTextLink> RichText::linkAt(Point point, double width, const TextMeasurer& measurer) const {
    if (links_.empty()) return std::nullopt;
    auto index = measurer.characterIndexAt(text_, Size{width, kUnbounded}, point);
    if (!index) return std::nullopt;
    // Innermost means the shortest range holding the index. With equal lengths the strict
    // comparison keeps the one earliest in links_.
    const RichTextLink* innermost = nullptr;
    for (const RichTextLink& link : links_)
        if (link.range.contains(*index) && (!innermost || link.range.length < innermost->range.length))
            innermost = &link;
    if (!innermost) return std::nullopt;
    return *innermost;
}

}  // namespace platform
