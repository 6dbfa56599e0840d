#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "core/AttributedTexts.h"
#include "platform/foundation/Value.h"
#include "platform/text/FixedMetricsMeasurer.h"
#include "platform/text/PangoTextMeasurer.h"
#include "platform/ui/Label.h"
#include "practice/ExerciseModel.h"
#include "practice/FrameModel.h"
#include "platform/UsingPlatform.h"

namespace {

// Fixed metrics: every character is as wide as the point size, a line 1.2 × the point size tall
// (18 at 15 pt), line spacing added between lines.
constexpr double kW = 320;

std::string repeated(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

FrameModel layOut(const Value& question, double width = kW) {
    FixedMetricsMeasurer measurer;
    FrameModel frame;
    frame.setModel(ExerciseModel::ExerWithDict(question), measurer, width);
    return frame;
}

Value withOptions(std::initializer_list<const char*> texts) {
    Value opt = Value::array();
    char key = 'A';
    for (const char* text : texts) opt.append(Value::dictionary({{"k", std::string(1, key++)}, {"c", text}}));
    return Value::dictionary({{"content", "题干"}, {"opt", opt}});
}

TEST(FrameModelTest, StemFrameIsTheMeasuredWidthAndTheFittedHeight) {
    FrameModel frame = layOut(Value::dictionary({{"content", repeated("字", 3)}}));
    EXPECT_EQ(frame.titleF(), Rect(15, 15, 45, 18));
    ASSERT_TRUE(frame.content());
    EXPECT_EQ(frame.content()->text(), "字字字");
    EXPECT_EQ(frame.content()->attributesAt(0).lineSpacing, 7);

    // 20 characters wrap at W − 30 = 290 (19 a line): two lines with 7 points between them.
    FrameModel longer = layOut(Value::dictionary({{"content", repeated("字", 20)}}));
    EXPECT_EQ(longer.titleF(), Rect(15, 15, 285, 43));

    FrameModel blank = layOut(Value::dictionary({{"content", "  "}}));
    EXPECT_FALSE(blank.content());
    EXPECT_EQ(blank.titleF().height(), 0);
}

TEST(FrameModelTest, OneLineOptionFillsAFiftyPointBoxAndATallerOneStartsNineDown) {
    // W − 70 = 250: 16 characters a line.
    FrameModel frame = layOut(withOptions({"甲乙丙", repeated("字", 20).c_str()}));
    ASSERT_EQ(frame.itemFrame().count(), 2u);
    EXPECT_EQ(frame.itemRect(0), Rect(55, 0, 45, 50));
    EXPECT_EQ(frame.itemRect(1), Rect(55, 9, 240, 18 + 7 + 18 + 2));
    EXPECT_EQ(frame.itemFrame()[0]["x"].text(), "55.000000");
    EXPECT_EQ(frame.itemFrame()[1]["height"].text(), "45.000000");
    ASSERT_EQ(frame.itemContent().size(), 2u);
    EXPECT_EQ(frame.itemContent()[1]->attributesAt(0).lineSpacing, 7);
    EXPECT_EQ(frame.itemRect(2), Rect());
}

// An option without text still takes its place, so option k keeps frame and text k.
TEST(FrameModelTest, BlankOptionTextKeepsTheOptionsInStep) {
    FrameModel frame = layOut(withOptions({"", "乙"}));
    ASSERT_EQ(frame.itemContent().size(), 2u);
    EXPECT_FALSE(frame.itemContent()[0]);
    EXPECT_EQ(frame.itemContent()[1]->text(), "乙");
    EXPECT_EQ(frame.itemRect(0), Rect(55, 0, 0, 50));
    EXPECT_EQ(frame.itemRect(1), Rect(55, 0, 15, 50));
}

TEST(FrameModelTest, StemImageIsKeptOrScaledToTheLineWidth) {
    struct Case {
        Value img;
        Rect expected;
    };
    Value url = "http://img/a.png";
    const Case cases[] = {
        {Value::dictionary({{"url", url}, {"width", 200}, {"height", 100}}), Rect(15, 43, 200, 100)},
        {Value::dictionary({{"url", url}, {"width", "580"}, {"height", "290"}}), Rect(15, 43, 290, 145)},
        {Value::dictionary({{"url", url}, {"width", 600}, {"height", 0}}), Rect(15, 43, 290, 0)},
        {Value::dictionary({{"url", url}, {"width", -50}, {"height", -20}}), Rect(15, 43, 0, 0)},
        {Value::dictionary({{"url", ""}, {"width", 200}, {"height", 100}}), Rect()},
        {Value::dictionary({{"url", "null"}, {"width", 200}, {"height", 100}}), Rect()},
        {Value::dictionary({{"width", 200}, {"height", 100}}), Rect()},
        {Value(url), Rect()},
        {Value::array({url, 200, 100}), Rect()},
    };
    for (const Case& c : cases) {
        FrameModel frame = layOut(Value::dictionary({{"content", "题干"}, {"img", c.img}}));
        EXPECT_EQ(frame.iconF(), c.expected) << c.img.toJson();
    }
}

TEST(FrameModelTest, KeyPointAreaCountsLinesOfTags) {
    auto points = [](std::initializer_list<std::string> names) {
        Value list = Value::array();
        int id = 1;
        for (const std::string& n : names) list.append(Value::dictionary({{"id", id++}, {"n", n}}));
        return list;
    };
    struct Case {
        const char* name;
        Value points;
        float expected;
    };
    // Tags are 14 wide a character plus 24, 15 apart, on lines W − 30 = 290 wide.
    const Case cases[] = {
        {"one key point", points({"考点"}), 75},
        {"no points key", Value(), 0},
        {"points empty", Value::array(), 0},
        {"points not a list", Value::dictionary({{"n", "考点"}}), 0},
        {"two lines", points({repeated("字", 10), repeated("字", 10)}), 116},
        // A tag as wide as the line adds a line but keeps the used width (67), so the next tag
        // of 206 still fits beside it, and one of 234 does not.
        {"too wide, next fits", points({"AB", repeated("字", 25), repeated("字", 13)}), 116},
        {"too wide, next wraps", points({"AB", repeated("字", 25), repeated("字", 15)}), 157},
    };
    for (const Case& c : cases) {
        Value question = Value::dictionary({{"content", "题干"}, {"points", c.points}});
        EXPECT_EQ(layOut(question).pointsHeight(), c.expected) << c.name;
    }
}

TEST(FrameModelTest, AnalysisHeightIsTheRichTextHeightWithoutParagraphBreaks) {
    auto analysisHeight = [](const std::string& markup) {
        return layOut(Value::dictionary({{"analyze", Value::dictionary({{"content", markup}})}})).jxHeight();
    };
    // Paragraphs run on (no break between them): six characters, one line.
    EXPECT_EQ(analysisHeight("<p>第一段</p><p>第二段</p>"), 18);
    // W − 40 = 280: 18 characters a line, line spacing 7.
    EXPECT_EQ(analysisHeight("<p>" + repeated("字", 20) + "</p>"), 43);
    EXPECT_EQ(layOut(Value::dictionary({{"content", "题干"}})).jxHeight(), 0);
}

// The app's own measurer: the numbers are the font's, so only their shape is checked.
// The stem and the options are measured once; the frames must be those of measuring the plain text and
// then fitting a label of the measured width, whatever the script, spacing or line breaks.
TEST(FrameModelTest, OneMeasureGivesTheFramesOfMeasuringThenFittingALabel) {
    PangoTextMeasurer measurer;
    const double width = 320;
    const auto twoStep = [&](const std::string& text, double within) {
        const double measured =
            measurer.boundingRect(text, Size{within, FrameModel::kUnboundedHeight}, Font::system(15)).width();
        Label label(Rect(0, 0, measured, 0));
        label.setFont(Font::system(15));
        label.setNumberOfLines(0);
        label.setAttributedText(*AttributedTexts::lineSpaced(Value(text), FrameModel::kLineSpace));
        return Rect(0, 0, measured, label.sizeThatFits(label.frame().size, measurer).height);
    };
    for (const std::string& text :
         {std::string("正确"), repeated("企业应当以权责发生制为基础进行会计确认、计量和报告。", 5),
          std::string("Accrual basis: revenue is recognised when earned, not when cash arrives, 权责发生制。"),
          std::string("第一行\n第二行比第一行长一些，会换到下一行去，再多写几个字"), repeated("W", 80),
          std::string("  前后有空格  ")}) {
        FrameModel frame;
        frame.setModel(ExerciseModel::ExerWithDict(Value::dictionary(
                           {{"content", text}, {"opt", Value::array({Value::dictionary({{"k", "A"}, {"c", text}})})}})),
                       measurer, width);
        const Rect stem = twoStep(text, width - 30);
        EXPECT_EQ(frame.titleF(), Rect(15, 15, stem.width(), stem.height())) << text;
        const Rect option = twoStep(text, width - 70);
        EXPECT_FLOAT_EQ(frame.itemRect(0).width(), option.width()) << text;
        EXPECT_EQ(frame.itemRect(0).height(), option.height() <= 26 ? 50 : option.height() + 2) << text;
    }
}

TEST(FrameModelTest, RealMeasurerGivesSaneGrowingLayouts) {
    PangoTextMeasurer measurer;
    const double width = 375;
    const std::string sentence = "下列关于行政处罚的说法中，哪一项是正确的？请根据相关法律规定作答。";
    auto question = [&](int repeats) {
        Value opt = Value::array({Value::dictionary({{"k", "A"}, {"c", "正确"}}),
                                  Value::dictionary({{"k", "B"}, {"c", repeated(sentence, repeats)}})});
        return ExerciseModel::ExerWithDict(Value::dictionary({
            {"content", repeated(sentence, repeats)},
            {"opt", opt},
            {"analyze", Value::dictionary({{"content", "<p>" + repeated(sentence, repeats) + "</p>"}})},
            {"points", Value::array({Value::dictionary({{"id", 1}, {"n", "行政处罚"}})})},
        }));
    };
    FrameModel shortFrame;
    shortFrame.setModel(question(1), measurer, width);
    FrameModel longFrame;
    longFrame.setModel(question(3), measurer, width);

    for (const FrameModel* frame : {&shortFrame, &longFrame}) {
        EXPECT_GT(frame->titleF().width(), 0);
        EXPECT_LE(frame->titleF().width(), width - 30);
        EXPECT_GT(frame->jxHeight(), 0);
        EXPECT_EQ(frame->pointsHeight(), 75);
        EXPECT_EQ(frame->itemRect(0).y(), 0);
        EXPECT_EQ(frame->itemRect(0).height(), 50);
        EXPECT_LE(frame->itemRect(1).width(), width - 70);
    }
    EXPECT_GT(longFrame.titleF().height(), 2 * shortFrame.titleF().height());
    EXPECT_GT(longFrame.jxHeight(), 2 * shortFrame.jxHeight());
    // A long option runs over several lines: it starts 9 down, with its fitted height plus 2.
    EXPECT_EQ(longFrame.itemRect(1).y(), 9);
    EXPECT_GT(longFrame.itemRect(1).height(), 50);

    // Laid out again at its own measured width, the stem keeps the lines it had at W − 30.
    AttributedString stem = longFrame.content()->withDefaults(TextAttributes{.font = Font::system(15)});
    const double unbounded = std::numeric_limits<double>::infinity();
    double atFullWidth = measurer.boundingRect(stem, Size{width - 30, unbounded}).height();
    EXPECT_EQ(longFrame.titleF().height(), std::ceil(atFullWidth));
}

}  // namespace
