// The tests tab and the category list against the fixture service: the segment and the pager in step,
// the types asked for once until "updatesub", and the openers of the timed test.
#include <gtest/gtest.h>

#include "catalogue/TestDetailViewController.h"
#include "catalogue/TestViewController.h"
#include "core/AppNotifications.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/SegmentedControl.h"
#include "practice/YDStartTestVC.h"
#include "tests/core/CoreScreenTest.h"
#include "platform/UsingPlatform.h"

namespace {

// Three types, each with categories, so the tab shows three category pages whose rows have
// distinct names for the tests to find.
const char* kBaseInfo = R"({"test_type": [
    {"n": "章节测试", "key": "zjcs", "has_category": true,
     "category": [{"n": "第一章 会计概述", "key": "zjcs_1"}, {"n": "第二章 资产", "key": "zjcs_2"}]},
    {"n": "专项测试", "key": "zxcs", "has_category": true, "category": [{"n": "存货专项", "key": "zxcs_1"}]},
    {"n": "综合测试", "key": "zhcs", "has_category": true, "category": [{"n": "综合一", "key": "zhcs_1"}]}
]})";

// The suite reply from which the start-test screen is pushed: a 90 time limit and one group with
// one question.
const char* kSuite = R"({"suitdata": {"id": 7, "test_time_limit": 90, "groups": [
    {"title": "一、单项选择题", "desc": "每题只有一个正确答案", "infos": [
      {"info_status": false, "questions": [{"qid": 1, "no": 1, "type": 1, "content": "第一题",
        "opt": [{"k": "A", "c": "甲"}, {"k": "B", "c": "乙"}]}]}]}]}})";

// Before each test, the base-info and suite replies are queued.
class TestTabScreenTest : public CoreScreenTest {
protected:
    void SetUp() override {
        CoreScreenTest::SetUp();
        service.reply("get_test_baseinfo", FixtureReply::ok(Value::fromJson(kBaseInfo)));
        service.reply("create_test_suit", FixtureReply::ok(Value::fromJson(kSuite)));
    }
    // Makes the tab the navigation root and then settles, so the types have been fetched and the
    // pages built before the test starts.
    std::shared_ptr<TestViewController> showTab() {
        showInTabBar();
        navigation->navigationBar()->setTranslucent(false);  // as the app's tab bar sets it
        tab = std::make_shared<TestViewController>();
        navigation->setViewControllers({tab});
        RunLoop::main().runPending();
        settle();
        return tab;
    }
    // The top of the stack as a start-test screen, or null when nothing has been pushed above the
    // tab.
    std::shared_ptr<YDStartTestVC> pushedTest() const {
        return std::dynamic_pointer_cast<YDStartTestVC>(navigation->viewControllers().back());
    }

    std::shared_ptr<TestViewController> tab;
};

TEST_F(TestTabScreenTest, SegmentAndPagerStayInStepBothWays) {
    showTab();
    ASSERT_TRUE(tab->segment());
    EXPECT_EQ(tab->segment()->numberOfSegments(), 3);
    EXPECT_TRUE(driver.shows("第一章 会计概述"));

    {
        // A left swipe moves the pager to the second page, and the segment follows once the clock
        // moves on.
        auto r = driver.swipe(tab->rootScrollView(), SwipeDirection::Left);
        ASSERT_TRUE(r) << r.message();
    }
    driver.advance(1);
    EXPECT_EQ(tab->segment()->selectedSegmentIndex(), 1);
    EXPECT_TRUE(driver.shows("存货专项"));

    // The third segment, tapped where it shows.
    const auto segment = driver.locate(tab->segment());
    ASSERT_TRUE(segment);
    // A point 10 inside the control's right edge falls in the last of its three segments.
    ASSERT_TRUE(driver.tapAt({segment->frame.maxX() - 10, segment->frame.midY()}));
    driver.advance(1);
    EXPECT_EQ(tab->segment()->selectedSegmentIndex(), 2);
    // The pager follows the segment: two page widths in, on the third page.
    EXPECT_EQ(tab->rootScrollView()->contentOffset().x, 2 * tab->view()->frame().width());
    EXPECT_TRUE(driver.shows("综合一"));
}

TEST_F(TestTabScreenTest, TypesAreAskedForOnceUntilUpdatesub) {
    showTab();
    // The pages already stand, so appearing again sends no new request.
    tab->viewWillAppear(false);
    settle();
    EXPECT_EQ(service.requestCount("get_test_baseinfo"), 1u);

    ASSERT_TRUE(driver.swipe(tab->rootScrollView(), SwipeDirection::Left));
    driver.advance(1);
    // Posted while the second page is showing. The refetch rebuilds the tab at the first segment
    // with the pager back at 0.
    NotificationCenter::defaultCenter().post(AppNotifications::kUpdateSub);
    settle();
    EXPECT_EQ(service.requestCount("get_test_baseinfo"), 2u);
    ASSERT_TRUE(tab->segment());
    EXPECT_EQ(tab->segment()->selectedSegmentIndex(), 0);
    EXPECT_EQ(tab->rootScrollView()->contentOffset().x, 0);
}

