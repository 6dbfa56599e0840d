// My notes against the fixture service: the first and next pages on the paged list (the cursor as
// decimal text, the count from the first page, the numbers running on), the end of the data at once, the
// empty state in front and gone with a first page that brings notes, a failed next page keeping the list
// and freeing the footer, a load-more answered after a refresh dropped, and a note opening the detail
// pager only on a reply with a page to open on.
#include "review/MyNotesVC.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/AppNotifications.h"
#include "core/LoadView.h"
#include "core/ScreenRegistry.h"
#include "platform/render/Painter.h"
#include "platform/text/PangoTextMeasurer.h"
#include "platform/ui/Label.h"
#include "platform/ui/LoadMoreFooter.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "review/NoteTextHeight.h"
#include "review/NotesDetailVC.h"
#include "review/ReviewScreens.h"
#include "tests/core/CoreScreenTest.h"
#include "tests/support/text/TextLayoutCacheTestApi.h"
#include "platform/UsingPlatform.h"

namespace {

// Builds one get_user_note reply: notes whose id and qid both count up from 10001, the total under
// datas, the has-more flag under next and the cursor under last_id; the total is 25 unless given.
Value page(const std::vector<std::string>& contents, bool next, const Value& lastId, long long total = 25) {
    Value notes = Value::array();
    long long qid = 10001;
    for (const std::string& content : contents)
        notes.append(Value::dictionary({{"id", qid},
                                        {"qid", qid++},
                                        {"points", "会计概述、会计基本假设"},
                                        {"time_text", "12-01 08:00"},
                                        {"content", content}}));
    return Value::dictionary({{"notes", notes}, {"datas", total}, {"next", next}, {"last_id", lastId}});
}

// Each test registers the review screens and shows a tab bar; open() settles, so the first page's
// reply has already arrived when it returns.
class MyNotesVCTest : public CoreScreenTest {
protected:
    void SetUp() override {
        CoreScreenTest::SetUp();
        registerReviewScreens();
        showInTabBar();
    }
    std::shared_ptr<MyNotesVC> open() {
        auto screen = std::dynamic_pointer_cast<MyNotesVC>(ScreenRegistry::shared().makeScreen(MyNotesVC::kScreenName));
        EXPECT_TRUE(screen);
        push(screen);
        settle();
        return screen;
    }
    // Reads the contents from the screen's paged list model, not from the cells, so rows that are
    // not on screen are counted too.
    static std::vector<std::string> shown(const MyNotesVC& screen) {
        std::vector<std::string> all;
        for (const Value& note : screen.notes().items().items()) all.push_back(note["content"].text());
        return all;
    }
    // Gives empty text when the row has no cell or its cell has no label under kNumberTag, so the
    // comparison fails instead of crashing.
    static std::string numberOf(const MyNotesVC& screen, int row) {
        auto cell = screen.tableView()->cellForRow(IndexPath{0, row});
        auto label =
            cell ? std::dynamic_pointer_cast<Label>(cell->contentView()->viewWithTag(MyNotesVC::kNumberTag)) : nullptr;
        return label ? label->text() : "";
    }
};

TEST_F(MyNotesVCTest, PagesFollowEachOtherWithTheCursorAsDecimalText) {
    // The cursor arrives as the double 31.0, and the next request must carry it as 31, decimal
    // text with no fraction part.
    service.enqueue("get_user_note", FixtureReply::ok(page({"一", "二"}, true, Value(31.0))));
    // This second page says 99 notes, a total the screen must ignore because only the first page
    // sets the count.
    service.enqueue("get_user_note", FixtureReply::ok(page({"三"}, false, Value(0), 99)));
    auto screen = open();
    EXPECT_EQ(screen->title(), "我的笔记");
    EXPECT_FALSE(service.lastRequest("get_user_note")->has("last_id")) << "a first page sends no cursor at all";
    EXPECT_EQ(shown(*screen), (std::vector<std::string>{"一", "二"}));
    EXPECT_TRUE(driver.shows("共25条笔记"));
    EXPECT_TRUE(driver.shows("会计概述、会计基本假设"));
    ASSERT_TRUE(screen->loadMoreFooter());
    EXPECT_EQ(screen->loadMoreFooter()->state(), RefreshState::Idle);

    // loadMoreData is called directly, as the footer would call it, to take the second queued
    // reply.
    screen->loadMoreData();
    settle();
    EXPECT_EQ(service.lastRequest("get_user_note")->field("last_id"), "31");
    EXPECT_EQ(shown(*screen), (std::vector<std::string>{"一", "二", "三"}));
    // Numbers run on across pages: the third row, which is the first of page two, shows 3 and not
    // 1.
    EXPECT_EQ(numberOf(*screen, 2), "3");
    EXPECT_EQ(screen->totalCount(), "25") << "only a first page sets the count";
    EXPECT_EQ(screen->loadMoreFooter()->state(), RefreshState::NoMoreData);
    EXPECT_TRUE(screen->loadStateView()->isHidden());
}

TEST_F(MyNotesVCTest, AFirstPageWithoutMoreEndsTheDataAtOnce) {
    // A first page whose next is false puts the footer straight into NoMoreData, with no load-more
    // request.
    service.reply("get_user_note", FixtureReply::ok(page({"一"}, false, Value(3))));
    auto screen = open();
    EXPECT_EQ(screen->loadMoreFooter()->state(), RefreshState::NoMoreData);
    EXPECT_TRUE(driver.shows("已全部加载完"));
}

TEST_F(MyNotesVCTest, TheEmptyStateComesToTheFrontAndGoesWithNotes) {
    // An empty first page with a total of 0 shows the empty state and hides the count line, as
    // checked below.
    service.enqueue("get_user_note", FixtureReply::ok(page({}, false, Value(0), 0)));
    service.enqueue("get_user_note", FixtureReply::ok(page({"新写的"}, false, Value(9), 1)));
    auto screen = open();
    EXPECT_TRUE(driver.shows("暂无笔记"));
    // The load view is the last subview, so it is drawn in front of the table.
    EXPECT_EQ(screen->view()->subviews().back(), screen->loadStateView());
    EXPECT_FALSE(screen->loadMoreFooter()) << "no footer without notes";
    EXPECT_FALSE(driver.shows("共0条笔记"));

    // Posting kWriteNotesSuccess reloads the first page, which takes the second queued reply with
    // one note and a total of 1.
    NotificationCenter::defaultCenter().post(AppNotifications::kWriteNotesSuccess, Value("10001"));
    settle();
    EXPECT_FALSE(driver.shows("暂无笔记"));
    EXPECT_TRUE(driver.shows("新写的"));
    EXPECT_TRUE(driver.shows("共1条笔记"));
}

// The app's measurer, counting how often it measures one text.
class CountingMeasurer : public PangoTextMeasurer {
public:
    explicit CountingMeasurer(std::string watched) : watched_(std::move(watched)) {}
    using PangoTextMeasurer::boundingRect;
    Rect boundingRect(const std::string& text, Size constraint, const Font& font, double spacing) const override {
        // Only the watched text is counted, so measuring the short note or the header does not
        // change the total.
        if (text == watched_) ++measured;
        return PangoTextMeasurer::boundingRect(text, constraint, font, spacing);
    }
    // Mutable because boundingRect is const and is called through the shared measurer.
    mutable int measured = 0;

private:
    std::string watched_;
};

TEST_F(MyNotesVCTest, ALongNoteRowKeepsItsMeasuredHeightAndItsWholeText) {
    std::string note;
    // 600 pieces with a line break after every 40th, that is 15 breaks, give a note far taller
    // than the screen.
    for (int i = 1; i <= 600; ++i) note += i % 40 == 0 ? "长笔记。\n" : "长笔记内容";
    auto measurer = std::make_shared<CountingMeasurer>(note);
    // Installed as the shared measurer, so the screen's row heights and labels go through the
    // counter.
    TextMeasurer::setShared(measurer);
    service.reply("get_user_note", FixtureReply::ok(page({note, "短"}, false, Value(3))));
    auto screen = open();
    auto cell = screen->tableView()->cellForRow(IndexPath{0, 0});
    ASSERT_TRUE(cell);
    auto content = std::dynamic_pointer_cast<Label>(cell->contentView()->viewWithTag(MyNotesVC::kContentTag));
    ASSERT_TRUE(content);
    EXPECT_EQ(content->text(), note);
    // A separate PangoTextMeasurer gives the reference height without adding to the counter that
    // is checked below.
    const double measured =
        noteTextHeight(PangoTextMeasurer(), note, content->bounds().width(), MyNotesFrame::kContentFontSize);
    EXPECT_GT(measured, 2 * Screen::main().bounds().height()) << "longer than the screen";
    // The content label is two points taller than the measured text.
    EXPECT_DOUBLE_EQ(content->bounds().height(), measured + 2);

    // Frames painted while the list scrolls through the note: measured once, laid out for painting once,
    // with every measured line.
    ASSERT_FALSE(TextLayoutCacheTestApi::kept(content->paintedLayout())) << "not painted yet";
    // Counts the layouts made for the label's painted layout from this point on; look() takes a
    // count after each frame.
    TextLayoutCacheTestApi::Made made(content->paintedLayout());
    // The offset comes back to 400, so the check also covers a frame painted again at a position
    // already seen, which must reuse the kept layout.
    for (double y : {0.0, 400.0, 800.0, 400.0}) {
        screen->tableView()->setContentOffset(Point{0, y});
        Painter().paint(*window);
        made.look();
    }
    // One measurement in total, the one made for the row height, so painting does not measure the
    // text again.
    EXPECT_EQ(measurer->measured, 1);
    EXPECT_EQ(made.count(), 1u);
    const TextLayout* kept = TextLayoutCacheTestApi::kept(content->paintedLayout());
    ASSERT_TRUE(kept);
    EXPECT_DOUBLE_EQ(kept->size().height, measured);
    EXPECT_EQ(screen->tableView()->cellForRow(IndexPath{0, 0}), cell) << "the row stayed the same cell";
}

TEST_F(MyNotesVCTest, AFailedNextPageKeepsTheListAndFreesTheFooter) {
    // The first page says there is more; the two next-page attempts then fail, one in transport
    // and one refused by the service.
    service.enqueue("get_user_note", FixtureReply::ok(page({"一", "二"}, true, Value(31))));
    service.enqueue("get_user_note", FixtureReply::dropConnection());
    service.enqueue("get_user_note", FixtureReply::refusal("服务繁忙"));
    auto screen = open();
    screen->loadMoreData();
    settle();
    screen->loadMoreData();
    settle();
    // A dropped connection raises the platform's offline message, and a refusal raises the
    // service's own message.
    EXPECT_EQ(bannerTitles(), (std::vector<std::string>{"似乎已断开与互联网的连接", "服务繁忙"}));
    EXPECT_EQ(shown(*screen), (std::vector<std::string>{"一", "二"}));
    EXPECT_EQ(screen->loadMoreFooter()->state(), RefreshState::Idle);
    // The second attempt still sends cursor 31, so a failed page does not move the cursor.
    EXPECT_EQ(service.lastRequest("get_user_note")->field("last_id"), "31");
}

TEST_F(MyNotesVCTest, ALoadMoreAnsweredAfterARefreshIsDropped) {
    service.enqueue("get_user_note", FixtureReply::ok(page({"一", "二"}, true, Value(31))));
    // The old next page is held, so its answer can be released only after the refresh has
    // finished.
    service.enqueue("get_user_note", FixtureReply::ok(page({"旧的下一页"}, true, Value(7))).heldUntilReleased());
    service.enqueue("get_user_note", FixtureReply::ok(page({"刷新后"}, true, Value(40), 1)));
    auto screen = open();
    screen->loadMoreData();
    // Waits until the load-more request is actually in flight before posting, so the refresh
    // overtakes a request that is under way.
    ASSERT_TRUE(service.waitForRequests(2));
    NotificationCenter::defaultCenter().post(AppNotifications::kWriteNotesSuccess, Value("10001"));
    ASSERT_TRUE(runUntil([&] { return shown(*screen) == std::vector<std::string>{"刷新后"}; }));
    // The held next page now arrives late; it must not append 旧的下一页 or replace cursor 40.
    service.releaseHeld();
    settle();
    driver.advance(1);
    EXPECT_EQ(shown(*screen), (std::vector<std::string>{"刷新后"}));
    // The cursor is the refresh reply's 40, and not the 7 of the dropped page.
    EXPECT_EQ(screen->notes().cursor(), "40");
    EXPECT_EQ(screen->loadMoreFooter()->state(), RefreshState::Idle);
}

// Two pages: page 0 with one question, and page 1, a material with two questions; infos and
// question are zero-based indices into these, so the variants below with 2 fall just outside.
const char* kNoteInfo = R"({"suitdata": {"title": "会计基本假设", "infos": 1, "question": 1, "groups": [{"infos": [
    {"info_status": false, "questions": [{"qid": 1, "no_g": 1, "type": 1, "content": "甲", "correct": ["A"],
      "opt": [{"k": "A", "v": "对"}, {"k": "B", "v": "错"}]}]},
    {"info_status": true, "info": {"title": "材料", "content": "一段材料"}, "questions": [
      {"qid": 2, "no_g": 2, "type": 1, "content": "乙", "correct": ["A"], "opt": [{"k": "A", "v": "对"}]},
      {"qid": 3, "no_g": 3, "type": 1, "content": "丙", "correct": ["A"], "opt": [{"k": "A", "v": "对"}]}]}]}]}})";

