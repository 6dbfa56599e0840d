// The news pager, reached through the screen registry as nothing in the app opens it: only the first page
// asks when it opens, the others with their keys ("reg", then "msg") on their first showing; a segment
// moves the pager without animation; an empty page reads "暂无数据"; a page made alone takes its key.

#include "home/CustSegmentViewController.h"

#include <gtest/gtest.h>

#include "core/ScreenRegistry.h"
#include "home/NewsViewController.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/SegmentedControl.h"
#include "tests/home/GuideScreenTest.h"
#include "platform/UsingPlatform.h"

namespace {

using Pages = std::vector<std::string>;

class NewsPagerTest : public GuideScreenTest {
protected:
    std::shared_ptr<CustSegmentViewController> openPager() {
        showGuideStack();
        auto pager = std::dynamic_pointer_cast<CustSegmentViewController>(
            ScreenRegistry::shared().makeScreen("CustSegmentViewController"));
        EXPECT_TRUE(pager);
        if (!pager) return nullptr;
        push(pager);
        settle();
        return pager;
    }
};

TEST_F(NewsPagerTest, EachPageAsksWithItsKeyOnItsFirstShowingOnly) {
    service.enqueue("get_guide_msg_list", FixtureReply::ok(page(101, 2, false)));
    service.enqueue("get_guide_msg_list", FixtureReply::ok(page(201, 2, false)));
    auto pager = openPager();
    ASSERT_TRUE(pager);
    EXPECT_EQ(sentPages(), (Pages{"msg:"}));
    EXPECT_TRUE(driver.shows("标题101"));
    ASSERT_TRUE(pager->segment());
    EXPECT_EQ(pager->segment()->frame().size, (Size{240, 30}));
    EXPECT_EQ(pager->segment()->titleForSegment(2), "工具箱");
    EXPECT_EQ(pager->scrollView()->contentSize().width, 3 * 320);

    ASSERT_TRUE(driver.swipe(pager->scrollView(), SwipeDirection::Left));
    driver.advance(1);
    settle();
    EXPECT_EQ(pager->segment()->selectedSegmentIndex(), 1);
    EXPECT_EQ(sentPages(), (Pages{"msg:", "reg:"}));
    EXPECT_TRUE(driver.shows("标题201"));

    // The third segment: the pager is there at once, no animation.
    const auto segment = driver.locate(pager->segment());
    ASSERT_TRUE(segment);
    ASSERT_TRUE(driver.tapAt({segment->frame.maxX() - 10, segment->frame.midY()}));
    EXPECT_EQ(pager->currenIndex(), 2u);
    EXPECT_EQ(pager->scrollView()->contentOffset().x, 640);
    settle();
    EXPECT_EQ(sentPages(), (Pages{"msg:", "reg:", "msg:"}));
    EXPECT_TRUE(driver.shows(NewsViewController::kEmptyText)) << "the standing reply is an empty page";

    ASSERT_TRUE(driver.tapAt({segment->frame.minX() + 10, segment->frame.midY()}));
    settle();
    EXPECT_EQ(listRequests().size(), 3u) << "later showings ask nothing";
    EXPECT_EQ(pager->viewControllers()[1]->api_key(), "reg");
    EXPECT_EQ(pager->viewControllers()[2]->api_key(), "msg");
}

TEST_F(NewsPagerTest, APageMadeAloneListsItsKeyWithTheCardsOfTheGuides) {
    service.reply("get_guide_msg_list", FixtureReply::ok(page(301, 3, true)));
    showGuideStack();
    auto news = std::dynamic_pointer_cast<NewsViewController>(
        ScreenRegistry::shared().makeScreen("NewsViewController", Value::dictionary({{"api_key", "reg"}})));
    ASSERT_TRUE(news);
    push(news);
    settle();
    EXPECT_EQ(sentPages(), (Pages{"reg:"}));
    EXPECT_TRUE(driver.shows("标题301"));
    EXPECT_EQ(news->list()->tableView()->frame(), Rect(0, 0, 320, 568 - 113));
}

}  // namespace
