// The wrong-question book and favourites against the fixture service on the manual clock: the cached
// book first, then the service's; the load view's empty and retry states in front of the table and
// reachable (the progress indicator goes with every reply and failure); "updatesub"; the tree's rows;
// the header's counts and widths; and the practice buttons.
#include <gtest/gtest.h>

#include "core/AppNotifications.h"
#include "core/LoadView.h"
#include "tests/support/ui/StandInScreen.h"
#include "core/RecordStore.h"
#include "core/ScreenRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/TableView.h"
#include "practice/ExerciseStarter.h"
#include "review/QuestionBookCell.h"
#include "review/MyCollectVC.h"
#include "review/MyWrongQuestVC.h"
#include "review/ReviewScreens.h"
#include "review/WrongStateHeader.h"
#include "review/WrongStateLayout.h"
#include "tests/core/CoreScreenTest.h"
#include "platform/UsingPlatform.h"

namespace {

// Two sections with two points and one point, plus the header's counts and shares: 3, 1 and 0
// wrong questions with 75, 25 and 0.
const char* kWrongs = R"({"wrongs": [
    {"id": 1001, "name": "会计概述", "level": 1, "total": 3, "wro_tr": 66.7, "wro_kr": 33.3, "wro_cr": 0, "points": [
      {"id": 1002, "name": "会计基本假设", "level": 2, "total": 2, "wro_tr": 100, "wro_kr": 0, "wro_cr": 0},
      {"id": 1003, "name": "会计信息质量要求", "level": 2, "total": 1, "wro_tr": 0, "wro_kr": 100, "wro_cr": 0}]},
    {"id": 1004, "name": "资产", "level": 1, "total": 1, "wro_tr": 100, "wro_kr": 0, "wro_cr": 0, "points": [
      {"id": 1005, "name": "货币资金", "level": 2, "total": 1, "wro_tr": 100, "wro_kr": 0, "wro_cr": 0}]}],
  "wro_t": 3, "wro_k": 1, "wro_c": 0, "wro_tr": 75, "wro_kr": 25, "wro_cr": 0})";

// A later book with one section, the first two counts at 0 and a negative first share of −5, used
// as the cache and as an update.
const char* kLaterWrongs = R"({"wrongs": [
    {"id": 1008, "name": "负债", "level": 1, "total": 2, "wro_tr": 0, "wro_kr": 0, "wro_cr": 100, "points": [
      {"id": 1009, "name": "短期借款", "level": 2, "total": 2, "wro_tr": 0, "wro_kr": 0, "wro_cr": 100}]}],
  "wro_t": 0, "wro_k": 0, "wro_c": 2, "wro_tr": -5, "wro_kr": 0, "wro_cr": 100})";

// The favourites list is a bare array of points counted by c_t; the cache keeps it under data.
const char* kFavourites = R"([
    {"id": 1001, "name": "会计概述", "level": 1, "c_t": 2, "points": [
      {"id": 1002, "name": "会计基本假设", "level": 2, "c_t": 2}]},
    {"id": 1004, "name": "资产", "level": 1, "c_t": 1, "points": [
      {"id": 1007, "name": "存货", "level": 2, "c_t": 1}]}])";

// The smallest suite that starts practice, with id 9, which the pushed practice screen receives.
const char* kSuite = R"({"suitdata": {"id": 9, "title": "错题巩固", "groups": [{"infos": [{"info_status": false,
    "questions": [{"qid": 1, "no": 1, "no_g": 1, "type": 1, "content": "题", "correct": ["A"]}]}]}]}})";

class QuestionBookScreenTest : public CoreScreenTest {
protected:
    void SetUp() override {
        CoreScreenTest::SetUp();
        registerReviewScreens();
        ScreenRegistry::shared().registerScreen(ExerciseStarter::kScreenName, [](const Value& inputs) {
            return std::make_shared<StandInScreen>(ExerciseStarter::kScreenName, inputs);
        });
        showInTabBar();
    }