TEST_F(MyNotesVCTest, ANoteOpensTheDetailPagerOnlyWithAPageToOpenOn) {
    service.reply("get_user_note", FixtureReply::ok(page({"一"}, false, Value(3))));
    auto screen = open();
    const Value good = Value::fromJson(kNoteInfo);
    // deepCopy keeps each variant's change out of good and out of the other variants.
    Value noGroups = good.deepCopy();
    noGroups["suitdata"].remove("groups");
    Value pageOutside = good.deepCopy();
    pageOutside["suitdata"].set("infos", 2);
    Value questionOutside = good.deepCopy();
    questionOutside["suitdata"].set("question", 2);
    Value negative = good.deepCopy();
    negative["suitdata"].set("infos", -1);
    // Each reply that gives no page to open on (no groups, page or question past the end, or a
    // negative index) leaves the list on top and raises 暂无数据.
    for (const Value& reply : {noGroups, pageOutside, questionOutside, negative}) {
        service.reply("get_note_info", FixtureReply::ok(reply));
        ASSERT_TRUE(driver.tap("一").ok());
        settle();
        EXPECT_EQ(navigation->topViewController(), screen) << reply.toJson();
        driver.advance(5);
    }
    EXPECT_EQ(bannerTitles(), std::vector<std::string>(4, "暂无数据"));

    service.reply("get_note_info", FixtureReply::ok(good));
    ASSERT_TRUE(driver.tap("一").ok());
    settle();
    // The detail request carries the tapped note's qid, the first qid that the page builder hands
    // out.
    EXPECT_EQ(service.lastRequest("get_note_info")->field("qid"), "10001");
    driver.advance(1);
    auto pager = std::dynamic_pointer_cast<NotesDetailVC>(navigation->topViewController());
    ASSERT_TRUE(pager);
    EXPECT_EQ(pager->paging().shownQuestion(), 2u) << "the second question of the material page";
}

}  // namespace
