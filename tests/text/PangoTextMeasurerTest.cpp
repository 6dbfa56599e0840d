/*
 * Checks PangoTextMeasurer against fixed expectations. An ideograph is as wide as its point size,
 * and wrapped heights are whole multiples of lineHeight. Widths stay within the constraint, and
 * line spacing is added only between lines. Newlines, height limits, line limits and degenerate
 * constraints give predictable results. Each test builds its own measurer, except the last, which
 * swaps the process-wide TextMeasurer::shared() and restores it by passing nullptr so later tests
 * see the Pango measurer again.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/text/AttributedString.h"
#include "platform/text/FixedMetricsMeasurer.h"
#include "platform/text/PangoTextMeasurer.h"
#include "platform/text/TextMeasurer.h"
#include "platform/UsingPlatform.h"

namespace {

// Used as a constraint, infinity leaves that direction unbounded, so nothing wraps or is clipped.
constexpr double kInf = std::numeric_limits<double>::infinity();
// The sentence contains no spaces, so wrapping it must break between ideographs rather than at
// word boundaries.
const std::string kSentence = "下列关于行政处罚的说法中，哪一项是正确的？请根据相关法律规定作答。";

// Concatenates n copies of s; an n of zero or less yields an empty string.
std::string repeated(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

TEST(PangoTextMeasurerTest, AnIdeographIsAsWideAsThePointSize) {
    // 1 point = 1 unit: a full-width ideograph of a 17-point font is 17 points wide.
    PangoTextMeasurer m;
    EXPECT_NEAR(m.boundingRect("中", {kInf, kInf}, Font::system(17)).width(), 17, 0.01);
    // Four ideographs at 15 points: 4 × 15 = 60.
    EXPECT_NEAR(m.boundingRect("中文测试", {kInf, kInf}, Font::system(15)).width(), 60, 0.01);
}

TEST(PangoTextMeasurerTest, ALineLimitKeepsTheSpacingBetweenTheLinesItShows) {
    PangoTextMeasurer m;
    const Font f = Font::system(15);
    const AttributedString spaced(kSentence, TextAttributes{.font = f, .lineSpacing = 7});
    const double line = m.lineHeight(f);
    // The sentence wraps to at least three lines at 150 points; two of them, with 7 points between.
    EXPECT_GT(m.boundingRectOfLines(spaced, 150, 0).height(), 3 * line);
    // Two lines of `line` plus a single 7-point gap between them; nothing is added below the last
    // shown line.
    EXPECT_NEAR(m.boundingRectOfLines(spaced, 150, 2).height(), 2 * line + 7, 0.5);
    // The plain-string overload has no spacing argument, so two lines are just 2 × line.
    EXPECT_NEAR(m.boundingRectOfLines(kSentence, 150, f, 2).height(), 2 * line, 0.5);
    EXPECT_DOUBLE_EQ(m.boundingRectOfLines(kSentence, 150, f, 0).height(),
                     m.boundingRect(kSentence, {150, kInf}, f).height());
}

TEST(PangoTextMeasurerTest, ShortTextIsOneLineAndLongerChineseTextGrows) {
    PangoTextMeasurer m;
    Font f = Font::system(15);
    double line = m.lineHeight(f);
    // The line height exceeds the point size but stays under twice it.
    EXPECT_GT(line, 15);
    EXPECT_LT(line, 30);
    // A single ideograph and short Latin text both measure exactly one line height.
    EXPECT_DOUBLE_EQ(m.boundingRect("短", {300, kInf}, f).height(), line);
    EXPECT_DOUBLE_EQ(m.boundingRect("Short text", {300, kInf}, f).height(), line);

    double previous = 0;
    for (int n : {1, 2, 4, 8}) {
        Rect r = m.boundingRect(repeated(kSentence, n), {300, kInf}, f);
        EXPECT_GT(r.height(), previous) << n;
        EXPECT_LE(r.width(), 300) << n;
        // Whole lines, unrounded: the height is a multiple of the line height.
        double lines = r.height() / line;
        // For example, a height of 3 × line gives lines = 3.0; a fractional remainder would mean
        // partial or rounded lines.
        EXPECT_NEAR(lines, std::round(lines), 1e-9) << n;
        previous = r.height();
    }
}

TEST(PangoTextMeasurerTest, WidthNeverExceedsTheConstraint) {
    PangoTextMeasurer m;
    const std::string texts[] = {kSentence, "The quick brown fox jumps over the lazy dog again and again",
                                 "Supercalifragilisticexpialidocious", "混合 mixed 文字 text，標點。"};
    for (const auto& text : texts)
        for (double width : {20.0, 33.3, 57.0, 100.0, 199.5, 345.0}) {
            Rect r = m.boundingRect(text, {width, kInf}, Font::system(17));
            EXPECT_LE(r.width(), width) << text << " @" << width;
            // A positive width shows that a narrow constraint never reduces the text to nothing.
            EXPECT_GT(r.width(), 0) << text << " @" << width;
        }
}

TEST(PangoTextMeasurerTest, LineSpacingAddsBetweenLinesOnly) {
    PangoTextMeasurer m;
    Font f = Font::system(15);
    double line = m.lineHeight(f);
    Rect plain = m.boundingRect(repeated(kSentence, 3), {250, kInf}, f);
    Rect spaced = m.boundingRect(repeated(kSentence, 3), {250, kInf}, f, 7);
    double lines = std::round(plain.height() / line);
    ASSERT_GE(lines, 3);
    // With 4 lines, for example, the spaced box is 3 × 7 = 21 points taller, because no spacing
    // goes above the first or below the last line.
    EXPECT_NEAR(spaced.height() - plain.height(), (lines - 1) * 7, 1e-9);
    EXPECT_DOUBLE_EQ(spaced.width(), plain.width());
    // A single line gets no spacing at all.
    EXPECT_DOUBLE_EQ(m.boundingRect("一行", {250, kInf}, f, 7).height(), line);
}

TEST(PangoTextMeasurerTest, NewlinesBreakAndHeightLimitsTheLines) {
    PangoTextMeasurer m;
    Font f = Font::system(15);
    double line = m.lineHeight(f);
    EXPECT_DOUBLE_EQ(m.boundingRect("甲\n乙\n丙", {300, kInf}, f).height(), 3 * line);
    // A height of 2.5 lines keeps only the lines that fit whole: 2.
    EXPECT_DOUBLE_EQ(m.boundingRect("甲\n乙\n丙", {300, 2.5 * line}, f).height(), 2 * line);
    // Even a 1-point height keeps one line.
    EXPECT_DOUBLE_EQ(m.boundingRect("甲\n乙\n丙", {300, 1}, f).height(), line);  // at least one line
    // Empty text measures to an empty Rect, not to one line.
    EXPECT_EQ(m.boundingRect("", {300, kInf}, f), Rect());
}

TEST(PangoTextMeasurerTest, HugeOrInvalidConstraintsDoNotWrapOrCrash) {
    PangoTextMeasurer m;
    Font f = Font::system(15);
    double line = m.lineHeight(f);
    const double floatMax = 3.4028234663852886e38;
    // A width equal to the largest finite float acts as no wrapping: four sentences still fit on
    // one line.
    EXPECT_DOUBLE_EQ(m.boundingRect(repeated(kSentence, 4), {floatMax, floatMax}, f).height(), line);
    // A NaN width also behaves as unbounded.
    EXPECT_DOUBLE_EQ(m.boundingRect(kSentence, {std::nan(""), kInf}, f).height(), line);
    // A negative width wraps as tightly as possible, so two characters take more than one line.
    EXPECT_GT(m.boundingRect("甲乙", {-10, kInf}, f).height(), line);  // a character a line
    // A negative point size gives zero height rather than failing.
    EXPECT_EQ(m.boundingRect("甲", {100, kInf}, Font::system(-3)).height(), 0);
}

TEST(PangoTextMeasurerTest, AttributedTextUsesItsFontsAndSpacing) {
    PangoTextMeasurer m;
    AttributedString s("中中", {.font = Font::system(20)});
    EXPECT_NEAR(m.boundingRect(s, {kInf, kInf}).width(), 40, 0.01);
    s.addFont({1, 1}, Font::system(10));
    // The second character drops to 10 points: 20 + 10 = 30.
    EXPECT_NEAR(m.boundingRect(s, {kInf, kInf}).width(), 30, 0.01);

    Font f = Font::system(15);
    // Line spacing from the attributes must give the same height as the explicit spacing argument.
    AttributedString spaced(repeated(kSentence, 2), {.font = f, .lineSpacing = 7});
    EXPECT_DOUBLE_EQ(m.boundingRect(spaced, {250, kInf}).height(),
                     m.boundingRect(repeated(kSentence, 2), {250, kInf}, f, 7).height());
}

TEST(PangoTextMeasurerTest, SharedIsPangoUntilATestReplacesIt) {
    EXPECT_NE(dynamic_cast<const PangoTextMeasurer*>(&TextMeasurer::shared()), nullptr);
    TextMeasurer::setShared(std::make_shared<FixedMetricsMeasurer>());
    // FixedMetricsMeasurer reports a 12-point line for a 10-point font, which proves the
    // replacement is in effect.
    EXPECT_DOUBLE_EQ(TextMeasurer::shared().lineHeight(Font::system(10)), 12);
    // Passing nullptr restores the default; without this, later tests would measure with the fixed
    // metrics.
    TextMeasurer::setShared(nullptr);
    EXPECT_NE(dynamic_cast<const PangoTextMeasurer*>(&TextMeasurer::shared()), nullptr);
}

}  // namespace
