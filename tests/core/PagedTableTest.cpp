// The paged table against the fixture service, on a list screen of its own: first pages without a
// cursor, a load-more during a refresh sending nothing and one answered after a refresh dropped (the list
// stays in order), the footer hidden with the last row and back with a first page, its font, and rows
// laid out once each as they arrive.

#include "core/PagedTable.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/LoadView.h"
#include "core/RowLayouts.h"
#include "platform/ui/Label.h"
#include "platform/ui/LoadMoreFooter.h"
#include "platform/ui/RefreshHeader.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "tests/core/CoreScreenTest.h"
#include "platform/UsingPlatform.h"

namespace {

// Every request in this file goes to this function, and service.enqueue and service.requests are
// keyed by it.
constexpr const char* kFunction = "get_user_note";

// A screen that pages titled rows: a row's layout is its height, and each layout made is counted.
class ListScreen : public ViewController, public TableViewDataSource, public TableViewDelegate {
public:
    std::shared_ptr<PagedTable> paged;
    int layoutsMade = 0;
    std::vector<std::size_t> arrivals;

    void viewDidLoad() override {
        auto table = std::make_shared<TableView>(view()->bounds());
        // The key strings match the page() replies below, with rows under "notes", the cursor
        // under "last_id" and more-data under "next". sentCursors reads the request field
        // "last_id". weak_from_this hands the table only a weak reference to the screen.
        paged = PagedTable::create(table, kFunction, {"last_id", "notes", "last_id", "next"}, weak_from_this());
        paged->setFooterFont(Font::system(15));
        // Receives the index of the first new row, so heights lays out only rows from there: 0 for
        // a first page, or the old count for a load-more.
        paged->on_rowsArrived = [this](std::size_t firstNew) {
            arrivals.push_back(firstNew);
            heights.arrived(paged->list().items(), firstNew);
        };
        // The screen registers itself as both the data source and the delegate through shared
        // pointers. This works because SetUp created it with make_shared before pushing it.
        auto self = std::static_pointer_cast<ListScreen>(shared_from_this());
        table->setDataSource(std::static_pointer_cast<TableViewDataSource>(self));
        table->setDelegate(std::static_pointer_cast<TableViewDelegate>(self));
        view()->addSubview(table);
        // The empty view is added after the table, so it lies over it. PagedTable shows it with
        // "暂无记录" when a first page brings no rows.
        auto empty = std::make_shared<LoadView>(view()->bounds());
        view()->addSubview(empty);
        paged->setEmptyView(empty, "暂无记录", Value());
    }
    std::vector<std::string> titles() const {
        std::vector<std::string> all;
        for (const Value& row : paged->list().items().items()) all.push_back(row["title"].text());
        return all;
    }

