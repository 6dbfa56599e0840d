/*
 * Turns plain or attributed text into a Pango layout, measures it, and then hit-tests and paints
 * it. Both constructors build a font description and an attribute list and hand them to
 * Impl::build, which sets wrapping, spacing, alignment and ellipsizing; measure then decides how
 * many lines are shown and the size. That shown-line count is state shared by every query:
 * lineCount, characterIndexAt, characterRect, lines and paintLines all ignore lines past it.
 * Callers see UTF-16 offsets, while Pango works in bytes, so each entry point converts between the
 * two.
 */
#include "platform/text/TextLayout.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include <pango/pangocairo.h>

#include "platform/text/AttributedString.h"
#include "platform/text/BidiControlLimiter.h"
#include "platform/text/TextEngine.h"
#include "platform/text/Utf16.h"

namespace platform {

namespace {

// Widths above this mean "no wrap"; it also caps line spacing, the height limit and hit-test x.
constexpr double kMaxWrapWidth = 1e6;
// Lets a width such as 100 (102400 Pango units) survive float error instead of being rounded up to
// 102401 by ceil.
constexpr double kEpsilon = 1e-6;
// Pango 1.50's line breaking aborts the process on some texts laid out narrower than a point (a mark on a
// space between right-to-left words); no glyph fits two points either, so the lines are the same.
constexpr double kNarrowestWrapWidth = 2;

// Pango units are PANGO_SCALE (1024) per point, so 15360 becomes 15.0.
double fromPango(int units) { return static_cast<double>(units) / PANGO_SCALE; }

// Maps 0..1 to 0..65535, clamping out-of-range values and treating NaN as 0; 0.5 gives
// lround(32767.5) = 32768.
guint16 colorChannel(double c) {
    return static_cast<guint16>(std::lround(std::clamp(std::isnan(c) ? 0.0 : c, 0.0, 1.0) * 65535));
}

// The list takes ownership of attr.
void insertAttribute(PangoAttrList* list, PangoAttribute* attr, guint start, guint end) {
    attr->start_index = start;
    attr->end_index = end;
    pango_attr_list_insert(list, attr);
}

// Only attributes that are set become Pango attributes; alignment and line spacing apply to the
// whole layout (see the attributed constructor), and link adds nothing here. An underline of false
// inserts an explicit "none".
void addRunAttributes(PangoAttrList* list, const TextAttributes& attributes, guint start, guint end) {
    if (attributes.font) {
        PangoFontDescription* desc = TextEngine::newFontDescription(*attributes.font);
        insertAttribute(list, pango_attr_font_desc_new(desc), start, end);
        pango_font_description_free(desc);
    }
    if (const auto& color = attributes.foregroundColor) {
        insertAttribute(
            list,
            pango_attr_foreground_new(colorChannel(color->red), colorChannel(color->green), colorChannel(color->blue)),
            start, end);
        // Pango reads an alpha of 0 as "not set", so a clear colour is the faintest one instead.
        if (!color->isOpaque())
            insertAttribute(list, pango_attr_foreground_alpha_new(std::max<guint16>(1, colorChannel(color->alpha))),
                            start, end);
    }
    if (attributes.underline)
        insertAttribute(list,
                        pango_attr_underline_new(*attributes.underline ? PANGO_UNDERLINE_SINGLE : PANGO_UNDERLINE_NONE),
                        start, end);
}

// None maps to no ellipsis.
PangoEllipsizeMode ellipsizeMode(TextTruncation truncation) {
    switch (truncation) {
    case TextTruncation::Head: return PANGO_ELLIPSIZE_START;
    case TextTruncation::Middle: return PANGO_ELLIPSIZE_MIDDLE;
    case TextTruncation::Tail: return PANGO_ELLIPSIZE_END;
    case TextTruncation::None: break;
    }
    return PANGO_ELLIPSIZE_NONE;
}

}  // namespace

// layout is owned (one reference); shownLines and size are filled only by measure.
struct TextLayout::Impl {
    PangoLayout* layout = nullptr;
    int shownLines = 0;
    Size size;

    ~Impl() {
        if (layout) g_object_unref(layout);
    }

