/*
 * Lays out text on a fixed grid where every character is a box as wide as its point size, and
 * answers size and hit-test queries from that grid. layOut does the work: it wraps greedily, then
 * stacks the lines and cuts them at a height bound or a line count. The bounding-rect methods
 * return only the stacked size. forEachGlyphRect places each kept glyph by the first character's
 * alignment, and the two character queries stop at the first glyph they want.
 */
#include "platform/text/FixedMetricsMeasurer.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/text/AttributedString.h"
#include "platform/text/Utf16.h"

namespace platform {

namespace {

// A wrap width above this, or NaN, means no wrapping at all.
constexpr double kMaxWrapWidth = 1e6;
// Absorbs rounding so a line that exactly fills the width stays whole: three 17-point characters
// at width 51 make one line, not two.
constexpr double kEpsilon = 1e-9;

struct Glyph {
    // Indices count UTF-16 units, so a character past U+FFFF moves the next index by 2.
    std::size_t index;  // UTF-16
    double width;
};

struct Line {
    std::vector<Glyph> glyphs;
    double width = 0;
    double height = 0;
    double y = 0;
};

struct Lines {
    std::vector<Line> lines;
    Size size;
    TextAlignment alignment = TextAlignment::Left;
};

double pointSizeAt(const AttributedString& text, std::size_t index) {
    auto font = text.attributesAt(index).font;
    // Characters with no font of their own use the default font's point size.
    return font ? font->pointSize : AttributedString::defaultFont().pointSize;
}

Lines layOut(const AttributedString& text, Size constraint, int maxLines = 0) {
    Lines result;
    if (text.empty()) return result;
    TextAttributes first = text.attributesAt(0);
    double spacing = std::max(0.0, first.lineSpacing.value_or(0));
    result.alignment = first.alignment.value_or(TextAlignment::Left);
    // A negative width becomes 0. Wrapping only happens on a non-empty line, so even at width 0
    // each line still holds one character.
    double maxWidth =
        std::isnan(constraint.width) || constraint.width > kMaxWrapWidth ? INFINITY : std::max(0.0, constraint.width);
    bool heightBounded = std::isfinite(constraint.height) && constraint.height > 0;

    const std::string& s = text.text();
    std::vector<Line> lines(1);
    std::size_t index = 0;
    // Kept for the height of an empty last line. It is the size of the final character, which is
    // the "\n" when the text ends with one.
    double lastSize = pointSizeAt(text, 0);
    for (std::size_t pos = 0; pos < s.size();) {
        char32_t cp = Utf16::decode(s, pos);
        double size = pointSizeAt(text, index);
        lastSize = size;
        Line* line = &lines.back();
        // A "\n" makes no glyph, so neither character query can find it, but its size still counts
        // toward the line's height.
        if (cp == U'\n') {
            line->height = std::max(line->height, size * FixedMetricsMeasurer::kLineHeightFactor);
            lines.emplace_back();
        } else {
            // Example: at point size 17 and width 40, the second character brings the line to 34,
            // and the third would make 51 > 40, so it starts a new line.
            if (!line->glyphs.empty() && line->width + size > maxWidth + kEpsilon) {
                lines.emplace_back();
                line = &lines.back();
            }
            line->glyphs.push_back(Glyph{index, size});
            line->width += size;
            line->height = std::max(line->height, size * FixedMetricsMeasurer::kLineHeightFactor);
        }
        index += cp >= 0x10000 ? 2 : 1;
    }
    if (lines.back().height == 0)  // an empty line after a final "\n"
        lines.back().height = lastSize * FixedMetricsMeasurer::kLineHeightFactor;

    double y = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        Line& line = lines[i];
        line.y = y;
        // The first line is always kept, even when it is taller than the bound. Any later line is
        // dropped, with every line after it, once its bottom would pass the bound.
        if (heightBounded && i > 0 && y + line.height > constraint.height + kEpsilon) break;
        if (maxLines > 0 && i >= static_cast<std::size_t>(maxLines)) break;
        result.lines.push_back(line);
        result.size.width = std::max(result.size.width, line.width);
        // The spacing is added only between lines, so none follows the last kept line.
        result.size.height = y + line.height;
        y += line.height + spacing;
    }
    return result;
}

}  // namespace

Rect FixedMetricsMeasurer::boundingRect(const std::string& text, Size constraint, const Font& font,
                                        double lineSpacing) const {
    return boundingRect(AttributedString(text, TextAttributes{.font = font, .lineSpacing = lineSpacing}), constraint);
}

Rect FixedMetricsMeasurer::boundingRect(const AttributedString& text, Size constraint) const {
    return Rect(Point{}, layOut(text, constraint).size);
}

Rect FixedMetricsMeasurer::boundingRectOfLines(const std::string& text, double width, const Font& font,
                                               int numberOfLines) const {
    return boundingRectOfLines(AttributedString(text, TextAttributes{.font = font}), width, numberOfLines);
}

Rect FixedMetricsMeasurer::boundingRectOfLines(const AttributedString& text, double width, int numberOfLines) const {
    return Rect(Point{}, layOut(text, Size{width, INFINITY}, numberOfLines).size);
}

double FixedMetricsMeasurer::lineHeight(const Font& font) const { return font.pointSize * kLineHeightFactor; }

namespace {

// Every shown character with where it is drawn, line by line.
template <typename Visit>
void forEachGlyphRect(const AttributedString& text, Size constraint, Visit visit) {
    Lines laid = layOut(text, constraint);
    // Alignment is measured within the constraint's width when it is a real wrap width, and
    // otherwise within the widest line.
    double boxWidth = std::isfinite(constraint.width) && constraint.width <= kMaxWrapWidth
                          ? std::max(0.0, constraint.width)
                          : laid.size.width;
    for (const Line& line : laid.lines) {
        double x = 0;
        // Example: in a 100-wide box, a 34-wide centred line starts at x 33.
        if (laid.alignment == TextAlignment::Center) x = (boxWidth - line.width) / 2;
        else if (laid.alignment == TextAlignment::Right) x = boxWidth - line.width;
        for (const Glyph& glyph : line.glyphs) {
            if (visit(glyph.index, Rect(x, line.y, glyph.width, line.height))) return;
            x += glyph.width;
        }
    }
}

}  // namespace

std::optional<std::size_t> FixedMetricsMeasurer::characterIndexAt(const AttributedString& text, Size constraint,
                                                                  Point point) const {
    std::optional<std::size_t> found;
    forEachGlyphRect(text, constraint, [&](std::size_t index, const Rect& rect) {
        // Stops at the first glyph whose rect holds the point. Points between lines, past a line's
        // end or on a "\n" give no index.
        if (rect.contains(point)) found = index;
        return found.has_value();
    });
    return found;
}

std::optional<Rect> FixedMetricsMeasurer::characterRect(const AttributedString& text, Size constraint,
                                                        std::size_t index) const {
    std::optional<Rect> found;
    forEachGlyphRect(text, constraint, [&](std::size_t at, const Rect& rect) {
        // An index that points at a "\n", at the second unit of a surrogate pair or at a line cut
        // off by the height bound matches no glyph.
        if (at == index) found = rect;
        return found.has_value();
    });
    return found;
}

}  // namespace platform
