// What a question page measures is what it draws: for every markup a stem, an option, an analysis, an
// author line and a note can carry, each label of an analysis page is as tall as the painter's layout of
// its text, that layout shows every line of the text, and the label lies inside its row. Real Pango
// metrics, as the screens measure with them.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "platform/render/TextDrawing.h"
#include "platform/text/TextMeasurer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/RichTextLabel.h"
#include "platform/ui/TableViewCell.h"
#include "practice/AuthorLine.h"
#include "practice/QuestionLookups.h"
#include "practice/QuestionTable.h"
#include "tests/support/practice/StandInPageHost.h"
#include "platform/UsingPlatform.h"

namespace {

constexpr double kWidth = 320;

std::string repeated(const std::string& text, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += text;
    return out;
}

const std::string kProse = repeated("企业应当以权责发生制为基础进行会计确认、计量和报告。", 4);

struct MarkupCase {
    const char* name;
    std::string text;
};

std::vector<MarkupCase> markups() {
    return {
        {"plain", kProse},
        {"paragraphs", "<p>" + kProse + "</p><p>" + kProse + "</p><p>短段</p>"},
        {"line breaks", "第一行<br>第二行<br/>" + kProse + "<br />"},
        {"image", "<p>如图<img src='http://127.0.0.1/a.png' width='200' height='120'/>所示</p>" + kProse},
        {"link", "<p>见<a href='http://127.0.0.1/point/3'>" + kProse + "</a></p>"},
        {"bold, colour and size", "<b>加粗</b><font color='#ff0000' size='22'>" + kProse + "</font>"},
        {"entities and a stray <", "甲 &amp; 乙 &lt; 丙 &#20013; 3 < 5 " + kProse},
        {"empty paragraphs", "<p></p><p>" + kProse + "</p><p></p>"},
    };
}

Value questionWith(const std::string& text) {
    Value options = Value::array();
    options.append(Value::dictionary({{"k", "A"}, {"c", text}}));
    options.append(Value::dictionary({{"k", "B"}, {"c", "乙"}}));
    return Value::dictionary({
        {"qid", 5},
        {"no", 1},
        {"no_g", 1},
        {"type", 1},
        {"content", text},
        {"correct", Value::array({"B"})},
        {"opt", options},
        {"analyze",
         Value::dictionary({{"content", text}, {"by", Value::dictionary({{"n", "李老师"}, {"intro", kProse}})}})},
        {"points", Value::array({Value::dictionary({{"id", 1}, {"n", "会计假设"}})})},
        {"notes",
         Value::dictionary({{"me", Value::array({Value::dictionary({{"time_text", "昨天"}, {"content", text}})})}})},
    });
}

// The painter's layout of a label in its bounds, and of the whole text at its width.
struct Drawn {
    TextLayout shown;
    TextLayout whole;
};

Drawn drawn(const Label& label) {
    const Size size = label.bounds().size;
    return {TextDrawing::labelLayout(label, size),
            TextDrawing::labelLayout(label, Size{size.width, TextLayoutOptions::kUnbounded})};
}

// Every label of the cell, by tag.
std::vector<std::shared_ptr<View>> tagged(const std::shared_ptr<View>& root, int tag) {
    std::vector<std::shared_ptr<View>> found;
    std::function<void(const std::shared_ptr<View>&)> walk = [&](const std::shared_ptr<View>& view) {
        if (view->tag() == tag) found.push_back(view);
        for (const auto& sub : view->subviews()) walk(sub);
    };
    walk(root);
    return found;
}

TEST(QuestionTextLayoutTest, EveryMarkupIsDrawnWholeAtTheMeasuredHeightInsideItsRow) {
    for (const MarkupCase& markup : markups()) {
        SCOPED_TRACE(markup.name);
        // A confirmed answer on an analysis page: every label of the page shows.
        StandInPageHost host;
        host.mode = QuestionPageHost::Mode::Analysis;
        host.measuredWith = &TextMeasurer::shared();
        host.live[0] = "A";
        host.confirmed[0] = true;
        host.add(questionWith(markup.text));
        // Tall enough for every row to have its cell.
        auto table = QuestionTable::create(host, 0, Rect(0, 0, kWidth, 20000));
        table->reloadData();
        table->layoutIfNeeded();

        auto check = [&](int tag, const char* what) {
            SCOPED_TRACE(what);
            const auto views = tagged(table, tag);
            ASSERT_FALSE(views.empty());
            for (const auto& view : views) {
                const Rect inCell = view->frame();
                const auto cell = std::dynamic_pointer_cast<TableViewCell>(view->superview()->superview());
                if (const auto label = std::dynamic_pointer_cast<Label>(view)) {
                    const Drawn layout = drawn(*label);
                    EXPECT_EQ(layout.shown.lineCount(), layout.whole.lineCount()) << "a line is dropped";
                    EXPECT_LE(layout.shown.size().height, label->bounds().height() + 0.5);
                    // One line stands centred in its box; more lines fill a box measured for them (an option's two points
                    // taller).
                    if (layout.shown.lineCount() > 1)
                        EXPECT_NEAR(layout.shown.size().height, label->bounds().height(), 3);
                } else {
                    const auto rich = std::dynamic_pointer_cast<RichTextLabel>(view);
                    ASSERT_TRUE(rich);
                    EXPECT_NEAR(TextDrawing::richTextLayout(*rich).size().height, rich->bounds().height(), 0.5);
                }
                if (cell) {
                    EXPECT_LE(inCell.maxY(), cell->bounds().height() + 0.5) << "drawn past its row";
                }
            }
        };
        check(5001, "stem");
        check(5003, "options");
        check(5010, "author");
        check(5014, "analysis");
        check(6007, "note");

        // The author line, the bubble and the card follow one another down the row.
        const auto author = tagged(table, 5010).front();
        const auto bubble = tagged(table, 5015).front();
        const auto card = tagged(table, 5012).front();
        EXPECT_NEAR(bubble->frame().y(), author->frame().maxY() + 5, 0.01);
        EXPECT_GE(card->frame().y(), bubble->frame().y());
        const auto analysis = tagged(table, 5014).front();
        EXPECT_LE(analysis->frame().maxY(), card->bounds().height()) << "the analysis runs out of its card";
    }
}

// The name and, below it in smaller type, the whole introduction: none of its lines is left out.
TEST(QuestionTextLayoutTest, TheAuthorLineShowsTheNameAndTheWholeIntroduction) {
    struct Case {
        const char* intro;
        int lines;  // at least
    };
    for (const Case& c : {Case{"", 1}, Case{"中级会计师", 2}, Case{kProse.c_str(), 4}}) {
        SCOPED_TRACE(c.intro);
        const AuthorLine line(Value::dictionary({{"n", "李老师"}, {"intro", c.intro}}), kWidth, TextMeasurer::shared());
        const auto label = line.makeLabel();
        const Drawn layout = drawn(*label);
        EXPECT_GE(layout.shown.lineCount(), c.lines);
        EXPECT_EQ(layout.shown.lineCount(), layout.whole.lineCount());
        EXPECT_LE(layout.shown.size().height, label->bounds().height() + 0.5);
        EXPECT_EQ(line.extraHeight(), label->bounds().height() - AuthorLine::kMinHeight);
    }
}

}  // namespace