    // Every text reaches Pango here.
    void build(std::string text, const PangoFontDescription* font, PangoAttrList* attrs,
               const TextLayoutOptions& options, TextAlignment alignment, double lineSpacing) {
        // Pango's bidi code cannot take directional controls past the nesting depth; byte offsets stay.
        BidiControlLimiter::limit(text);
        layout = pango_layout_new(TextEngine::context());
        pango_layout_set_text(layout, text.data(), static_cast<int>(text.size()));
        pango_layout_set_font_description(layout, font);
        // Words broken at a character get no hyphen, as on the phone.
        insertAttribute(attrs, pango_attr_insert_hyphens_new(FALSE), 0, PANGO_ATTR_INDEX_TO_TEXT_END);
        pango_layout_set_attributes(layout, attrs);
        // Breaks at word boundaries, and inside a word only when the word alone is wider than the
        // line.
        pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);

        // A NaN or over-large width, including infinity, sets no width, so lines break only at
        // newlines; negative widths are raised to the narrowest.
        bool wraps = !std::isnan(options.width) && options.width <= kMaxWrapWidth;
        if (wraps) {
            double width = std::max(kNarrowestWrapWidth, options.width);
            // For example, a width of 10.5 gives ceil(10752 - 1e-6) = 10752 units.
            pango_layout_set_width(layout, static_cast<int>(std::ceil(width * PANGO_SCALE - kEpsilon)));
        }
        // NaN, infinite or negative spacing becomes 0.
        double spacing = std::isfinite(lineSpacing) ? std::clamp(lineSpacing, 0.0, kMaxWrapWidth) : 0.0;
        pango_layout_set_spacing(layout, static_cast<int>(std::lround(spacing * PANGO_SCALE)));
        switch (alignment) {
        case TextAlignment::Center: pango_layout_set_alignment(layout, PANGO_ALIGN_CENTER); break;
        case TextAlignment::Right: pango_layout_set_alignment(layout, PANGO_ALIGN_RIGHT); break;
        // Justified keeps the default alignment and stretches lines; Left and Natural leave the
        // default as it is.
        case TextAlignment::Justified: pango_layout_set_justify(layout, TRUE); break;
        case TextAlignment::Left:
        case TextAlignment::Natural: break;
        }

        // Zero, negative or infinite heights impose no limit.
        bool heightBounded = std::isfinite(options.height) && options.height > 0;
        // Only text that is cut gets an ellipsis: without a line limit or a height nothing is (Pango would keep
        // one line), and text that fits its height keeps every line (Pango's cut by height reckons every line
        // as tall as the first font's, which drops a smaller-type line that fits).
        if (options.truncation != TextTruncation::None && wraps) {
            if (options.numberOfLines > 0) {
                pango_layout_set_ellipsize(layout, ellipsizeMode(options.truncation));
                // Pango reads a negative height as a count of lines, so 3 lines becomes -3.
                pango_layout_set_height(layout, -options.numberOfLines);
            } else if (heightBounded && !fitsHeight(options.height)) {
                pango_layout_set_ellipsize(layout, ellipsizeMode(options.truncation));
                pango_layout_set_height(layout,
                                        static_cast<int>(std::min(options.height, kMaxWrapWidth) * PANGO_SCALE));
            }
        }
        measure(text.empty(), options, heightBounded);
    }

    // Compares the bottom of the whole layout's logical box with the height, allowing kEpsilon.
    bool fitsHeight(double height) const {
        PangoRectangle logical;
        pango_layout_get_extents(layout, nullptr, &logical);
        return fromPango(logical.y + logical.height) <= height + kEpsilon;
    }

    // Counts lines from the top until the line limit is reached or a line's bottom passes the
    // height. The first line always counts, even when it is taller than the height. For example,
    // with height 30 and line bottoms 18 and 36, one line is shown and the height is 18. Empty
    // text stays at zero lines and zero size.
    void measure(bool empty, const TextLayoutOptions& options, bool heightBounded) {
        if (empty) return;
        PangoLayoutIter* iter = pango_layout_get_iter(layout);
        do {
            if (options.numberOfLines > 0 && shownLines >= options.numberOfLines) break;
            PangoRectangle logical;
            pango_layout_iter_get_line_extents(iter, nullptr, &logical);
            double bottom = fromPango(logical.y + logical.height);
            if (heightBounded && shownLines > 0 && bottom > options.height + kEpsilon) break;
            size.width = std::max(size.width, fromPango(logical.width));
            size.height = bottom;
            ++shownLines;
        } while (pango_layout_iter_next_line(iter));
        pango_layout_iter_free(iter);
    }
};