TEST_F(TestTabScreenTest, AReplyWithoutTypesIsAskedAgainOnTheNextAppearance) {
    service.reply("get_test_baseinfo", FixtureReply::ok(Value::fromJson(R"({"test_type": []})")));
    showTab();
    // An empty type list builds no pager.
    EXPECT_FALSE(tab->rootScrollView());
    service.reply("get_test_baseinfo", FixtureReply::ok(Value::fromJson(kBaseInfo)));
    // needsLoad is still set, so this appearance asks again.
    tab->viewWillAppear(false);
    settle();
    EXPECT_EQ(service.requestCount("get_test_baseinfo"), 2u);
    EXPECT_TRUE(driver.shows("第一章 会计概述"));
}

TEST_F(TestTabScreenTest, NoNetworkShowsTheRetryViewAndTheBanner) {
    service.reply("get_test_baseinfo", FixtureReply::dropConnection());
    showTab();
    EXPECT_EQ(bannerTitles(), (std::vector<std::string>{"似乎已断开与互联网的连接"}));
    service.reply("get_test_baseinfo", FixtureReply::ok(Value::fromJson(kBaseInfo)));
    // The retry view stands in for the pages while nothing has loaded.
    ASSERT_TRUE(driver.tap("点击重试"));
    settle();
    driver.advance(10);  // the banner goes
    EXPECT_TRUE(driver.shows("第一章 会计概述"));
}

TEST_F(TestTabScreenTest, ACategoryRowStartsItsTestWithItsNameAsTitle) {
    showTab();
    // The row's key and an empty test_option are sent to create_test_suit.
    ASSERT_TRUE(driver.tap("第二章 资产"));
    settle();
    driver.advance(1);
    const auto request = service.lastRequest("create_test_suit");
    ASSERT_TRUE(request);
    EXPECT_EQ(request->field("test_type"), "zjcs_2");
    EXPECT_EQ(request->field("test_option"), "");
    auto test = pushedTest();
    ASSERT_TRUE(test);
    EXPECT_EQ(test->titName(), "第二章 资产");
    EXPECT_TRUE(test->hidesBottomBarWhenPushed());
}

TEST_F(TestTabScreenTest, ARefusedOrEmptyStartShowsItsBannerAndOpensNothing) {
    struct Case {
        FixtureReply reply;
        std::string banner;
    };
    // A refusal shows its own message, an empty suitdata dictionary shows no data, and a dropped
    // connection shows the offline banner. In each case only the tab stays on the stack.
    for (const Case& c : {Case{FixtureReply::refusal("测验暂未开放"), "测验暂未开放"},
                          Case{FixtureReply::ok(Value::fromJson(R"({"suitdata": {}})")), "暂无数据"},
                          Case{FixtureReply::dropConnection(), "似乎已断开与互联网的连接"}}) {
        SCOPED_TRACE(c.banner);
        service.reply("create_test_suit", c.reply);
        // The tab is rebuilt for each case, so every case starts from a fresh root.
        showTab();
        ASSERT_TRUE(driver.tap("第一章 会计概述"));
        settle();
        EXPECT_EQ(bannerTitles().back(), c.banner);
        EXPECT_EQ(navigation->viewControllers().size(), 1u);
        driver.advance(10);  // the banner goes
    }
}

TEST_F(TestTabScreenTest, TheCategoryListStartsTheTappedCategory) {
    showInTabBar();
    // The list is fed its rows directly. Tapping a row sends that entry's key and titles the test
    // with its name.
    auto list = std::make_shared<TestDetailViewController>();
    list->setTitle("章节测试");
    list->setDataArray(
        Value::fromJson(R"([{"n": "一", "key": "k1"}, {"n": "二", "key": "k2"}, {"n": "三", "key": "k3"}])"));
    push(list);
    ASSERT_TRUE(driver.tap("三"));
    settle();
    driver.advance(1);
    ASSERT_TRUE(service.lastRequest("create_test_suit"));
    EXPECT_EQ(service.lastRequest("create_test_suit")->field("test_type"), "k3");
    auto test = pushedTest();
    ASSERT_TRUE(test);
    EXPECT_EQ(test->titName(), "三");
}

}  // namespace
