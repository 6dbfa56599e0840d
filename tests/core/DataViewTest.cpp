// The group-material block laid out with a fixed-metrics measurer (a character is as wide as the
// font's size, a line 1.2 × that tall): where the title, the text and the picture go, how a picture is
// sized, and the height the caller reads.

#include "core/DataView.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "core/ColorConfig.h"
#include "platform/foundation/RunLoop.h"
#include "platform/text/AttributedString.h"
#include "platform/text/FixedMetricsMeasurer.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/Screen.h"
#include "tests/core/CoreScreenTest.h"
#include "tests/support/TestEnvironment.h"
#include "platform/UsingPlatform.h"

namespace {

// On the 320-point screen text runs 300 points wide: 20 characters of 15 points a line, 18 points tall.
const std::string kOneLine = "一行";
// Joins the given number of copies of text; a count of zero or less gives an empty string.
std::string repeated(const std::string& text, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += text;
    return out;
}
// 25 characters at 20 a line wrap onto two lines, the second holding 5, so the text block is 18 +
// 7 + 18 = 43 points tall.
const std::string kTwoLines = repeated("字", 25);

// Width and height are Values so a case can pass a number, a numeric string such as "40", an
// unreadable string or a negative number; url is always set, so a record without one is built by
// hand.
Value picture(Value width, Value height, Value url = "pictures/a.png") {
    return Value::dictionary({{"url", url}, {"width", width}, {"height", height}});
}

class DataViewTest : public ::testing::Test {
protected:
    TestEnvironment environment;

    // Sets the data on a default-constructed view that is never put in a window; the cases still
    // expect a 320-point width, which comes from the screen.
    std::shared_ptr<DataView> build(const Value& record) {
        auto view = std::make_shared<DataView>();
        view->setData(record, measurer);
        return view;
    }

