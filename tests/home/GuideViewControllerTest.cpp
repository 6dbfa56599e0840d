// The guides tab against the fixture service: the badge cleared at each showing and the reload rule,
// the second list loaded on its first showing, paging to the end, an empty category, "updatesub", a
// load-more answered after a refresh dropped, fewer than two categories, the article, the tool box and a
// picture opening the viewer.

#include "home/GuideViewController.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "core/AppNotifications.h"
#include "core/GuideDetailViewController.h"
#include "core/LoadView.h"
#include "home/MsgCell.h"
#include "home/CustomViewController.h"
#include "home/ShowScrollView.h"
#include "platform/foundation/UserDefaults.h"
#include "tests/support/net/ImageCacheTestApi.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/RefreshHeader.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/SegmentedControl.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "tests/home/GuideScreenTest.h"
#include "platform/UsingPlatform.h"

namespace {

using Pages = std::vector<std::string>;

// Adds the user moves these tests need: storing a new-message count, leaving the tab and coming
// back to it, loading more at the end of a list, and paging the guides pager.
class GuideViewControllerTest : public GuideScreenTest {
protected:
    // Replaces the whole user record with a uid and the given new_msg value.
    void storeNewMessages(const Value& count) {
        RecordStore::shared().set(RecordStore::kUserInfo, Value::dictionary({{"uid", "u1"}, {"new_msg", count}}));
    }
    // Pushes a screen over the tab and pops it again: the tab appears once more.
    void coverAndReturn() {
        push(std::make_shared<ViewController>());
        navigation->popViewController(false);
        RunLoop::main().runPending();
        settle();
    }
    // The user scrolls to the end of the list: the footer loads by itself there, or its text is tapped.
    void loadMore(const std::shared_ptr<GuideMsgList>& list) {
        // At most five tries, stopping as soon as the footer is refreshing; each swipe up is
        // followed by advancing the clock by 1.
        for (int i = 0; i < 5 && !list->loadMoreFooter()->isRefreshing(); ++i) {
            // An idle footer shows its text, and tapping that text starts the load.
            if (driver.shows(LoadMoreFooter::kIdleText)) {
                ASSERT_TRUE(driver.tap(LoadMoreFooter::kIdleText));
                break;
            }
            ASSERT_TRUE(driver.swipe(list->tableView(), SwipeDirection::Up));
            driver.advance(1);
        }
        // The list ends either loading or already at its last page.
        EXPECT_TRUE(list->loadMoreFooter()->isRefreshing() ||
                    list->loadMoreFooter()->state() == RefreshState::NoMoreData);
    }
    void swipeTo(SwipeDirection direction) {
        // Each page move swipes the pager, advances the clock and settles before the caller checks
        // requests and texts.
        ASSERT_TRUE(driver.swipe(guides->scrollView(), direction));
        driver.advance(1);
        settle();
    }
};

TEST_F(GuideViewControllerTest, FirstShowingClearsTheBadgeAndLoadsTheFirstListOnlyTheSecondOnItsFirstShowing) {
    // Queued replies go out in order: the first list gets ids 101 to 103, the second 201 and 202.
    service.enqueue("get_guide_msg_list", FixtureReply::ok(page(101, 3, false)));
    service.enqueue("get_guide_msg_list", FixtureReply::ok(page(201, 2, false)));
    showGuideStack();
    // A badge is set before the tab's first showing, so its clearing can be seen.
    navigation->tabBarItem()->setBadgeValue("3");
    guides = std::make_shared<GuideViewController>();
    navigation->setViewControllers({guides});
    RunLoop::main().runPending();
    settle();

    EXPECT_EQ(navigation->tabBarItem()->badgeValue(), std::nullopt);
    // Each entry is key:cursor, and the first request for a list carries an empty cursor.
    EXPECT_EQ(sentPages(), (Pages{"msg:"}));
    EXPECT_TRUE(driver.shows("标题101")) << driver.dump();
    EXPECT_TRUE(driver.shows("考试中心   2小时前"));
    ASSERT_TRUE(guides->segment());
    EXPECT_EQ(guides->segment()->numberOfSegments(), 2);
    // The segment is 160 × 30, and the pager is twice the view's width, one page per category.
    EXPECT_EQ(guides->segment()->frame().size, (Size{160, 30}));
    EXPECT_EQ(guides->scrollView()->contentSize().width, 2 * guides->view()->frame().width());

    swipeTo(SwipeDirection::Left);
    EXPECT_EQ(guides->segment()->selectedSegmentIndex(), 1);
    EXPECT_EQ(sentPages(), (Pages{"msg:", "reg:"}));
    EXPECT_TRUE(driver.shows("标题201"));

    swipeTo(SwipeDirection::Right);
    swipeTo(SwipeDirection::Left);
    EXPECT_EQ(sentPages(), (Pages{"msg:", "reg:"})) << "back and forth asks nothing more";

    // The segment moves the pager, animated, and asks nothing for a list already loaded.
    const auto segment = driver.locate(guides->segment());
    ASSERT_TRUE(segment);
    // Tapping 10 points in from the segment's left edge picks its first segment.
    ASSERT_TRUE(driver.tapAt({segment->frame.minX() + 10, segment->frame.midY()}));
    driver.advance(1);
    EXPECT_EQ(guides->model().currenIndex(), 0u);
    // The tap moves the pager back to offset 0, and the request count stays at two.
    EXPECT_EQ(guides->scrollView()->contentOffset().x, 0);
    EXPECT_EQ(listRequests().size(), 2u);
}

TEST_F(GuideViewControllerTest, LoadMoreSendsTheLastCursorUntilAllIsLoaded) {
    service.enqueue("get_guide_msg_list", FixtureReply::ok(page(101, 5, true)));
    // The first page of five says more follows; the second, ids 106 and 107, ends the list.
    service.enqueue("get_guide_msg_list", FixtureReply::ok(page(106, 2, false)));
    showGuides();
    auto list = guides->list(0);
    ASSERT_TRUE(list->loadMoreFooter());
    EXPECT_EQ(list->loadMoreFooter()->state(), RefreshState::Idle);

    loadMore(list);
    settle();
    // The cursor sent is the first page's last_msgid, 101 + 5 − 1 = 105.
    EXPECT_EQ(sentPages(), (Pages{"msg:", "msg:105"}));
    // Five messages and two messages make seven rows.
    EXPECT_EQ(list->pagedList().count(), 7u);
    EXPECT_EQ(list->loadMoreFooter()->state(), RefreshState::NoMoreData);
    EXPECT_EQ(list->loadMoreFooter()->stateLabel()->text(), "已全部加载完");

    ASSERT_TRUE(driver.swipe(list->tableView(), SwipeDirection::Up));
    driver.advance(1);
    settle();
    EXPECT_EQ(listRequests().size(), 2u) << "the end of the list loads no more";
}

TEST_F(GuideViewControllerTest, AnEmptyCategoryNamesItselfAndAPullDownHidesTheTextAgain) {
    // The first reply has no messages; the pull-down then gets two messages with more to follow.
    service.enqueue("get_guide_msg_list", FixtureReply::ok(page(0, 0, false)));
    service.enqueue("get_guide_msg_list", FixtureReply::ok(page(101, 2, true)));
    showGuides();
    auto list = guides->list(0);
    ASSERT_TRUE(list->loadView());
    EXPECT_TRUE(driver.shows("暂无备考指南"));
    // An empty first page leaves the footer in its end state.
    EXPECT_EQ(list->loadMoreFooter()->state(), RefreshState::NoMoreData);

    // Dragging the table down 200 points pulls to refresh, again with an empty cursor.
    ASSERT_TRUE(driver.drag(list->tableView(), {0, 200}));
    settle();
    driver.advance(1);
    EXPECT_EQ(sentPages(), (Pages{"msg:", "msg:"}));
    EXPECT_FALSE(driver.shows("暂无备考指南"));
    EXPECT_TRUE(driver.shows("标题101"));
    // The refreshed page says more follows, so the footer is idle again.
    EXPECT_EQ(list->loadMoreFooter()->state(), RefreshState::Idle);
}

TEST_F(GuideViewControllerTest, EachShowingReloadsOnceTheFirstListAnsweredWhileTheRecordHoldsNewMessages) {
    // The record says there are three new messages before the tab is first shown.
    storeNewMessages(3);
    service.reply("get_guide_msg_list", FixtureReply::ok(page(101, 2, false)));
    showGuides();
    EXPECT_EQ(listRequests().size(), 1u) << "no reload before the first answer";

    navigation->tabBarItem()->setBadgeValue("3");
    // Returning to the tab clears the badge and, now that the first list has answered, reloads it.
    coverAndReturn();
    EXPECT_EQ(navigation->tabBarItem()->badgeValue(), std::nullopt);
    EXPECT_EQ(listRequests().size(), 2u);
    coverAndReturn();
    EXPECT_EQ(listRequests().size(), 3u) << "every showing, while the record says so";

    // Text "0" counts as no new messages, so returning no longer reloads.
    storeNewMessages("0");
    coverAndReturn();
    EXPECT_EQ(listRequests().size(), 3u);
}

TEST_F(GuideViewControllerTest, ARefusalCountsAsTheFirstAnswerATransportFailureDoesNot) {
    storeNewMessages(2);
    // The first request has its connection dropped, and the pull-down gets a refusal with its own
    // message.
    service.enqueue("get_guide_msg_list", FixtureReply::dropConnection());
    service.enqueue("get_guide_msg_list", FixtureReply::refusal("指南暂不可用"));
    showGuides();
    // A transport failure shows the connection-lost banner and leaves badgeOnce unset, so
    // returning sends nothing.
    EXPECT_EQ(bannerTitles(), (std::vector<std::string>{"似乎已断开与互联网的连接"}));
    EXPECT_FALSE(guides->model().badgeOnce());
    coverAndReturn();
    EXPECT_EQ(listRequests().size(), 1u);

    ASSERT_TRUE(driver.drag(guides->list(0)->tableView(), {0, 200}));
    settle();
    driver.advance(1);
    EXPECT_EQ(bannerTitles().back(), "指南暂不可用");
    // The refusal's banner shows its message, and a refusal does set badgeOnce.
    EXPECT_TRUE(guides->model().badgeOnce());
    coverAndReturn();
    // Now returning reloads: the drop, the refusal and this reload make three requests.
    EXPECT_EQ(listRequests().size(), 3u);
}

TEST_F(GuideViewControllerTest, UpdatesubRefreshesThePageShownNowAndTheOtherWhenItIsShown) {
    showGuides();
    // The second page is shown, and both lists are loaded before "updatesub".
    swipeTo(SwipeDirection::Left);
    EXPECT_EQ(sentPages(), (Pages{"msg:", "reg:"}));

    NotificationCenter::defaultCenter().post(AppNotifications::kUpdateSub);
    settle();
    // Only the page shown is asked for at once.
    EXPECT_EQ(sentPages(), (Pages{"msg:", "reg:", "reg:"}));
    swipeTo(SwipeDirection::Right);
    // The first page is asked for again only when it is shown.
    EXPECT_EQ(sentPages(), (Pages{"msg:", "reg:", "reg:", "msg:"}));
}

TEST_F(GuideViewControllerTest, ALoadMoreAnsweredAfterARefreshIsDropped) {
    service.enqueue("get_guide_msg_list", FixtureReply::ok(page(101, 5, true)));
    // The load-more reply, ids 106 to 110, is held until the test lets it go.
    service.enqueue("get_guide_msg_list", FixtureReply::ok(page(106, 5, false)).heldUntilReleased());
    // The pull-down's reply, ids 301 and 302, arrives at once.
    service.enqueue("get_guide_msg_list", FixtureReply::ok(page(301, 2, true)));
    showGuides();
    auto list = guides->list(0);

    loadMore(list);
    ASSERT_TRUE(service.waitForRequests(2));
    EXPECT_EQ(list->loadMoreFooter()->state(), RefreshState::Refreshing);

    // The user scrolls back up and pulls the list down while the next page is on its way.
    list->tableView()->setContentOffset({0, 0});
    ASSERT_TRUE(driver.drag(list->tableView(), {0, 200}));
    ASSERT_TRUE(service.waitForRequests(3));
    EXPECT_EQ(list->loadMoreFooter()->state(), RefreshState::Idle) << "the footer no longer waits";
    // The refresh answer replaces the list before the held page is let go.
    ASSERT_TRUE(runUntil([&] { return list->pagedList().count() == 2; }));
    service.releaseHeld();
    settle();
    driver.advance(1);

    EXPECT_EQ(sentPages(), (Pages{"msg:", "msg:105", "msg:"}));
    EXPECT_EQ(list->pagedList().count(), 2u) << "the old cursor's page lands in no list";
    // The cursor comes from the refresh page, whose last id is 301 + 2 − 1 = 302.
    EXPECT_EQ(list->pagedList().cursor(), "302");
    EXPECT_FALSE(driver.shows("标题106"));
}

TEST_F(GuideViewControllerTest, OnePageForEachCategoryPresentAndNoRequestForAMissingOne) {
    // One category gives one segment, no second list and a pager one view wide.
    utils.setMainInfo(Value::dictionary({{"guide_category", categories(1)}}));
    showGuides();
    EXPECT_EQ(guides->segment()->numberOfSegments(), 1);
    EXPECT_FALSE(guides->list(1));
    EXPECT_EQ(guides->scrollView()->contentSize().width, guides->view()->frame().width());
    // Swiping left on a single page changes nothing; "updatesub" then refreshes the only list,
    // with an empty cursor.
    driver.swipe(guides->scrollView(), SwipeDirection::Left);
    driver.advance(1);
    NotificationCenter::defaultCenter().post(AppNotifications::kUpdateSub);
    settle();
    EXPECT_EQ(sentPages(), (Pages{"msg:", "msg:"}));

    // A guide_category that is text rather than a list gives no pages.
    utils.setMainInfo(Value::dictionary({{"guide_category", Value("none")}}));
    // Requests are cleared so that only this showing's count is checked, and it must send none,
    // even on "updatesub".
    service.clearRequests();
    showGuides();
    NotificationCenter::defaultCenter().post(AppNotifications::kUpdateSub);
    settle();
    EXPECT_EQ(guides->segment()->numberOfSegments(), 0);
    EXPECT_TRUE(listRequests().empty());
}

TEST_F(GuideViewControllerTest, ACardOpensItsArticleAndTheToolBoxItsPage) {
    Value baseData = AppUtils::getConfigureWithName(RecordStore::kBaseData);
    // The tool box icon URL goes into base data under style.icon.gongjuxiang.
    baseData.set("style",
                 Value::dictionary({{"icon", Value::dictionary({{"gongjuxiang", pictures.url("/icon/48x48.png")}})}}));
    RecordStore::shared().set(RecordStore::kBaseData, baseData);
    service.reply("get_guide_msg_list", FixtureReply::ok(page(101, 2, false)));
    showGuides();

    ASSERT_TRUE(driver.tap("标题102"));
    driver.advance(1);
    auto article = std::dynamic_pointer_cast<GuideDetailViewController>(navigation->viewControllers().back());
    ASSERT_TRUE(article);
    // The article page is the msg_view URL with the message id as its query.
    EXPECT_EQ(article->content(), pictures.url("/web/msg") + "?id=102");
    EXPECT_TRUE(article->hidesBottomBarWhenPushed());
    EXPECT_TRUE(article->bounces());
    navigation->popViewController(false);
    settle();

    // The tool box is a 24 × 24 custom view on the right of the bar, and it opens the botmsglist
    // page.
    auto toolBox = guides->navigationItem()->rightBarButtonItem();
    ASSERT_TRUE(toolBox && toolBox->customView());
    EXPECT_EQ(toolBox->customView()->frame().size, (Size{24, 24}));
    ASSERT_TRUE(driver.tapView(toolBox->customView()));
    driver.advance(1);
    auto page = std::dynamic_pointer_cast<GuideDetailViewController>(navigation->viewControllers().back());
    ASSERT_TRUE(page);
    EXPECT_EQ(page->content(), pictures.url("/web/botmsglist"));
    EXPECT_TRUE(page->hidesBottomBarWhenPushed());
}

// The base data from SetUp has no style icon, so there is no right button at all.
TEST_F(GuideViewControllerTest, WithoutAToolBoxIconThereIsNoButton) {
    showGuides();
    EXPECT_FALSE(guides->navigationItem()->rightBarButtonItem());
}

TEST_F(GuideViewControllerTest, TheThirdPictureOfACardOfFiveOpensTheViewerAtIndexTwoWithFiveRectangles) {
    // Five full pictures of the given sizes, each with a thumbnail a tenth as large; the message
    // also has an author icon.
    Value list =
        Value::array({message(101, true, images({{1000, 500}, {800, 800}, {600, 900}, {900, 600}, {640, 640}}))});
    service.reply("get_guide_msg_list",
                  FixtureReply::ok(Value::dictionary({{"msglist", list}, {"last_msgid", 101}, {"next", false}})));
    showGuides();
    auto table = guides->list(0)->tableView();
    auto cell = std::dynamic_pointer_cast<MsgCell>(table->cellForRow(IndexPath{0, 0}));
    ASSERT_TRUE(cell);
    ASSERT_EQ(cell->imageViews().size(), 5u);
    const std::shared_ptr<ImageView> third = cell->imageViews()[2];

    ASSERT_TRUE(driver.tapView(third));
    driver.advance(TapGestureRecognizer::kMaximumTapInterval);
    const Value rects = guides->list(0)->frameArray();
    ASSERT_EQ(rects.count(), 5u) << "the author's icon is not among them";
    // The expected rect is the third picture's bounds in the navigation view's coordinates, to
    // within 1e-5.
    const Rect onScreen = third->convertRectTo(third->bounds(), navigation->view());
    EXPECT_NEAR(rects[2]["x"].doubleValue(), onScreen.x(), 1e-5);
    EXPECT_NEAR(rects[2]["y"].doubleValue(), onScreen.y(), 1e-5);
    // Each number is text with a decimal point, as "%f" writes it.
    EXPECT_EQ(rects[2]["width"].text().find('.') != std::string::npos, true) << "\"%f\" texts";

    std::shared_ptr<ShowScrollView> viewer;
    for (const auto& view : window->subviews())
        if (auto found = std::dynamic_pointer_cast<ShowScrollView>(view)) viewer = found;
    ASSERT_TRUE(viewer);
    // The viewer starts at index 2, its endScrollArray holds only "2", and it has five page dots.
    EXPECT_EQ(viewer->currenIndex(), 2u);
    EXPECT_EQ(viewer->endScrollArray(), (std::vector<std::string>{"2"}));
    EXPECT_EQ(viewer->pageControl()->numberOfPages(), 5);
}

}  // namespace

