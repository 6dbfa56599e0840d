/*
 * Checks FixedMetricsMeasurer against numbers that follow one fixed rule. With a size-10 font
 * every character (CJK, ASCII or a whole emoji) is 10 wide, and each line is 12 high, which is 1.2
 * × the point size. Line spacing goes only between lines. Attributed text takes its fonts from its
 * runs, and hit testing follows lines and alignment.
 */
#include <gtest/gtest.h>

#include <limits>

#include "platform/text/AttributedString.h"
#include "platform/text/FixedMetricsMeasurer.h"
#include "platform/UsingPlatform.h"

namespace {

// Stands for an unbounded height in the constraints.
constexpr double kInf = std::numeric_limits<double>::infinity();

TEST(FixedMetricsMeasurerTest, MeasuresExactSizes) {
    FixedMetricsMeasurer m;
    Font f = Font::system(10);
    // For example, in greedy wrap five characters at width 25 fit two per line. That gives 3
    // lines, 20 wide and 36 high. With spacing 7 the height becomes 36 + 2 × 7 = 50, and a height
    // limit of 30 keeps only the two lines that fit, 24.
    struct Case {
        const char* name;
        std::string text;
        Size constraint;
        double spacing;
        Size expected;
    } cases[] = {
        {"one line, CJK and ASCII alike", "中a", {100, kInf}, 0, {20, 12}},
        {"greedy wrap", "一二三四五", {25, kInf}, 0, {20, 36}},
        {"spacing between lines only", "一二三四五", {25, kInf}, 7, {20, 50}},
        {"spacing on one line adds nothing", "一二", {100, kInf}, 7, {20, 12}},
        {"explicit break", "ab\ncde", {100, kInf}, 0, {30, 24}},
        {"final break opens an empty line", "ab\n", {100, kInf}, 0, {20, 24}},
        {"exact fit does not wrap", "一二三", {30, kInf}, 0, {30, 12}},
        {"height keeps the lines that fit", "一二三四五", {20, 30}, 0, {20, 24}},
        {"at least one line", "一二三", {10, 5}, 0, {10, 12}},
        {"zero width: a character a line", "一二", {0, kInf}, 0, {10, 24}},
        {"negative width counts as zero", "一二", {-30, kInf}, 0, {10, 24}},
        {"huge width does not wrap", "一二三", {3.4e38, 3.4e38}, 0, {30, 12}},
        {"emoji is one character", "\xF0\x9F\x98\x80", {100, kInf}, 0, {10, 12}},
        {"empty text", "", {100, kInf}, 7, {0, 0}},
    };
    for (const auto& c : cases) {
        Rect r = m.boundingRect(c.text, c.constraint, f, c.spacing);
        // The rect always starts at the origin, so only its size varies.
        EXPECT_EQ(r.origin, Point{}) << c.name;
        EXPECT_DOUBLE_EQ(r.width(), c.expected.width) << c.name;
        EXPECT_DOUBLE_EQ(r.height(), c.expected.height) << c.name;
    }
    // 15 × 1.2 = 18.
    EXPECT_DOUBLE_EQ(m.lineHeight(Font::system(15)), 18);
}

TEST(FixedMetricsMeasurerTest, AttributedTextUsesItsFontsAndFirstParagraphSpacing) {
    FixedMetricsMeasurer m;
    // The whole string starts with a size-10 font and line spacing 5.
    AttributedString s("ab\ncd", {.font = Font::system(10), .lineSpacing = 5});
    s.addFont({4, 1}, Font::system(20));
    Rect r = m.boundingRect(s, {100, kInf});
    EXPECT_DOUBLE_EQ(r.width(), 30);
    EXPECT_DOUBLE_EQ(r.height(), 12 + 5 + 24);  // second line as tall as its largest character

    AttributedString noFont("abc");
    // Without a font, each character is as wide as the default font's point size.
    EXPECT_DOUBLE_EQ(m.boundingRect(noFont, {100, kInf}).width(), 3 * AttributedString::defaultFont().pointSize);
}

TEST(FixedMetricsMeasurerTest, CharacterIndexAtFollowsLinesAndAlignment) {
    FixedMetricsMeasurer m;
    AttributedString left("a\xF0\x9F\x98\x80"
                          "bc\nd",
                          {.font = Font::system(10)});  // a=0 grin=1 b=3 c=4 \n=5 d=6
    // Differs only in the alignment set at offset 0. The hit at (50, 15) on d shows the second
    // line centred too: d is 10 wide in 100, so it starts at 45.
    AttributedString centred = left;
    centred.addAlignment({0, 1}, TextAlignment::Center);
    struct Case {
        const AttributedString* text;
        Point point;
        // On the left text, y 11.9 is still the first line and y 12 the second. x 45 lies past the
        // 40-wide first line, x 15 past the 10-wide d, y 30 below the last line and x -1 before
        // the start, so each of those gives no index.
        std::optional<std::size_t> index;
    } cases[] = {
        {&left, {5, 5}, 0},      {&left, {15, 5}, 1},    {&left, {25, 11.9}, 3}, {&left, {5, 12}, 6},
        {&left, {45, 5}, {}},    {&left, {15, 13}, {}},  {&left, {5, 30}, {}},   {&left, {-1, 5}, {}},
        {&centred, {35, 5}, 0},  {&centred, {5, 5}, {}},  // first line 40 wide in 100: starts at 30
        {&centred, {50, 15}, 6},
    };
    for (const auto& c : cases)
        EXPECT_EQ(m.characterIndexAt(*c.text, {100, kInf}, c.point), c.index) << c.point.x << "," << c.point.y;
}

}  // namespace
