/*
 * Renders TextLayout into cairo RGB24 image surfaces and inspects the painted pixels. Ink must
 * stay inside the measured size, attribute colours must override the paint colour, and line limits
 * must cap the painted lines. characterIndexAt must follow centred alignment and UTF-16 indices,
 * and a right-to-left case must lay out at tiny widths. Canvas owns the surface and context and
 * paints them white. Its inkBox scans pixels with the colour predicates to bound the matches, and
 * within compares boxes with one pixel of slack.
 */
#include <gtest/gtest.h>

#include <cairo.h>

#include <functional>
#include <limits>

#include "platform/text/AttributedString.h"
#include "platform/text/PangoTextMeasurer.h"
#include "platform/text/TextLayout.h"
#include "platform/UsingPlatform.h"

namespace {

const std::string kLong =
    "下列关于行政处罚的说法中，哪一项是正确的？请根据相关法律规定作答。下列关于行政处罚的说法中。";

// A white canvas to paint on, with a query for the box of the pixels that match.
class Canvas {
public:
    // cr_ is created from surface_, so the surface must exist first; the white fill matches none
    // of the colour predicates.
    Canvas(int width, int height) : surface_(cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height)) {
        cr_ = cairo_create(surface_);
        cairo_set_source_rgb(cr_, 1, 1, 1);
        cairo_paint(cr_);
    }
    // Releases the context before the surface it draws on.
    ~Canvas() {
        cairo_destroy(cr_);
        cairo_surface_destroy(surface_);
    }
    cairo_t* context() const { return cr_; }

    // Bounding box of the pixels for which `match(r, g, b)` holds; empty when none.
    Rect inkBox(const std::function<bool(int, int, int)>& match) const {
        cairo_surface_flush(surface_);
        int w = cairo_image_surface_get_width(surface_), h = cairo_image_surface_get_height(surface_);
        int stride = cairo_image_surface_get_stride(surface_);
        unsigned char* data = cairo_image_surface_get_data(surface_);
        int minX = w, minY = h, maxX = -1, maxY = -1;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                // RGB24 stores each pixel as a native-endian 32-bit word with red in bits 16–23,
                // green in 8–15 and blue in 0–7, so the shifts extract channels regardless of byte
                // order.
                auto pixel = *reinterpret_cast<const uint32_t*>(data + y * stride + x * 4);
                if (match((pixel >> 16) & 0xff, (pixel >> 8) & 0xff, pixel & 0xff)) {
                    minX = std::min(minX, x), minY = std::min(minY, y);
                    maxX = std::max(maxX, x), maxY = std::max(maxY, y);
                }
            }
        // maxX stays -1 when nothing matched; the +1 turns inclusive bounds into sizes, so pixels
        // 20..29 give a width of 10.
        return maxX < 0 ? Rect() : Rect(minX, minY, maxX - minX + 1, maxY - minY + 1);
    }

private:
    cairo_surface_t* surface_;
    cairo_t* cr_;
};

// Strict thresholds count only strongly coloured pixels, so faint antialiased edges are excluded.
bool isRed(int r, int g, int b) { return r > 150 && g < 100 && b < 100; }
bool isBlue(int r, int g, int b) { return b > 150 && r < 100 && g < 100; }
bool isDark(int r, int g, int b) { return r < 100 && g < 100 && b < 100; }

bool within(const Rect& inner, const Rect& outer) {
    // Allows one pixel of slack on each side of outer.
    return inner.minX() >= outer.minX() - 1 && inner.minY() >= outer.minY() - 1 && inner.maxX() <= outer.maxX() + 1 &&
           inner.maxY() <= outer.maxY() + 1;
}

TEST(TextLayoutTest, PaintsInsideTheSizeItMeasures) {
    Font f = Font::system(17);
    TextLayoutOptions options;
    options.width = 150;
    options.lineSpacing = 7;
    TextLayout layout(kLong, f, options);
    Size size = layout.size();
    // The layout's size must equal the measurer's result for the same width, height option and
    // spacing.
    EXPECT_EQ(size, PangoTextMeasurer().boundingRect(kLong, {150, options.height}, f, 7).size);

    Canvas canvas(200, 400);
    layout.paint(canvas.context(), {20, 10}, Color::rgb(255, 0, 0));
    Rect ink = canvas.inkBox(isRed);
    ASSERT_FALSE(ink.isEmpty());
    EXPECT_TRUE(within(ink, Rect(Point{20, 10}, size)))
        << ink.x() << "," << ink.y() << " " << ink.width() << "x" << ink.height();
    // The last line is painted, so the ink reaches into the bottom line of the box.
    EXPECT_GT(ink.maxY(), 10 + size.height - layout.size().height / layout.lineCount());
}