namespace {

TEST_F(GuideViewControllerTest, APictureDeclaringTooManyPixelsShowsThePlaceholderAndIsNotCached) {
    const std::string huge = pictures.url("/huge.jpg");
    // The first picture uses the huge JPEG for both its thumbnail and its full picture; the second
    // is an ordinary 80 × 80 picture with an 8 × 8 thumbnail.
    Value pictureList = Value::array({Value::dictionary({{"image_url", huge}, {"thumb_url", huge}, {"img_scale", 1.0}}),
                                      Value::dictionary({{"image_url", pictures.url("/full/80x80.png")},
                                                         {"thumb_url", pictures.url("/thumb/8x8.png")},
                                                         {"img_scale", 1.0}})});
    Value list = Value::array({message(101, false, pictureList)});
    service.reply("get_guide_msg_list",
                  FixtureReply::ok(Value::dictionary({{"msglist", list}, {"last_msgid", 101}, {"next", false}})));
    showGuides();
    settle();
    auto cell = std::dynamic_pointer_cast<MsgCell>(guides->list(0)->tableView()->cellForRow(IndexPath{0, 0}));
    ASSERT_TRUE(cell);
    ASSERT_EQ(cell->imageViews().size(), 2u);
    ASSERT_TRUE(cell->imageViews()[0]->image());
    EXPECT_EQ(cell->imageViews()[0]->image()->name(), "color:#DDDDDD") << "the placeholder stays";
    ASSERT_TRUE(cell->imageViews()[1]->image());
    EXPECT_EQ(cell->imageViews()[1]->image()->pixelWidth(), 8) << "its neighbour shows";
    // The refused picture is never written to the disk cache.
    EXPECT_FALSE(std::filesystem::exists(ImageCacheTestApi::diskPath(huge)));

    // The viewer asks for the full picture, refuses it the same way and stays open.
    ASSERT_TRUE(driver.tapView(cell->imageViews()[0]));
    driver.advance(TapGestureRecognizer::kMaximumTapInterval);
    settle();
    // Any ShowScrollView among the window's subviews counts.
    bool viewerShown = false;
    for (const auto& view : window->subviews())
        viewerShown = viewerShown || std::dynamic_pointer_cast<ShowScrollView>(view);
    EXPECT_TRUE(viewerShown);
    EXPECT_FALSE(std::filesystem::exists(ImageCacheTestApi::diskPath(huge)));
}

TEST_F(GuideViewControllerTest, TheAppsTabBarShowsTheGuidesTabWithItsSegments) {
    UserDefaults::standard().setObject("showLeft", Value("YES"));  // not home's first visit
    service.reply("get_guide_msg_list", FixtureReply::ok(page(101, 2, false)));
    // The real tab bar from create, set as the root of a fresh key window, instead of the guide
    // stack the fixture builds.
    auto tabs = CustomViewController::create();
    window = std::make_shared<Window>();
    window->makeKeyAndVisible();
    window->setRootViewController(tabs);
    RunLoop::main().runPending();
    settle();
    // Tapping the "指南" tab title switches to the guides tab.
    ASSERT_TRUE(driver.tap("指南"));
    driver.advance(1);
    settle();
    EXPECT_TRUE(driver.shows("标题101"));
    driver.advance(10);  // the banners of home's own requests go
    EXPECT_TRUE(driver.shows("备考")) << "a segment set before its bar was laid out keeps its width";
}

}  // namespace