    // The book as home opens it, with its first reply under way.
    template <typename Book>
    std::shared_ptr<Book> open() {
        auto book = std::dynamic_pointer_cast<Book>(ScreenRegistry::shared().makeScreen(Book::kScreenName));
        EXPECT_TRUE(book);
        push(book);
        return book;
    }
    std::shared_ptr<StandInScreen> pushedPractice() const {
        return std::dynamic_pointer_cast<StandInScreen>(navigation->topViewController());
    }
    // Gives the image name of the row's icon, or empty text when there is no cell, icon or image.
    static std::string iconOf(const QuestionBookVC& book, int section, int row) {
        auto cell = book.tableView()->cellForRow(IndexPath{section, row});
        auto icon =
            cell ? std::dynamic_pointer_cast<ImageView>(cell->contentView()->viewWithTag(QuestionBookCell::kIconTag))
                 : nullptr;
        return icon && icon->image() ? icon->image()->name() : "";
    }
    bool showsRetry() { return driver.shows("点击重试"); }
};

TEST_F(QuestionBookScreenTest, TheBooksAreRegisteredForHomeAndThePersonalCentre) {
    for (const char* name : {MyWrongQuestVC::kScreenName, MyCollectVC::kScreenName}) {
        auto screen = ScreenRegistry::shared().makeScreen(name);
        ASSERT_TRUE(screen) << name;
        EXPECT_EQ(screen->typeName(), name);
        EXPECT_TRUE(screen->hidesBottomBarWhenPushed()) << name;
    }
}

TEST_F(QuestionBookScreenTest, TheCachedBookShowsAtOnceThenTheServicesWithEveryRowClosed) {
    // The cache holds the later book and the service the first one, held back, so the two are easy
    // to tell apart on screen.
    RecordStore::shared().set(RecordStore::kMywrong, Value::fromJson(kLaterWrongs));
    service.reply("get_user_wrongs", FixtureReply::ok(Value::fromJson(kWrongs)).heldUntilReleased());
    auto book = open<MyWrongQuestVC>();
    EXPECT_TRUE(driver.shows("负债"));
    EXPECT_FALSE(driver.hudVisible()) << "a shown book needs no indicator";
    // Opening a cached section shows its point before the service's reply arrives.
    ASSERT_TRUE(driver.tap("负债"));
    EXPECT_TRUE(driver.shows("短期借款"));

    service.releaseHeld();
    settle();
    EXPECT_TRUE(driver.shows("会计概述"));
    EXPECT_TRUE(driver.shows("资产"));
    // The service's book replaces the cached one, and the point that was opened is gone with it.
    EXPECT_FALSE(driver.shows("短期借款"));
    EXPECT_FALSE(driver.shows("会计基本假设")) << "the new book starts closed";
    // The new reply is stored under the same key, replacing the cached book.
    EXPECT_EQ(RecordStore::shared().held(RecordStore::kMywrong), Value::fromJson(kWrongs));
    EXPECT_EQ(book->navigationController(), navigation);
    EXPECT_EQ(book->title(), "我的错题");
}

TEST_F(QuestionBookScreenTest, ATransportFailureKeepsTheCachedBookWithoutAMessage) {
    RecordStore::shared().set(RecordStore::kMywrong, Value::fromJson(kWrongs));
    // The cache holds the same book the test then expects; a dropped connection must leave it
    // shown and stored.
    service.reply("get_user_wrongs", FixtureReply::dropConnection());
    open<MyWrongQuestVC>();
    settle();
    EXPECT_TRUE(driver.shows("会计概述"));
    EXPECT_FALSE(showsRetry());
    EXPECT_TRUE(bannerTitles().empty());
    EXPECT_EQ(RecordStore::shared().held(RecordStore::kMywrong), Value::fromJson(kWrongs));
}

TEST_F(QuestionBookScreenTest, WithoutCacheOrNetworkTheRetryStateCanBeTappedAndLoadsTheBook) {
    // With no cache and a held failure, the indicator shows until the failure arrives.
    service.reply("get_user_wrongs", FixtureReply::dropConnection().heldUntilReleased());
    open<MyWrongQuestVC>();
    EXPECT_TRUE(driver.hudVisible());
    service.releaseHeld();
    settle();
    EXPECT_TRUE(showsRetry());
    EXPECT_FALSE(driver.hudVisible()) << "the indicator goes with the failure, so the retry state takes the tap";
    EXPECT_TRUE(bannerTitles().empty());

    // The retry tap sends a second request, held, so the indicator can be seen while nothing is
    // shown.
    service.reply("get_user_wrongs", FixtureReply::ok(Value::fromJson(kWrongs)).heldUntilReleased());
    ASSERT_TRUE(driver.tap("点击重试"));
    EXPECT_FALSE(showsRetry());
    EXPECT_TRUE(driver.hudVisible()) << "nothing is shown yet";
    service.releaseHeld();
    settle();
    EXPECT_FALSE(driver.hudVisible());
    EXPECT_TRUE(driver.shows("会计概述"));
    EXPECT_EQ(service.requestCount("get_user_wrongs"), 2u);

    // The load view came before the table; its empty state still shows in front of it.
    service.reply("get_user_wrongs", FixtureReply::ok(Value()));
    NotificationCenter::defaultCenter().post(AppNotifications::kUpdateSub);
    settle();
    EXPECT_TRUE(driver.shows("暂无错题"));
}