TEST(TextLayoutTest, AttributeColoursOverrideThePaintColour) {
    AttributedString s("甲乙", {.font = Font::system(20)});
    // Only the second character, range {1, 1}, is blue.
    s.addForegroundColor({1, 1}, Color::rgb(0, 0, 255));
    TextLayout layout(s);
    Canvas canvas(100, 50);
    layout.paint(canvas.context(), {0, 0}, Color::black());
    Rect dark = canvas.inkBox(isDark), blue = canvas.inkBox(isBlue);
    ASSERT_FALSE(dark.isEmpty());
    ASSERT_FALSE(blue.isEmpty());
    // At 20 points each ideograph is 20 wide, so black stays in 0–20 and blue starts at 20, with
    // one pixel of slack.
    EXPECT_LE(dark.maxX(), 21);
    EXPECT_GE(blue.minX(), 19);
}

TEST(TextLayoutTest, LimitedLinesShowOnlyThoseLines) {
    Font f = Font::system(15);
    double line = PangoTextMeasurer().lineHeight(f);
    for (bool truncate : {false, true}) {
        TextLayoutOptions options;
        options.width = 120;
        options.numberOfLines = 2;
        // Both truncation modes must still cap the layout at two lines.
        options.truncation = truncate ? TextTruncation::Tail : TextTruncation::None;
        TextLayout layout(kLong, f, options);
        EXPECT_EQ(layout.lineCount(), 2) << truncate;
        EXPECT_DOUBLE_EQ(layout.size().height, 2 * line) << truncate;
        EXPECT_LE(layout.size().width, 120) << truncate;

        Canvas canvas(200, 200);
        layout.paint(canvas.context(), {0, 0}, Color::black());
        // No ink may fall below the two shown lines, plus one pixel.
        EXPECT_LE(canvas.inkBox(isDark).maxY(), 2 * line + 1) << truncate;
    }
    TextLayoutOptions unbounded;
    unbounded.numberOfLines = 1;
    // Without a width, the newline still breaks the text, and numberOfLines caps it at 1.
    EXPECT_EQ(TextLayout("甲\n乙", f, unbounded).lineCount(), 1);
}

TEST(TextLayoutTest, CharacterIndexFollowsAlignment) {
    // Indices are UTF-16 units, so the emoji takes two of them.
    AttributedString s("中\xF0\x9F\x98\x80文", {.font = Font::system(20)});  // 中=0, emoji=1..2, 文=3
    TextLayoutOptions options;
    options.width = 200;
    options.alignment = TextAlignment::Center;
    TextLayout centred(s, options);
    // Centring puts the line's left edge at half the unused width.
    double left = (200 - centred.size().width) / 2;
    EXPECT_EQ(centred.characterIndexAt({left + 5, 10}), 0u);
    // A point near the right edge hits 文 at index 3, past the emoji's units 1 and 2.
    EXPECT_EQ(centred.characterIndexAt({left + centred.size().width - 5, 10}), 3u);
    // Points outside the text, even beside a line, give no index rather than the nearest
    // character.
    EXPECT_EQ(centred.characterIndexAt({5, 10}), std::nullopt);
    EXPECT_EQ(centred.characterIndexAt({100, 500}), std::nullopt);
    EXPECT_EQ(centred.characterIndexAt({std::numeric_limits<double>::infinity(), 10}), std::nullopt);

    // An empty layout has zero size and zero lines.
    TextLayout empty{AttributedString()};
    EXPECT_EQ(empty.size(), Size{});
    EXPECT_EQ(empty.lineCount(), 0);
    EXPECT_EQ(empty.characterIndexAt({0, 0}), std::nullopt);
}

}  // namespace

TEST(TextLayoutTest, AMarkOnASpaceBetweenRightToLeftWordsLaysOutAtAnyWidth) {
    // Aborted the process inside the library's line breaking at widths under a point.
    const std::string text = "\u0645x \u0301\u0645";
    for (const double width : {0.0, 0.5, 1.0, 2.0, 5.0, 320.0}) {
        SCOPED_TRACE(width);
        TextLayoutOptions options;
        options.width = width;
        const TextLayout layout(text, Font::system(9.5), options);
        EXPECT_GT(layout.lineCount(), 0);
        // Only the 320-point width fits on one line; every narrower width, including 0, must still
        // give at least one line.
        EXPECT_EQ(layout.lineCount() == 1, width >= 320);
    }
}