// The text is passed through Utf16::sanitized first; alignment and spacing come from options, and
// the attribute list starts empty.
TextLayout::TextLayout(const std::string& text, const Font& font, const TextLayoutOptions& options)
    : impl_(std::make_unique<Impl>()) {
    PangoFontDescription* desc = TextEngine::newFontDescription(font);
    PangoAttrList* attrs = pango_attr_list_new();
    impl_->build(Utf16::sanitized(text), desc, attrs, options, options.alignment, options.lineSpacing);
    pango_font_description_free(desc);
    pango_attr_list_unref(attrs);
}

TextLayout::TextLayout(const AttributedString& text, const TextLayoutOptions& options)
    : TextLayout(text, options, AttributedString::defaultFont()) {}

TextLayout::TextLayout(const AttributedString& text, const TextLayoutOptions& options, const Font& defaultFont)
    : impl_(std::make_unique<Impl>()) {
    // Runs' attributes, alignment and spacing are applied on top of defaultFont.
    const std::string& s = text.text();  // already valid UTF-8
    PangoAttrList* attrs = pango_attr_list_new();
    // Runs are in order, so one walk through the text converts their UTF-16 ranges to bytes.
    std::size_t pos = 0, units = 0;
    // pos and units only move forward, so offsets must not decrease. An offset inside a surrogate
    // pair lands after the character: in "a😀b", byteAt(2) returns byte 5.
    auto byteAt = [&](std::size_t offset) {
        while (pos < s.size() && units < offset) units += Utf16::decode(s, pos) >= 0x10000 ? 2 : 1;
        return static_cast<guint>(pos);
    };
    for (const AttributedString::Run& run : text.runs()) {
        guint start = byteAt(run.range.location);
        guint end = byteAt(run.range.end());
        // Empty ranges, and ranges reduced to nothing by clamping at the text end, are skipped.
        if (start < end) addRunAttributes(attrs, run.attributes, start, end);
    }
    // The first run's paragraph settings apply to the whole layout.
    TextAttributes first = text.attributesAt(0);
    PangoFontDescription* desc = TextEngine::newFontDescription(defaultFont);
    impl_->build(s, desc, attrs, options, first.alignment.value_or(options.alignment),
                 first.lineSpacing.value_or(options.lineSpacing));
    pango_font_description_free(desc);
    pango_attr_list_unref(attrs);
}

TextLayout::~TextLayout() = default;
TextLayout::TextLayout(TextLayout&&) noexcept = default;
TextLayout& TextLayout::operator=(TextLayout&&) noexcept = default;

Size TextLayout::size() const { return impl_->size; }

int TextLayout::lineCount() const { return impl_->shownLines; }

// Points outside the measured height, or on lines that are not shown, give no index; x is not
// clipped to the width. Bounding |x| by 1e6 keeps x * 1024 (at most 1.024e9) within int. The
// trailing flag is ignored, so the index is the UTF-16 offset where the hit character starts.
std::optional<std::size_t> TextLayout::characterIndexAt(Point point) const {
    if (impl_->shownLines == 0 || !std::isfinite(point.x) || !std::isfinite(point.y) || point.y < 0 ||
        point.y >= impl_->size.height || std::fabs(point.x) > kMaxWrapWidth)
        return std::nullopt;
    int index = 0, trailing = 0;
    if (!pango_layout_xy_to_index(impl_->layout, static_cast<int>(point.x * PANGO_SCALE),
                                  static_cast<int>(point.y * PANGO_SCALE), &index, &trailing))
        return std::nullopt;
    int line = 0, x = 0;
    pango_layout_index_to_line_x(impl_->layout, index, FALSE, &line, &x);
    if (line >= impl_->shownLines) return std::nullopt;
    const char* text = pango_layout_get_text(impl_->layout);
    return Utf16::offsetOfByte(text, static_cast<std::size_t>(index));
}