TEST_F(QuestionBookScreenTest, ARefusalRaisesItsBannerAndTakesTheIndicatorAway) {
    // A refusal shows the service's message and removes the indicator, with no retry state.
    service.reply("get_user_wrongs", FixtureReply::refusal("请先登录"));
    open<MyWrongQuestVC>();
    settle();
    EXPECT_EQ(bannerTitles(), (std::vector<std::string>{"请先登录"}));
    EXPECT_FALSE(driver.hudVisible());
    EXPECT_FALSE(showsRetry());
}

TEST_F(QuestionBookScreenTest, UpdatesubReloadsAndAnEmptyReplyShowsItsMessageInFrontOfTheBook) {
    service.reply("get_user_wrongs", FixtureReply::ok(Value::fromJson(kWrongs)));
    auto book = open<MyWrongQuestVC>();
    settle();
    ASSERT_TRUE(driver.tap("会计概述"));
    EXPECT_TRUE(driver.shows("会计基本假设"));

    service.reply("get_user_wrongs", FixtureReply::ok(Value::fromJson(kLaterWrongs)).heldUntilReleased());
    NotificationCenter::defaultCenter().post(AppNotifications::kUpdateSub);
    // runPending handles the notification without answering the held request, so the indicator can
    // be checked mid-load.
    RunLoop::main().runPending();
    EXPECT_FALSE(driver.hudVisible()) << "a book is shown";
    service.releaseHeld();
    settle();
    EXPECT_EQ(service.requestCount("get_user_wrongs"), 2u);
    EXPECT_TRUE(driver.shows("负债"));
    // The reload shows the new book with every section closed again.
    EXPECT_FALSE(driver.shows("会计基本假设"));

    // A reply without a book: the message over the table, which stays, as does the stored book.
    service.reply("get_user_wrongs", FixtureReply::ok(Value()));
    NotificationCenter::defaultCenter().post(AppNotifications::kUpdateSub);
    settle();
    EXPECT_TRUE(driver.shows("暂无错题"));
    EXPECT_TRUE(driver.shows("负债"));
    EXPECT_EQ(RecordStore::shared().held(RecordStore::kMywrong), Value::fromJson(kLaterWrongs));
    EXPECT_EQ(book->dataDic(), Value::fromJson(kLaterWrongs));
}

TEST_F(QuestionBookScreenTest, RowsOpenAndCloseWithTheirIcons) {
    service.reply("get_user_wrongs", FixtureReply::ok(Value::fromJson(kWrongs)));
    auto book = open<MyWrongQuestVC>();
    settle();
    EXPECT_EQ(iconOf(*book, 0, 0), "jia");
    ASSERT_TRUE(driver.tap("会计概述"));
    // An opened section has its header row plus one row per point: 1 + 2.
    EXPECT_EQ(book->tableView()->numberOfRows(0), 3);
    EXPECT_EQ(iconOf(*book, 0, 0), "jian");
    EXPECT_EQ(iconOf(*book, 0, 1), "yuan");
    ASSERT_TRUE(driver.tap("资产"));
    EXPECT_EQ(iconOf(*book, 1, 0), "jian");
    ASSERT_TRUE(driver.tap("会计概述"));
    EXPECT_EQ(book->tableView()->numberOfRows(0), 1);
    EXPECT_EQ(iconOf(*book, 0, 0), "jia");
    // Closing one section leaves the other section's open state and icon as they were.
    EXPECT_EQ(iconOf(*book, 1, 0), "jian") << "the other section keeps its state";
    // 货币资金 has no points below it, so tapping it leaves section 1 with its header row and this one
    // row.
    ASSERT_TRUE(driver.tap("货币资金"));  // a leaf
    EXPECT_EQ(book->tableView()->numberOfRows(1), 2);
}