    int numberOfRows(TableView&, int) override { return static_cast<int>(paged->list().count()); }
    std::shared_ptr<TableViewCell> cellForRow(TableView&, const IndexPath& indexPath) override {
        auto cell = std::make_shared<TableViewCell>();
        // Titles are rebuilt from the list on each call and indexed by the row.
        cell->textLabel()->setText(titles().at(static_cast<std::size_t>(indexPath.row)));
        return cell;
    }
    std::optional<double> heightForRow(TableView&, const IndexPath& indexPath) override {
        // Gives the layout kept for an arrived row. Reading it makes no new layout, which the
        // layout-count test relies on.
        return heights.at(static_cast<std::size_t>(indexPath.row));
    }

private:
    // Each layout made adds one to the counter and gives a 60-point height, which rectForRow
    // confirms at the end.
    RowLayouts<double> heights{[this](const Value&) {
        ++layoutsMade;
        return 60.0;
    }};
};

// Rows titled 标题first..标题(first+count-1), the cursor the last of them.
Value page(int first, int count, bool more) {
    // page(3, 2, true) gives rows 标题3 and 标题4 with last_id 4. page(1, 0, false) gives no rows,
    // with last_id 0.
    Value rows = Value::array();
    for (int id = first; id < first + count; ++id)
        rows.append(Value::dictionary({{"id", id}, {"title", "标题" + std::to_string(id)}}));
    return Value::dictionary({{"notes", rows}, {"last_id", first + count - 1}, {"next", more}});
}

using Titles = std::vector<std::string>;

class PagedTableTest : public CoreScreenTest {
protected:
    void SetUp() override {
        CoreScreenTest::SetUp();
        showInTabBar();
        screen = std::make_shared<ListScreen>();
        push(screen);
    }
    // The first page, answered and settled.
    void refreshTo(const Value& firstPage) {
        // The reply is queued before the request starts so the request finds it. settle() lets it
        // land.
        service.enqueue(kFunction, FixtureReply::ok(firstPage));
        screen->paged->startRefreshing();
        settle();
    }
    void loadMore(const Value& nextPage) {
        service.enqueue(kFunction, FixtureReply::ok(nextPage));
        // A load-more starts the way a user starts it: by tapping the footer's idle text.
        ASSERT_TRUE(driver.tap(LoadMoreFooter::kIdleText));
        settle();
    }
    std::vector<std::string> sentCursors() const {
        std::vector<std::string> sent;
        for (const auto& request : service.requests(kFunction))
            sent.push_back(request.field("last_id").value_or("none"));
        return sent;
    }
    const std::shared_ptr<LoadMoreFooter>& footer() const { return screen->paged->loadMoreFooter(); }

