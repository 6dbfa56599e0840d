/*
 * Checks how Label sizes its text and when it rebuilds its text layout. The sizing tests install
 * FixedMetricsMeasurer as the shared measurer, so every expected size can be worked out by hand.
 * They then compare the frame after sizeToFit, or the result of sizeThatFits. The last test counts
 * the layouts made across pairs of paints to show which property changes invalidate the label's
 * cached layout.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "platform/text/AttributedString.h"
#include "platform/text/FixedMetricsMeasurer.h"
#include "platform/render/Painter.h"
#include "platform/ui/Label.h"
#include "tests/support/text/TextLayoutCacheTestApi.h"
#include "tests/ui/ViewTestFixture.h"
#include "platform/UsingPlatform.h"

namespace {

class LabelTest : public ViewTestFixture {};

TEST_F(LabelTest, SizeToFitMeasuresWithTheSharedMeasurer) {
    // Installed before any Label is made, since sizing goes through the shared measurer.
    TextMeasurer::setShared(std::make_shared<FixedMetricsMeasurer>());
    // Characters are as wide as the point size; a line is 1.2 × the size, rounded up to whole points.
    struct Case {
        const char* text;
        int lines;
        double width;
        Size expected;
    } cases[] = {
        {"考试ab", 1, 20, Size{60, 18}},      // one line ignores the width
        {"考试ab", 0, 30, Size{30, 36}},      // wraps at 2 characters a line
        {"考试ab考试", 2, 30, Size{30, 36}},  // at most two lines shown
        {"", 0, 30, Size{0, 0}},
    };
    for (const auto& c : cases) {
        // sizeToFit replaces the starting height of 10; the width is what wrapping measures
        // against.
        Label label(Rect(0, 0, c.width, 10));
        label.setFont(Font::system(15));
        label.setNumberOfLines(c.lines);
        label.setText(c.text);
        label.sizeToFit();
        EXPECT_EQ(label.frame().size, c.expected) << c.text << " lines " << c.lines;
    }
}

TEST_F(LabelTest, ALineLimitCountsLinesSoLineSpacingAndTallerGlyphsAreKept) {
    TextMeasurer::setShared(std::make_shared<FixedMetricsMeasurer>());
    Label label;
    label.setFont(Font::system(15));
    label.setNumberOfLines(2);
    // Three lines of two characters; two are shown, with the 7 points between them.
    label.setAttributedText(AttributedString("考试ab考试", TextAttributes{.lineSpacing = 7}));
    // Two 18-point lines plus the 7 points between them; no spacing is added after the last line
    // shown.
    EXPECT_EQ(label.sizeThatFits(Size{30, 0}), (Size{30, 18 + 7 + 18}));
    // A taller character on the second line makes that line taller, not the label shorter.
    AttributedString mixed("考试ab考试");
    // Index 2 is 'a', now 20 wide. The first line holds the two 15-wide characters (30), and 'a'
    // would make it 50, more than 35, so 'a' starts line two. There 'a' plus 'b' is exactly 35.
    // That line is 1.2 × 20 = 24 high, so the two shown lines give 18 + 24.
    mixed.addFont(TextRange{2, 1}, Font::system(20));
    label.setAttributedText(mixed);
    EXPECT_EQ(label.sizeThatFits(Size{35, 0}), (Size{35, 18 + 24}));
}

TEST_F(LabelTest, AttributedTextTakesTheLabelFontWhereItSetsNone) {
    TextMeasurer::setShared(std::make_shared<FixedMetricsMeasurer>());
    Label label;
    label.setFont(Font::system(10));
    AttributedString text("ab");
    // Only 'b' gets a font of its own; 'a' falls back to the label's 10 points. The width is 10 +
    // 20 = 30, and the height is the taller line box, 24 rather than 12.
    text.addFont(TextRange{1, 1}, Font::system(20));
    label.setAttributedText(text);
    EXPECT_EQ(label.text(), "ab");
    EXPECT_EQ(label.sizeThatFits(Size{}), (Size{30, 24}));
    label.setText("abc");
    // Setting plain text drops the attributed text altogether.
    EXPECT_EQ(label.attributedText(), nullptr);
    EXPECT_FALSE(label.isUserInteractionEnabled());  // taps fall through labels
}

TEST_F(LabelTest, ALabelPaintsFromItsLayoutUntilItsTextOrItsSizeChanges) {
    std::string note;
    // 1600 characters, so each rebuild of the layout is real work.
    for (int i = 0; i < 400; ++i) note += "笔记内容";
    auto label = std::make_shared<Label>(Rect(0, 0, 300, 200));
    label->setNumberOfLines(0);
    label->setText(note);
    // Layouts are counted through made; the difference in count() before and after a change gives
    // how many were built.
    TextLayoutCacheTestApi::Made made(label->paintedLayout());
    // Applies the change, then paints twice and calls look after each paint. The second paint must
    // reuse the first paint's layout, so the difference counts only the layouts the change caused.
    const auto layoutsBy = [&](const std::function<void()>& change) {
        const std::size_t before = made.count();
        change();
        Painter().paint(*label);
        made.look();
        Painter().paint(*label);
        made.look();
        return made.count() - before;
    };
    // The steps run in order, each on top of the last. Moving at the same size and recolouring
    // plain text keep the layout. Text, width, font, line count, break mode and alignment each
    // need a new one. With attributed text set, even a colour change counts as a layout change.
    const struct {
        const char* change;
        std::function<void()> apply;
        std::size_t layouts;
    } steps[] = {
        {"first paint", [] {}, 1},
        {"nothing", [] {}, 0},
        {"moved", [&] { label->setFrame(Rect(10, 10, 300, 200)); }, 0},
        {"a plain text's colour", [&] { label->setTextColor(Color::gray(0.5)); }, 0},
        {"the text", [&] { label->setText(note + "。"); }, 1},
        {"the width", [&] { label->setFrame(Rect(10, 10, 280, 200)); }, 1},
        {"the font", [&] { label->setFont(Font::system(12)); }, 1},
        {"the lines", [&] { label->setNumberOfLines(3); }, 1},
        {"the break mode", [&] { label->setLineBreakMode(LineBreakMode::TruncateHead); }, 1},
        {"the alignment", [&] { label->setTextAlignment(TextAlignment::Right); }, 1},
        {"attributed text", [&] { label->setAttributedText(AttributedString(note)); }, 1},
        {"an attributed text's colour", [&] { label->setTextColor(Color::gray(0.2)); }, 1},
    };
    for (const auto& step : steps) EXPECT_EQ(layoutsBy(step.apply), step.layouts) << step.change;
}

}  // namespace
