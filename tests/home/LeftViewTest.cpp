#include "home/LeftView.h"

#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableView.h"
#include "tests/home/ShellScreenTest.h"
#include "platform/UsingPlatform.h"

namespace {

class LeftViewTest : public ShellScreenTest {
protected:
    void SetUp() override {
        ShellScreenTest::SetUp();
        utils.setSubjectsArray(Value::array({
            exam("1", "公务员", {"行测", "申论"}),
            exam("2", "教师资格", {"综合素质", "教育知识", "学科知识"}),
        }));
        showWindow();
    }
    static Value exam(const std::string& key, const std::string& name, std::initializer_list<const char*> subjects) {
        Value list = Value::array();
        int number = 1;
        for (const char* subject : subjects) {
            list.append(Value::dictionary({{"k", key + "0" + std::to_string(number++)}, {"n", subject}}));
        }
        return Value::dictionary({{"k", key}, {"n", name}, {"status", true}, {"subjects", list}});
    }
};

TEST_F(LeftViewTest, ShowsTheSubjectsOfTheStoredUsersExamAndSlidesIn) {
    AppUtils::setConfigure("userInfo", Value::dictionary({{"exam", 2}, {"subject", "201"}}));
    AppUtils::showLeftView();
    RunLoop::main().runPending();

    auto menu = std::dynamic_pointer_cast<LeftView>(utils.leftView());
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(onWindow<LeftView>().size(), 1u);
    EXPECT_EQ(menu->subTitle()->text(), "教师资格");
    EXPECT_EQ(menu->tableView()->numberOfRows(0), 3);
    EXPECT_EQ(menu->headView()->frame(), Rect(0, 0, 260, 64));
    EXPECT_EQ(menu->tableView()->frame(), Rect(0, 64, 260, 504));
    for (const char* text : {"教师资格", "综合素质", "教育知识", "学科知识"}) EXPECT_TRUE(driver.shows(text)) << text;
    EXPECT_FALSE(driver.shows("行测"));
}

TEST_F(LeftViewTest, TheOneMenuShowsAgainWithTheNewExamAfterTheDimmedStripClosedIt) {
    AppUtils::setConfigure("userInfo", Value::dictionary({{"exam", "1"}}));
    AppUtils::showLeftView();
    auto menu = utils.leftView();
    RunLoop::main().runPending();
    EXPECT_TRUE(driver.shows("申论"));

    ASSERT_TRUE(driver.tapAt(Point{300, 300}).ok());  // the dimmed strip right of the panel
    EXPECT_EQ(onWindow<LeftView>().size(), 1u);
    advance(LeftView::kSlideDuration + 0.01);
    EXPECT_TRUE(onWindow<LeftView>().empty());

    AppUtils::setConfigure("userInfo", Value::dictionary({{"exam", "2"}}));
    AppUtils::showLeftView();
    RunLoop::main().runPending();
    EXPECT_EQ(utils.leftView(), menu);
    EXPECT_TRUE(driver.shows("综合素质"));
    EXPECT_FALSE(driver.shows("申论"));
}

}  // namespace