TEST_F(QuestionBookScreenTest, HeaderButtonsFollowTheCountsAndSharesAndAnimateOnLaterData) {
    service.reply("get_user_wrongs", FixtureReply::ok(Value::fromJson(kWrongs)));
    auto book = open<MyWrongQuestVC>();
    settle();
    const double width = book->view()->bounds().width();
    auto header = book->headerView();
    ASSERT_TRUE(header);
    // Frames come from WrongStateLayout with the header's three shares, 75, 25 and 0.
    auto expected = WrongStateLayout::buttonFrames(width, Value(75), Value(25), Value(0));
    for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(header->button(i)->frame(), expected[i]);
    EXPECT_TRUE(driver.shows("待消灭"));
    EXPECT_TRUE(driver.shows("错题分布"));

    service.reply("get_user_wrongs", FixtureReply::ok(Value::fromJson(kLaterWrongs)));
    NotificationCenter::defaultCenter().post(AppNotifications::kUpdateSub);
    settle();
    // The later data moves the existing header's buttons instead of building a new header.
    EXPECT_EQ(book->headerView(), header) << "built once";
    // The expected frames use 0 for the later book's −5 share, and the button with no share is
    // still 60 wide.
    expected = WrongStateLayout::buttonFrames(width, Value(0), Value(0), Value(100));
    for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(header->button(i)->frame(), expected[i]);
    EXPECT_EQ(header->button(0)->frame().width(), 60) << "a negative share is no share";
    // The last button ends 15 points in from the right edge.
    EXPECT_NEAR(header->button(2)->frame().maxX(), width - 15, 1e-3);
}

TEST_F(QuestionBookScreenTest, AStateWithoutQuestionsSaysSoAndSendsNothing) {
    service.reply("get_user_wrongs", FixtureReply::ok(Value::fromJson(kLaterWrongs)));
    open<MyWrongQuestVC>();
    settle();
    struct Case {
        const char* caption;
        const char* banner;
    };
    // The later book has 0 questions in the first two states, so each tap only raises its banner,
    // sends no request and pushes nothing.
    for (const Case& c : {Case{"待消灭", "暂无待消灭错题"}, Case{"将消灭", "暂无将消灭错题"}}) {
        ASSERT_TRUE(driver.tap(c.caption));
        settle();
        EXPECT_EQ(bannerTitles().back(), c.banner);
        driver.advance(10);  // the banner goes
    }
    EXPECT_EQ(service.requestCount("create_exercise_suit"), 0u);
    // Only the root and the book are on the stack.
    EXPECT_EQ(navigation->viewControllers().size(), 2u);

    service.reply("create_exercise_suit", FixtureReply::ok(Value::fromJson(kSuite)));
    // The third state has 2 questions, so its tap sends the exercise request, which has no
    // exercises_option.
    ASSERT_TRUE(driver.tap("已消灭"));
    settle();
    const auto sent = service.lastRequest("create_exercise_suit");
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->field("type"), "0");
    EXPECT_EQ(sent->field("exercises_type"), "ctgg");
    EXPECT_FALSE(sent->field("exercises_option"));
    auto practice = pushedPractice();
    ASSERT_TRUE(practice);
    EXPECT_TRUE(practice->inputs()["ispop"].boolValue());
}

