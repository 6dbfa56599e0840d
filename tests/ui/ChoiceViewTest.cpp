/*
 * Checks that alerts and action sheets attach to the key window, report the chosen button to their
 * delegate or `on_click` handler, and then close. The fixture shows AnsweringScreen as the root of
 * a key window before each case. AnsweringScreen is both alert and sheet delegate and records each
 * answer as a (tag, index) pair, so a test can tell which overlay answered and with which button.
 * Other cases check how the button indices are numbered with and without a cancel title, and what
 * happens once the delegate is gone.
 */
#include <gtest/gtest.h>

#include "platform/ui/ActionSheet.h"
#include "platform/ui/ActionSheetDelegate.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/AlertViewDelegate.h"
#include "platform/ui/Button.h"
#include "tests/ui/ControllerTestFixture.h"
#include "platform/UsingPlatform.h"

namespace {

class AnsweringScreen : public ViewController, public AlertViewDelegate, public ActionSheetDelegate {
public:
    void alertViewClickedButtonAtIndex(AlertView& alert, int index) override {
        answers.push_back({alert.tag(), index});
    }
    void actionSheetClickedButtonAtIndex(ActionSheet& sheet, int index) override {
        answers.push_back({sheet.tag(), index});
    }
    std::vector<std::pair<int, int>> answers;
};

class ChoiceViewTest : public ControllerTestFixture {
protected:
    void SetUp() override {
        ControllerTestFixture::SetUp();
        // The window is created in SetUp so each case starts with owner's view visible in a key
        // window. A shown alert attaches to that window.
        window = showWindow(owner);
    }
    std::shared_ptr<AnsweringScreen> owner = std::make_shared<AnsweringScreen>();
    std::shared_ptr<Window> window;
    ScreenDriver driver;
};

TEST_F(ChoiceViewTest, AlertAnswerReachesTheDelegateWithTheButtonIndexThenCloses) {
    auto alert = std::make_shared<AlertView>("提示", "是否返回", "取消", std::vector<std::string>{"确定"});
    alert->setTag(999);
    alert->setDelegate(owner);
    alert->show();
    EXPECT_EQ(AlertView::topAlert(), alert);
    EXPECT_EQ(alert->superview(), window);
    // A cancel title takes index 0, so the other titles are numbered from 1.
    EXPECT_EQ(alert->cancelButtonIndex(), 0);
    EXPECT_EQ(alert->buttonTitleAtIndex(1), "确定");

    ASSERT_TRUE(driver.tapView(alert->buttons()[1]));
    EXPECT_EQ(owner->answers, (std::vector<std::pair<int, int>>{{999, 1}}));
    EXPECT_EQ(AlertView::topAlert(), nullptr);
    EXPECT_EQ(alert->superview(), nullptr);
    // Once the alert has closed, clicking any index returns false.
    EXPECT_FALSE(alert->clickButton(0)) << "a closed alert takes no answer";
}

TEST_F(ChoiceViewTest, AlertWithoutCancelCountsItsButtonsFromZero) {
    int clicked = -1;
    // An empty cancel title means no cancel button (index -1), so "马上升级" is 0, "以后再说" is 1, and
    // index 2 is out of range.
    auto alert = std::make_shared<AlertView>("更新", "有新版本", "", std::vector<std::string>{"马上升级", "以后再说"});
    // `on_click` receives the index without any delegate being set.
    alert->on_click = [&](int index) { clicked = index; };
    alert->show();
    EXPECT_EQ(alert->cancelButtonIndex(), -1);
    EXPECT_FALSE(alert->clickButton(2));
    EXPECT_TRUE(alert->clickButton("以后再说"));
    EXPECT_EQ(clicked, 1);
}

TEST_F(ChoiceViewTest, AnAlertOutlivesADelegateThatWentAway) {
    auto alert = std::make_shared<AlertView>("提示", "", "确定", std::vector<std::string>{});
    {
        auto gone = std::make_shared<AnsweringScreen>();
        alert->setDelegate(gone);
    }
    // The delegate was released before the alert is shown. The click still succeeds and closes the
    // alert, with no delegate call.
    alert->show();
    EXPECT_TRUE(alert->clickButton(0));
    EXPECT_TRUE(AlertView::visibleAlerts().empty());
}

TEST_F(ChoiceViewTest, ActionSheetOrdersDestructiveOthersThenCancel) {
    struct Case {
        const char* destructive;
        std::vector<std::string> others;
        std::vector<std::string> titles;
        int cancelIndex;
        int destructiveIndex;
    };
    // The order is destructive title first, then the others, then cancel last. An empty
    // destructive title leaves destructiveButtonIndex at -1.
    const Case cases[] = {
        {"", {"从相册获取", "打开照相机"}, {"从相册获取", "打开照相机", "取消"}, 2, -1},
        {"删除", {"从相册获取"}, {"删除", "从相册获取", "取消"}, 2, 0},
    };
    for (const auto& c : cases) {
        auto sheet = std::make_shared<ActionSheet>("", "取消", c.destructive, c.others);
        EXPECT_EQ(sheet->buttonTitles(), c.titles);
        EXPECT_EQ(sheet->cancelButtonIndex(), c.cancelIndex);
        EXPECT_EQ(sheet->destructiveButtonIndex(), c.destructiveIndex);
    }

    auto sheet = std::make_shared<ActionSheet>("", "取消", "", std::vector<std::string>{"从相册获取", "打开照相机"});
    sheet->setTag(1);
    sheet->setDelegate(owner);
    sheet->showInView(owner->view());
    EXPECT_EQ(ActionSheet::topSheet(), sheet);
    // The sheet's box rests on the window's bottom edge.
    EXPECT_EQ(sheet->box()->frame().maxY(), window->bounds().height()) << "it rises from the bottom";
    // With no destructive button, "打开照相机" is index 1, and that index is what reaches the delegate.
    EXPECT_TRUE(sheet->clickButton("打开照相机"));
    EXPECT_EQ(owner->answers, (std::vector<std::pair<int, int>>{{1, 1}}));
    EXPECT_EQ(ActionSheet::topSheet(), nullptr);
}

}  // namespace