    std::shared_ptr<ListScreen> screen;
};

TEST_F(PagedTableTest, AFirstPageSendsNoCursorANextPageTheLastOne) {
    refreshTo(page(1, 2, true));
    loadMore(page(3, 1, true));
    refreshTo(page(1, 2, true));
    // A next page sends the last_id of the rows before it (2 after page(1, 2)), and each refresh
    // sends none.
    EXPECT_EQ(sentCursors(), (std::vector<std::string>{"none", "2", "none"}));
}

TEST_F(PagedTableTest, ALoadMoreDuringARefreshSendsNothingAndTheListStaysInOrder) {
    refreshTo(page(1, 1, true));
    loadMore(page(2, 1, true));
    loadMore(page(3, 1, true));
    ASSERT_EQ(screen->titles(), (Titles{"标题1", "标题2", "标题3"}));

    // A slow refresh, and "点击加载更多" tapped meanwhile.
    service.enqueue(kFunction, FixtureReply::ok(page(1, 1, true)).heldUntilReleased());
    screen->paged->startRefreshing();
    ASSERT_TRUE(service.waitForRequests(4));
    EXPECT_TRUE(screen->paged->isRefreshing());
    ASSERT_TRUE(driver.tap(LoadMoreFooter::kIdleText));
    // The tap during the refresh sends nothing, and the footer is left Idle instead of waiting for
    // a page that was never asked for.
    EXPECT_EQ(footer()->state(), RefreshState::Idle) << "the footer is free again";
    service.releaseHeld();
    ASSERT_TRUE(runUntil([&] { return !screen->paged->isRefreshing(); }));
    settle();
    EXPECT_EQ(sentCursors(), (std::vector<std::string>{"none", "1", "2", "none"})) << "no load-more was sent";
    EXPECT_EQ(screen->titles(), (Titles{"标题1"}));

    // After the refresh a load-more follows the refreshed page.
    loadMore(page(2, 1, false));
    EXPECT_EQ(screen->titles(), (Titles{"标题1", "标题2"}));
    // The cursor now comes from the refreshed page, so it is 1 again.
    EXPECT_EQ(sentCursors().back(), "1");
}

TEST_F(PagedTableTest, ALoadMoreAnsweredAfterALaterRefreshIsDropped) {
    refreshTo(page(1, 2, true));
    service.enqueue(kFunction, FixtureReply::ok(page(3, 2, true)).heldUntilReleased());
    ASSERT_TRUE(driver.tap(LoadMoreFooter::kIdleText));
    ASSERT_TRUE(service.waitForRequests(2));
    // The load-more is on the wire but held, so the footer is still refreshing.
    EXPECT_TRUE(footer()->isRefreshing());

    service.enqueue(kFunction, FixtureReply::ok(page(11, 1, true)));
    screen->paged->startRefreshing();
    // Starting a refresh frees the footer at once, before either reply arrives.
    EXPECT_EQ(footer()->state(), RefreshState::Idle) << "its page will land in no list";
    ASSERT_TRUE(runUntil([&] { return screen->titles() == Titles{"标题11"}; }));
    service.releaseHeld();
    settle();
    // Advancing time gives any late work from the released page a chance to run. The list still
    // holds only the refreshed row and its cursor 11.
    driver.advance(1);
    EXPECT_EQ(screen->titles(), (Titles{"标题11"}));
    EXPECT_EQ(screen->paged->list().cursor(), "11");
}

TEST_F(PagedTableTest, TheFooterGoesWithTheLastRowAndComesBackWithAFirstPageInTheScreensFont) {
    refreshTo(page(1, 2, false));
    ASSERT_TRUE(footer());
    EXPECT_TRUE(driver.shows(LoadMoreFooter::kNoMoreDataText));
    // The font comes from setFooterFont in viewDidLoad.
    EXPECT_EQ(footer()->stateLabel()->font(), Font::system(15));
    EXPECT_TRUE(screen->paged->emptyView()->isHidden());

    // The last row is gone: the empty view says so, and nothing says that all is loaded above it.
    refreshTo(page(1, 0, false));
    EXPECT_TRUE(driver.shows("暂无记录"));
    EXPECT_FALSE(driver.shows(LoadMoreFooter::kNoMoreDataText));
    EXPECT_TRUE(footer()->isHidden());

    // A refused refresh keeps what showed.
    service.enqueue(kFunction, FixtureReply::refusal("服务繁忙"));
    screen->paged->startRefreshing();
    settle();
    EXPECT_TRUE(driver.shows("暂无记录"));

    // A first page with rows and more data to come hides the empty view and brings the footer back
    // in its idle state.
    refreshTo(page(5, 1, true));
    EXPECT_FALSE(driver.shows("暂无记录"));
    EXPECT_TRUE(driver.shows(LoadMoreFooter::kIdleText));
    EXPECT_FALSE(footer()->isHidden());
}

TEST_F(PagedTableTest, AFooterThatWaitsForRowsIsBuiltWithTheFirstRows) {
    // While the footer waits for rows, an empty first page builds none. The first rows build it,
    // already in NoMoreData because next is false.
    screen->paged->setFooterWaitsForRows(true);
    refreshTo(page(1, 0, false));
    EXPECT_FALSE(footer());
    refreshTo(page(1, 1, false));
    ASSERT_TRUE(footer());
    EXPECT_EQ(footer()->state(), RefreshState::NoMoreData);
}

TEST_F(PagedTableTest, EachRowIsLaidOutOnceWhenItArrives) {
    refreshTo(page(1, 3, true));
    EXPECT_EQ(screen->layoutsMade, 3);
    loadMore(page(4, 2, true));
    EXPECT_EQ(screen->layoutsMade, 5) << "only the new page";
    screen->paged->tableView()->reloadData();
    screen->paged->tableView()->setContentOffset({0, 100});
    EXPECT_EQ(screen->layoutsMade, 5) << "reloads and scrolling read the kept layouts";
    refreshTo(page(1, 2, true));
    EXPECT_EQ(screen->layoutsMade, 7);
    // Layouts run 3, then 3 + 2 = 5, then 5 + 2 = 7 after the refresh. The arrival indices are 0,
    // 3 (the old count) and 0.
    EXPECT_EQ(screen->arrivals, (std::vector<std::size_t>{0, 3, 0}));
    EXPECT_EQ(screen->paged->tableView()->rectForRow(IndexPath{0, 1}).height(), 60);
}

}  // namespace
