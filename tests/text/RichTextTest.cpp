#include <gtest/gtest.h>

#include "platform/text/FixedMetricsMeasurer.h"
#include "platform/text/PangoTextMeasurer.h"
#include "platform/text/RichTextMarkup.h"
#include "platform/UsingPlatform.h"

namespace {

RichTextStyle fixedStyle(const std::string& replacement) {
    RichTextStyle style;
    style.font = Font::system(10);
    style.lineSpacing = 7;
    style.paragraphReplacement = replacement;
    return style;
}

TEST(RichTextTest, OptimumHeightAtAWidthWithLineSpacing) {
    FixedMetricsMeasurer m;
    const std::string markup = "<p>甲乙丙</p><p>丁</p>";
    // "甲乙" / "丙" / "丁": three lines of 12 with two gaps of 7.
    EXPECT_EQ(RichTextMarkup::parse(markup, fixedStyle("\n")).optimumSize(25, m), (Size{20, 50}));
    // With an empty replacement the paragraphs run together: "甲乙" / "丙丁".
    EXPECT_EQ(RichTextMarkup::parse(markup, fixedStyle("")).optimumSize(25, m), (Size{20, 31}));
    // Empty markup gives a zero size.
    EXPECT_EQ(RichTextMarkup::parse("", fixedStyle("")).optimumSize(25, m), Size{});
}

TEST(RichTextTest, LinkAtAPointOfTheLaidOutText) {
    FixedMetricsMeasurer m;
    // Width 40: "前链接后" on line 1; "再外面" on line 2, its middle an inner link.
    RichText rich = RichTextMarkup::parse(
        "前<a href='http://h/1'>链接</a>后<a href='http://h/2'>再<a href='http://h/3'>外</a>面</a>", fixedStyle(""));
    struct Case {
        Point point;
        const char* url;
    } cases[] = {
        {{5, 5}, nullptr},        {{15, 5}, "http://h/1"}, {{29, 11}, "http://h/1"},
        {{35, 5}, nullptr},       {{5, 25}, "http://h/2"}, {{15, 25}, "http://h/3"},
        {{25, 25}, "http://h/2"}, {{35, 25}, nullptr},     {{15, 15}, nullptr},  // in the line spacing
        {{15, 60}, nullptr},
    };
    for (const auto& c : cases) {
        auto link = rich.linkAt(c.point, 40, m);
        if (c.url) {
            ASSERT_TRUE(link) << c.point.x << "," << c.point.y;
            EXPECT_EQ(link->url, c.url) << c.point.x << "," << c.point.y;
        } else {
            EXPECT_FALSE(link) << c.point.x << "," << c.point.y << " " << (link ? link->url : "");
        }
    }
}

TEST(RichTextTest, PangoHitTestAndHeightAgreeWithTheMeasurer) {
    PangoTextMeasurer m;
    RichTextStyle style;
    style.lineSpacing = 7;
    style.paragraphReplacement = "";
    RichText rich =
        RichTextMarkup::parse("<p>考点：<a href='http://h/point/42'>行政处罚</a>的适用条件与程序规定。</p>", style);
    Size size = rich.optimumSize(100, m);
    // optimumSize must equal measuring the attributed text at the same width with a practically
    // unbounded height.
    EXPECT_EQ(size, m.boundingRect(rich.attributedText(), {100, 1e9}).size);
    double line = m.lineHeight(style.font);
    // 18 ideographs at 15 points give 6 a line in 100 points, so 3 lines and 2 gaps.
    EXPECT_NEAR(size.height, 3 * line + 2 * 7, 1e-9);  // 18 ideographs at 15 points: 6 a line

    // "考点：" covers x 0–45, so x = 50 falls on the first ideograph of the link.
    auto link = rich.linkAt({15 * 3 + 5, line / 2}, 100, m);
    ASSERT_TRUE(link);
    EXPECT_EQ(link->url, "http://h/point/42");
    // x = 5 is on "考", before the link starts.
    EXPECT_FALSE(rich.linkAt({5, line / 2}, 100, m));
    EXPECT_FALSE(rich.linkAt({5, size.height + 20}, 100, m));
}

}  // namespace
