// The error report against the fixture service: the types of the common information as buttons, sent
// in the order chosen; the refusal of an empty report; a description alone; the chooser above the
// keyboard and back under the description once the form is dragged; a refused report keeping the form;
// thanks and back on success.
#include "review/CorrectionVC.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/ScreenRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/KeyboardNotifications.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "review/ReviewScreens.h"
#include "review/TiWenTextView.h"
#include "tests/core/CoreScreenTest.h"
#include "platform/UsingPlatform.h"

namespace {

// Each test starts with the five correction types in the base dictionary, the review screens
// registered and a tab bar shown, so that open() can push onto the shown navigation stack.
class CorrectionVCTest : public CoreScreenTest {
protected:
    void SetUp() override {
        CoreScreenTest::SetUp();
        // The types are n/k pairs: n is the button title and k the key that typeButton() takes and
        // that the type field sends, so key 3 below is 解析有误.
        utils.setBaseDic(Value::fromJson(R"({"correction_type": [{"n": "题干有误", "k": 1}, {"n": "答案有误", "k": 2},
            {"n": "解析有误", "k": 3}, {"n": "选项有误", "k": 4}, {"n": "其他问题", "k": 5}]})"));
        registerReviewScreens();
        showInTabBar();
    }
    std::shared_ptr<CorrectionVC> open() {
        // The registry builds the screen from its name with qid 71, which comes back in the
        // request; if the name made another type, the cast would give null and EXPECT_TRUE would
        // report it.
        auto screen = std::dynamic_pointer_cast<CorrectionVC>(
            ScreenRegistry::shared().makeScreen(CorrectionVC::kScreenName, Value::dictionary({{"qid", "71"}})));
        EXPECT_TRUE(screen);
        push(screen);
        // One tick of the manual clock lets the push finish before the test reads titles or taps.
        driver.advance(1);
        return screen;
    }
};

TEST_F(CorrectionVCTest, TypesGoInTheOrderChosen) {
    service.reply("create_error_correction", FixtureReply::ok(Value::dictionary()));
    auto screen = open();
    EXPECT_EQ(screen->title(), "错题举报");
    EXPECT_TRUE(driver.shows("   请选择错误类型"));
    // 解析有误 is tapped first and last, so key 3 goes on and then off again, which leaves 1 then 2 in
    // the order chosen: the type field 1,2 and key 3 unselected.
    for (const char* type : {"解析有误", "题干有误", "答案有误", "解析有误"})
        ASSERT_TRUE(driver.tap(type).ok()) << type;
    EXPECT_TRUE(screen->typeButton(1)->isSelected());
    EXPECT_FALSE(screen->typeButton(3)->isSelected());
    ASSERT_TRUE(driver.tap("提交").ok());
    settle();
    const auto request = service.lastRequest("create_error_correction");
    ASSERT_TRUE(request);
    EXPECT_EQ(request->field("qid"), "71");
    EXPECT_EQ(request->field("type"), "1,2");
    EXPECT_EQ(request->field("content"), "");
    driver.advance(1);
    EXPECT_EQ(bannerTitles(), (std::vector<std::string>{"提交成功,感谢您的反馈"}));
    EXPECT_EQ(navigation->topViewController()->title(), "根");
}

TEST_F(CorrectionVCTest, AnEmptyReportIsRefusedADescriptionAloneIsSentAndARefusalKeepsTheForm) {
    auto screen = open();
    ASSERT_TRUE(driver.tap("提交").ok());
    EXPECT_EQ(bannerTitles(), (std::vector<std::string>{"请描述错误或选择错误类型"}));
    // The refusal of a report with neither text nor type happens before any request, so the
    // service count stays at 0.
    EXPECT_EQ(service.requestCount("create_error_correction"), 0u);
    driver.advance(5);

    service.reply("create_error_correction", FixtureReply::refusal("请选择正确的错误类型"));
    // A single space counts as a description: only empty content together with an empty type is
    // refused, and the space is sent as it is.
    screen->contentView()->setText(" ");
    ASSERT_TRUE(driver.tap("提交").ok());
    settle();
    EXPECT_EQ(service.lastRequest("create_error_correction")->field("content"), " ");
    EXPECT_EQ(service.lastRequest("create_error_correction")->field("type"), "");
    EXPECT_EQ(bannerTitles().back(), "请选择正确的错误类型");
    // On a refusal the screen stays on top and keeps its text, so the report can be corrected and
    // sent again.
    EXPECT_EQ(navigation->topViewController(), screen);
    EXPECT_EQ(screen->contentView()->text(), " ");
}

TEST_F(CorrectionVCTest, TheChooserSitsAboveTheKeyboardUntilTheFormIsDragged) {
    auto screen = open();
    ASSERT_TRUE(screen->contentView()->isFirstResponder());
    const double chooser = screen->itemView()->frame().height();
    EXPECT_EQ(chooser, 131);
    // The chooser's top is the screen height less 64, the keyboard and its own 131; with 568 and
    // 216 that is 568 − 64 − 216 − 131 = 157, and the description above it takes exactly that
    // height.
    const double above = Screen::main().bounds().height() - 64 - KeyboardNotifications::keyboardHeight() - chooser;
    EXPECT_EQ(screen->itemView()->frame().y(), above);
    EXPECT_EQ(screen->contentView()->frame().height(), above);

    // Dragging the scroll view ends editing, and the chooser drops back to half the scroll view's
    // height, right under a description of that same height.
    ASSERT_TRUE(driver.drag(screen->scroll(), Point{0, 60}).ok());
    driver.advance(1);
    EXPECT_FALSE(screen->contentView()->isFirstResponder());
    const double half = screen->scroll()->frame().height() / 2;
    EXPECT_EQ(screen->itemView()->frame().y(), half);
    EXPECT_EQ(screen->contentView()->frame().height(), half);
}

}  // namespace
