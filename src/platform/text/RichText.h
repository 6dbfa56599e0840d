#pragma once
// Rich text parsed from markup: the attributed text to lay out and the links in it.
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Geometry.h"
#include "platform/text/AttributedString.h"
#include "platform/text/TextRange.h"

namespace platform {

class TextMeasurer;

struct RichTextLink {
    TextRange range;  // UTF-16 units
    std::string url;
    bool operator==(const RichTextLink&) const = default;
};

class RichText {
public:
    RichText() = default;
    RichText(AttributedString text, std::vector<RichTextLink> links)
        : text_(std::move(text)), links_(std::move(links)) {}

    // Every character carries its font, colour, alignment and line spacing.
    const AttributedString& attributedText() const { return text_; }
    const std::string& plainText() const { return text_.text(); }
    const std::vector<RichTextLink>& links() const { return links_; }  // in order of their start

    // Size of the text laid out at `width` with unbounded height (the label's optimum size).
    Size optimumSize(double width, const TextMeasurer& measurer) const;
    // The link drawn at `point` (the text laid out from (0, 0) at `width`); the innermost when nested.
    std::optional<RichTextLink> linkAt(Point point, double width, const TextMeasurer& measurer) const;
    // A point on which a tap finds the link at `index` (laid out the same way); none when no character of
    // it is shown, or nested links cover all of it.
    std::optional<Point> pointOnLink(std::size_t index, double width, const TextMeasurer& measurer) const;

private:
    AttributedString text_;
    std::vector<RichTextLink> links_;
};

}  // namespace platform