    FixedMetricsMeasurer measurer;
};

// Titles of "null" or only spaces count as absent; unreadable or negative sizes fall to 0 but
// still place an image view, while an image record that is empty or not a dictionary places none.
TEST_F(DataViewTest, BlocksStackFromTheTopAndTheHeightAddsTheMargins) {
    struct Case {
        const char* what;
        Value record;
        std::optional<Rect> title;
        std::optional<Rect> content;
        std::optional<Rect> image;
        float height;
    };
    // Heights are the last block's bottom plus 30, or 40 for an empty record: title only 10 + 33 +
    // 30 = 73; title and text 49 + 43 + 30 = 122; a picture with nothing above starts at 18, so 18
    // + 40 + 30 = 88; below text it starts 8 under the text's bottom, 92 + 8 = 100. A picture
    // wider than 290 keeps its ratio: 580 × 145 becomes 290 × 72.5.
    const Case cases[] = {
        {"empty record", Value::dictionary(), std::nullopt, std::nullopt, std::nullopt, 40},
        {"title only", Value::dictionary({{"title", kOneLine}}), Rect(10, 10, 300, 33), std::nullopt, std::nullopt, 73},
        // Two lines of text with 7 points between them, 16 below the title's height (not its bottom).
        {"title and text", Value::dictionary({{"title", kOneLine}, {"content", kTwoLines}}), Rect(10, 10, 300, 33),
         Rect(10, 49, 300, 43), std::nullopt, 122},
        {"blank title, text", Value::dictionary({{"title", "null"}, {"content", kOneLine}}), std::nullopt,
         Rect(10, 16, 300, 18), std::nullopt, 64},
        {"picture alone", Value::dictionary({{"title", " "}, {"img", picture(100, "40")}}), std::nullopt, std::nullopt,
         Rect(10, 18, 100, 40), 88},
        {"wide picture scaled down", Value::dictionary({{"img", picture(580, 145)}}), std::nullopt, std::nullopt,
         Rect(10, 18, 290, 72.5), 120.5},
        {"picture as wide as allowed", Value::dictionary({{"img", picture(290, 30)}}), std::nullopt, std::nullopt,
         Rect(10, 18, 290, 30), 78},
        {"picture below the text",
         Value::dictionary({{"title", kOneLine}, {"content", kTwoLines}, {"img", picture(50, 20)}}),
         Rect(10, 10, 300, 33), Rect(10, 49, 300, 43), Rect(10, 100, 50, 20), 150},
        {"picture without an address", Value::dictionary({{"img", Value::dictionary({{"width", 60}, {"height", 30}})}}),
         std::nullopt, std::nullopt, Rect(10, 18, 60, 30), 78},
        {"unreadable and negative sizes", Value::dictionary({{"img", picture("宽", -30)}}), std::nullopt, std::nullopt,
         Rect(10, 18, 0, 0), 48},
        {"empty picture record", Value::dictionary({{"img", Value::dictionary()}}), std::nullopt, std::nullopt,
         std::nullopt, 40},
        {"picture record not a dictionary", Value::dictionary({{"img", Value::array({picture(50, 20)})}}), std::nullopt,
         std::nullopt, std::nullopt, 40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto view = build(c.record);
        // The reported height and the frame must agree: the frame sits at the origin, screen-wide
        // and exactly viewHeight tall.
        EXPECT_FLOAT_EQ(view->viewHeight(), c.height);
        EXPECT_EQ(view->frame(), Rect(0, 0, 320, c.height));
        // An absent block must be absent rather than zero-sized, so each accessor is mapped to an
        // optional frame before comparing.
        EXPECT_EQ(view->title() ? std::optional<Rect>(view->title()->frame()) : std::nullopt, c.title);
        EXPECT_EQ(view->content() ? std::optional<Rect>(view->content()->frame()) : std::nullopt, c.content);
        EXPECT_EQ(view->imageView() ? std::optional<Rect>(view->imageView()->frame()) : std::nullopt, c.image);
        // The subview count must match the blocks present, so no empty label or image view is left
        // behind.
        EXPECT_EQ(view->subviews().size(), (c.title ? 1u : 0u) + (c.content ? 1u : 0u) + (c.image ? 1u : 0u));
    }
}

TEST_F(DataViewTest, UsesTheMainScreensWidthAndShowsMarkupLiterally) {
    // A 375-point main screen overrides the 100 × 100 frame given at construction.
    Screen::main().setSize(Size{375, 667});
    auto view = std::make_shared<DataView>(Rect(0, 0, 100, 100));
    view->setData(Value::dictionary({{"content", "<b>粗</b>&amp;"}, {"img", picture(400, 100)}}), measurer);

    EXPECT_EQ(view->frame().width(), 375);
    // The content label keeps the markup as plain characters; tags and entities are not
    // interpreted.
    EXPECT_EQ(view->content()->text(), "<b>粗</b>&amp;");
    EXPECT_EQ(view->content()->attributedText()->attributesAt(0).lineSpacing, 7);
    // 400 × 100 is narrowed to 375 − 30 = 345, a scale of 0.8625, so its height becomes 86.25.
    EXPECT_EQ(view->imageView()->frame().size, (Size{345, 86.25}));
    EXPECT_EQ(view->imageView()->imageURL(), "pictures/a.png");
    EXPECT_EQ(view->backgroundColor(), Color::fromHex(0xF7F7F7));
    EXPECT_EQ(view->imageView()->backgroundColor(), Color::fromHex(0xF7F7F7));
}

// A shared material as a screen shows it, with the app's own text engine, in the sample service's theme;
// QUILLORA_SNAPSHOT_DIR puts the picture there (docs/data-view-material.png).
class DataViewPictureTest : public CoreScreenTest {};

TEST_F(DataViewPictureTest, AMaterialShowsItsTitleAndTextOnItsGrey) {
    // The theme colour is set before the view is built, and the content label is expected to carry
    // it.
    ColorConfig::shared().setFontcolor_3(Color::fromHex(0x333333));
    showInNavigation();
    navigation->navigationBar()->setTranslucent(false);  // as the app's stacks have it
    auto screen = std::make_shared<ViewController>();
    screen->setTitle("材料");
    push(screen);
    screen->view()->setBackgroundColor(Color::white());
    auto material = std::make_shared<DataView>();
    // Called without a measurer, so layout comes from the real text engine instead of the fixed
    // metrics.
    material->setData(Value::dictionary(
        {{"title", "材料一：某市建设工程项目"},
         {"content", "某建设单位与施工单位签订了施工合同，合同约定工期为 18 个月。施工过程中发生了如下事件："
                     "事件一，基础施工时遇到地下障碍物；事件二，主体结构施工期间材料价格上涨。"}}));
    screen->view()->addSubview(material);
    driver.advance(1);
    ASSERT_TRUE(material->title() && material->content());
    EXPECT_EQ(material->content()->textColor(), Color::fromHex(0x333333));
    EXPECT_LE(material->content()->frame().maxY(), material->viewHeight()) << "the text inside the block";
    EXPECT_TRUE(driver.shows("材料一：某市建设工程项目"));
    const char* wanted = std::getenv("QUILLORA_SNAPSHOT_DIR");
    // The snapshot goes to QUILLORA_SNAPSHOT_DIR when it is set, otherwise into the test's home
    // directory.
    ASSERT_TRUE(driver.snapshot((wanted ? std::string(wanted) : home.path()) + "/data-view-material.png").ok());
}

}  // namespace
