#pragma once
// The one text engine: lays out plain or attributed text with Pango in the app's font, so the
// measurer and the painter see the same lines. Main thread only.
#include <cstddef>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Color.h"
#include "platform/foundation/Geometry.h"
#include "platform/text/Font.h"
#include "platform/text/TextAlignment.h"

typedef struct _cairo cairo_t;

namespace platform {

class AttributedString;

// Where an ellipsis stands in for text that does not fit.
enum class TextTruncation { None, Head, Middle, Tail };

struct TextLayoutOptions {
    static constexpr double kUnbounded = std::numeric_limits<double>::infinity();

    // Wrap width; infinity (or above a million points) does not wrap, a negative width counts as 0.
    double width = kUnbounded;
    // Lines below this height are not shown (at least one is); infinity or <= 0 is unbounded.
    double height = kUnbounded;
    int numberOfLines = 0;  // 0: unlimited
    TextAlignment alignment = TextAlignment::Left;
    double lineSpacing = 0;  // extra points between lines; negative counts as 0
    // An ellipsis on the last shown line when text is cut (needs a width); None clips.
    TextTruncation truncation = TextTruncation::None;

    bool operator==(const TextLayoutOptions&) const = default;
};

class TextLayout {
public:
    TextLayout(const std::string& text, const Font& font, const TextLayoutOptions& options = {});
    // Fonts, colours and underlines come from the attributes; line spacing and alignment from the
    // first character's, falling back to the options'. Characters without a font use `defaultFont`.
    explicit TextLayout(const AttributedString& text, const TextLayoutOptions& options = {});
    TextLayout(const AttributedString& text, const TextLayoutOptions& options, const Font& defaultFont);
    ~TextLayout();
    TextLayout(TextLayout&&) noexcept;
    TextLayout& operator=(TextLayout&&) noexcept;

    // Width of the widest shown line and height of the shown lines, unrounded; (0, 0) for no text.
    Size size() const;
    int lineCount() const;  // shown lines
    // UTF-16 index of the character drawn at `point` (layout coordinates); none off the characters.
    std::optional<std::size_t> characterIndexAt(Point point) const;
    // Where the character at UTF-16 index `index` is drawn (layout coordinates); none when not shown.
    std::optional<Rect> characterRect(std::size_t index) const;
    // Draws the shown lines with their top-left at `origin`; `color` is the colour of text without one.
    void paint(cairo_t* cr, Point origin, const Color& color) const;

    // One shown line: where it starts in the laid-out text and its box (layout coordinates).
    struct Line {
        std::size_t start = 0;  // bytes
        std::size_t index = 0;  // UTF-16 units
        double left = 0;
        double top = 0;
        double height = 0;
        double width = 0;
    };
    // The shown lines, top to bottom.
    std::vector<Line> lines() const;
    // Draws the shown lines in [first, end) where they stand in the layout, its top-left at `origin`.
    void paintLines(cairo_t* cr, Point origin, const Color& color, std::size_t first, std::size_t end) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace platform