// Returns the box of the character at a UTF-16 index, or nothing for an index past the text or on
// a hidden line.
std::optional<Rect> TextLayout::characterRect(std::size_t index) const {
    if (impl_->shownLines == 0) return std::nullopt;
    const char* text = pango_layout_get_text(impl_->layout);
    const std::string_view all(text);
    if (index >= Utf16::length(all)) return std::nullopt;
    const int byte = static_cast<int>(Utf16::byteOffset(all, index));
    int line = 0, x = 0;
    pango_layout_index_to_line_x(impl_->layout, byte, FALSE, &line, &x);
    if (line >= impl_->shownLines) return std::nullopt;
    PangoRectangle position;
    pango_layout_index_to_pos(impl_->layout, byte, &position);
    // A right-to-left run gives a negative width.
    const double left = std::min(position.x, position.x + position.width) / static_cast<double>(PANGO_SCALE);
    return Rect(left, position.y / static_cast<double>(PANGO_SCALE),
                std::abs(position.width) / static_cast<double>(PANGO_SCALE),
                position.height / static_cast<double>(PANGO_SCALE));
}

// The colour is the source for text that has no foreground attribute of its own.
void TextLayout::paint(cairo_t* cr, Point origin, const Color& color) const {
    paintLines(cr, origin, color, 0, static_cast<std::size_t>(impl_->shownLines));
}

// Gives each shown line its byte start, its UTF-16 start, and its logical x, y, height and width
// in points, converting offsets in a single forward walk.
std::vector<TextLayout::Line> TextLayout::lines() const {
    std::vector<Line> out;
    if (impl_->shownLines == 0) return out;
    out.reserve(static_cast<std::size_t>(impl_->shownLines));
    const std::string_view text = pango_layout_get_text(impl_->layout);
    std::size_t pos = 0, units = 0;
    PangoLayoutIter* iter = pango_layout_get_iter(impl_->layout);
    do {
        PangoRectangle logical;
        pango_layout_iter_get_line_extents(iter, nullptr, &logical);
        const auto start = static_cast<std::size_t>(pango_layout_iter_get_line_readonly(iter)->start_index);
        while (pos < start) units += Utf16::decode(text, pos) >= 0x10000 ? 2 : 1;
        out.push_back(Line{start, units, fromPango(logical.x), fromPango(logical.y), fromPango(logical.height),
                           fromPango(logical.width)});
    } while (out.size() < static_cast<std::size_t>(impl_->shownLines) && pango_layout_iter_next_line(iter));
    pango_layout_iter_free(iter);
    return out;
}

void TextLayout::paintLines(cairo_t* cr, Point origin, const Color& color, std::size_t first, std::size_t end) const {
    // [first, end) counts lines from 0 and is clamped to the shown lines.
    end = std::min(end, static_cast<std::size_t>(impl_->shownLines));
    if (first >= end) return;
    cairo_save(cr);
    cairo_set_source_rgba(cr, color.red, color.green, color.blue, color.alpha);
    // Only the lines that meet the clip: a long text shows a screenful of its lines.
    double clipLeft = 0, clipTop = 0, clipRight = 0, clipBottom = 0;
    cairo_clip_extents(cr, &clipLeft, &clipTop, &clipRight, &clipBottom);
    PangoLayoutIter* iter = pango_layout_get_iter(impl_->layout);
    std::size_t line = 0;
    do {
        // In a do-while, continue jumps to the condition, so line is still advanced.
        if (line < first) continue;
        PangoRectangle logical;
        pango_layout_iter_get_line_extents(iter, nullptr, &logical);
        // A line's height of slack either side: ink may reach past the line's box (tall fallback glyphs).
        const double slack = fromPango(logical.height);
        const double top = origin.y + fromPango(logical.y);
        // Lines only move downward, so once a line starts below the clip none of the later lines
        // can meet it. For example, with top 100, slack 20 and clipBottom 90, 80 is less than 90
        // and the line is still drawn.
        if (top - slack >= clipBottom) break;
        if (top + 2 * slack <= clipTop) continue;
        // pango_cairo_show_layout_line draws with its baseline at the current point.
        cairo_move_to(cr, origin.x + fromPango(logical.x), origin.y + fromPango(pango_layout_iter_get_baseline(iter)));
        pango_cairo_show_layout_line(cr, pango_layout_iter_get_line_readonly(iter));
    } while (++line < end && pango_layout_iter_next_line(iter));
    pango_layout_iter_free(iter);
    cairo_restore(cr);
}

}  // namespace platform