TEST_F(QuestionBookScreenTest, APointsButtonPractisesItsWrongQuestionsAndAnEmptySuiteOpensNothing) {
    service.reply("get_user_wrongs", FixtureReply::ok(Value::fromJson(kWrongs)));
    open<MyWrongQuestVC>();
    settle();
    ASSERT_TRUE(driver.tap("资产"));
    // A suite with nothing in suitdata raises 暂无数据 and pushes nothing.
    service.reply("create_exercise_suit", FixtureReply::ok(Value::fromJson(R"({"suitdata": {}})")));
    // The point's button is found by the point id 1005.
    ASSERT_TRUE(driver.tap("1005"));
    settle();
    EXPECT_EQ(bannerTitles().back(), "暂无数据");
    EXPECT_EQ(navigation->viewControllers().size(), 2u);
    driver.advance(10);

    service.reply("create_exercise_suit", FixtureReply::ok(Value::fromJson(kSuite)));
    ASSERT_TRUE(driver.tap("1005"));
    settle();
    const auto sent = service.lastRequest("create_exercise_suit");
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->field("exercises_type"), "ctgg");
    // The point's id goes into exercises_option as a one-element list.
    EXPECT_EQ(sent->field("exercises_option"), "[1005]");
    auto practice = pushedPractice();
    ASSERT_TRUE(practice);
    EXPECT_EQ(practice->inputs()["dataDic"]["suitdata"]["id"].intValue(), 9);
    EXPECT_TRUE(practice->inputs()["ispop"].boolValue());
}

TEST_F(QuestionBookScreenTest, FavouritesPractiseAPointAndTheRetryStateInsideTheTableWorks) {
    // The favourites' first load fails in transport, with nothing in the cache.
    service.reply("get_user_collect", FixtureReply::dropConnection());
    auto book = open<MyCollectVC>();
    settle();
    ASSERT_TRUE(book->tableView()) << "favourites make their table at once";
    ASSERT_TRUE(book->messageView());
    // The favourites table is made before any data, and the retry message sits inside it, so it is
    // still tapped in front of the table.
    EXPECT_EQ(book->messageView()->superview(), book->tableView());
    EXPECT_TRUE(showsRetry());
    EXPECT_FALSE(driver.hudVisible());

    service.reply("get_user_collect", FixtureReply::ok(Value::fromJson(kFavourites)));
    ASSERT_TRUE(driver.tap("点击重试"));
    settle();
    EXPECT_TRUE(driver.shows("会计概述"));
    // The stored favourites record keeps the reply under data.
    EXPECT_EQ(RecordStore::shared().held(RecordStore::kMycollect)["data"], Value::fromJson(kFavourites));

    service.reply("create_exercise_suit", FixtureReply::ok(Value::fromJson(kSuite)));
    // A section's own id sends favourites practice, which uses a different exercises_type from the
    // wrong-question book's.
    ASSERT_TRUE(driver.tap("1004"));
    settle();
    const auto sent = service.lastRequest("create_exercise_suit");
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->field("exercises_type"), "sclx");
    EXPECT_EQ(sent->field("exercises_option"), "[1004]");
    EXPECT_TRUE(pushedPractice());
}

TEST_F(QuestionBookScreenTest, AnEmptyFavouritesReplyRemovesTheCacheAndTheEmptyBookStaysShown) {
    // The cache shows the favourites at once, before the held empty reply.
    RecordStore::shared().set(RecordStore::kMycollect,
                              Value::dictionary({{"status", true}, {"data", Value::fromJson(kFavourites)}}));
    service.reply("get_user_collect", FixtureReply::ok(Value::array()).heldUntilReleased());
    auto book = open<MyCollectVC>();
    EXPECT_TRUE(driver.shows("会计概述")) << "the cached book first";
    service.releaseHeld();
    settle();
    EXPECT_FALSE(driver.shows("会计概述"));
    EXPECT_TRUE(driver.shows("暂无收藏"));
    // An empty favourites reply removes the cache entry instead of storing an empty list.
    EXPECT_TRUE(RecordStore::shared().held(RecordStore::kMycollect).isMissing());
    // Zero sections, but the book counts as shown for the two later checks.
    EXPECT_EQ(book->tableView()->numberOfSections(), 0);

    // The empty book counts as shown: no indicator on "updatesub", no retry state after a failure.
    service.reply("get_user_collect", FixtureReply::dropConnection().heldUntilReleased());
    NotificationCenter::defaultCenter().post(AppNotifications::kUpdateSub);
    RunLoop::main().runPending();
    EXPECT_FALSE(driver.hudVisible());
    service.releaseHeld();
    settle();
    EXPECT_FALSE(showsRetry());

    // The next opening has nothing stored: the indicator.
    service.reply("get_user_collect", FixtureReply::ok(Value::array()).heldUntilReleased());
    navigation->popViewController(false);
    open<MyCollectVC>();
    EXPECT_TRUE(driver.hudVisible());
    service.releaseHeld();
    settle();
}

}  // namespace
