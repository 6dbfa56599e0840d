#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/LoadMoreFooter.h"
#include "platform/ui/RefreshHeader.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "tests/ui/ViewTestFixture.h"
#include "platform/UsingPlatform.h"

namespace {

// A list of `rows` plain rows; as scroll delegate it notes what the pull-down strip shows during a drag.
class NumberedRows : public TableViewDataSource, public TableViewDelegate {
public:
    int rows = 0;
    std::shared_ptr<RefreshHeader> header;
    std::vector<std::string> shownWhileDragging;
    std::vector<std::string> callbacks;

    int numberOfRows(TableView&, int) override { return rows; }
    std::shared_ptr<TableViewCell> cellForRow(TableView& table, const IndexPath&) override {
        auto cell = table.dequeueReusableCell("n");
        return cell ? cell : std::make_shared<TableViewCell>(TableViewCellStyle::Default, "n");
    }
    void scrollViewDidScroll(ScrollView& s) override {
        callbacks.push_back(s.isDragging()       ? "scroll by drag"
                            : s.isDecelerating() ? "scroll settling"
                                                 : "scroll by code");
        if (header && s.isDragging())
            shownWhileDragging.push_back(header->stateLabel()->text() + " " + std::to_string(header->alpha()));
    }
    void scrollViewWillBeginDragging(ScrollView&) override { callbacks.push_back("willBeginDragging"); }
};

class RefreshTest : public TouchTestFixture {
protected:
    std::shared_ptr<TableView> makeTable(int rows) {
        source->rows = rows;
        auto table = std::make_shared<TableView>(Rect(0, 0, 320, 300));
        table->setDataSource(source);
        table->setDelegate(source);
        window->addSubview(table);
        table->reloadData();
        return table;
    }
    // A finger pulling the list by `by` in one move, from its middle.
    void pull(double by) { drag(Point{160, 150}, {Point{0, by}}); }
    std::shared_ptr<NumberedRows> source = std::make_shared<NumberedRows>();
    int runs = 0;
};

TEST_F(RefreshTest, PullingPastTheStripAndLettingGoRefreshesOnceUntilEnded) {
    auto table = makeTable(3);
    auto header = RefreshHeader::create([this] { ++runs; });
    header->attachTo(table);
    source->header = header;
    EXPECT_EQ(header->frame(), Rect(0, -54, 320, 54));
    EXPECT_EQ(header->superview(), table);
    EXPECT_EQ(header->alpha(), 0);  // hidden until pulled
    EXPECT_EQ(header->stateLabel()->text(), "下拉可以刷新");

    // Short of the strip's height: it fades in partly and the list springs back without refreshing.
    pull(27);
    EXPECT_EQ(source->shownWhileDragging, (std::vector<std::string>{"下拉可以刷新 0.500000"}));
    EXPECT_EQ(runs, 0);
    EXPECT_EQ(table->contentOffset().y, 0);
    EXPECT_EQ(header->alpha(), 0);

    source->shownWhileDragging.clear();
    pull(80);
    EXPECT_EQ(source->shownWhileDragging, (std::vector<std::string>{"松开立即刷新 1.000000"}));
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(header->state(), RefreshState::Refreshing);
    EXPECT_EQ(header->stateLabel()->text(), "正在刷新数据中...");
    EXPECT_TRUE(header->activityIndicator()->isAnimating());
    EXPECT_TRUE(header->arrowView()->isHidden());
    EXPECT_EQ(table->contentInset().top, 54);
    EXPECT_EQ(table->contentOffset().y, -54);  // the strip stays in view

    pull(80);  // pulling again while refreshing runs nothing more
    EXPECT_EQ(runs, 1);

    header->endRefreshing();
    EXPECT_EQ(header->state(), RefreshState::Idle);
    EXPECT_EQ(header->stateLabel()->text(), "下拉可以刷新");
    EXPECT_EQ(table->contentInset().top, 0);
    EXPECT_EQ(table->contentOffset().y, 0);
    EXPECT_EQ(header->alpha(), 0);
    EXPECT_FALSE(header->activityIndicator()->isAnimating());
}

TEST_F(RefreshTest, ARefreshStartedByCodeShowsTheStripWithoutDragCallbacks) {
    auto table = makeTable(30);
    table->setContentOffset(Point{0, 200});
    auto header = RefreshHeader::create([this] { ++runs; });
    header->attachTo(table);
    source->callbacks.clear();

    header->beginRefreshing();
    header->beginRefreshing();
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(table->contentOffset().y, -54);
    EXPECT_EQ(header->alpha(), 1);
    EXPECT_EQ(source->callbacks, (std::vector<std::string>{"scroll by code"}));
}

TEST_F(RefreshTest, ARefreshEndedInsideItsOwnActionLeavesTheListAtRest) {
    auto table = makeTable(3);
    std::weak_ptr<RefreshHeader> weak;
    auto header = RefreshHeader::create([&] {
        ++runs;
        if (auto h = weak.lock()) h->endRefreshing();
    });
    weak = header;
    header->attachTo(table);

    header->beginRefreshing();
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(header->state(), RefreshState::Idle);
    EXPECT_EQ(table->contentInset().top, 0);
    EXPECT_EQ(table->contentOffset().y, 0);

    pull(80);
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(table->contentOffset().y, 0);
}

TEST_F(RefreshTest, LoadMoreStartsOnceItsStripIsFullyScrolledIntoView) {
    auto table = makeTable(20);  // 880 points of rows in a 300-point table
    auto footer = LoadMoreFooter::create([this] { ++runs; });
    footer->attachTo(table);
    EXPECT_EQ(footer->frame(), Rect(0, 880, 320, 44));
    EXPECT_EQ(table->contentInset().bottom, 44);
    EXPECT_EQ(footer->stateLabel()->text(), "点击加载更多");
    EXPECT_EQ(footer->stateLabel()->font(), Font::system(14));

    pull(-623);  // one point short of the whole strip
    EXPECT_EQ(runs, 0);
    drag(Point{160, 150}, {Point{0, 10}, Point{0, -1}});  // down a little, then up the last point
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(footer->stateLabel()->text(), "正在加载...");
    EXPECT_TRUE(footer->activityIndicator()->isAnimating());

    // While loading, more scrolling and taps start nothing.
    pull(100);
    pull(-100);
    driver.tapView(footer->stateLabel());
    EXPECT_EQ(runs, 1);

    // The next page arrives: the strip moves under the new rows and waits for the next scroll.
    footer->endRefreshing();
    source->rows = 30;
    table->reloadData();
    EXPECT_EQ(footer->frame().y(), 1320);
    EXPECT_EQ(runs, 1);

    footer->endRefreshingWithNoMoreData();
    EXPECT_EQ(footer->stateLabel()->text(), "已全部加载完");
    pull(-2000);
    driver.tapView(footer->stateLabel());
    EXPECT_EQ(runs, 1);

    footer->resetNoMoreData();
    EXPECT_EQ(footer->stateLabel()->text(), "点击加载更多");
    pull(50);
    pull(-50);
    EXPECT_EQ(runs, 2);
}

TEST_F(RefreshTest, AShortListLoadsMoreOnlyWhenItsTextIsTapped) {
    auto table = makeTable(3);                        // 132 points of rows in a 300-point table
    RefreshHeader::create(nullptr)->attachTo(table);  // lets the short list be dragged
    auto footer = LoadMoreFooter::create([this] { ++runs; });
    footer->attachTo(table);

    pull(-200);
    EXPECT_EQ(runs, 0);

    // A finger on the strip lands on its text, which takes the tap.
    EXPECT_EQ(window->hitTest(Point{160, 150}), footer->stateLabel());
    EXPECT_TRUE(driver.tap("点击加载更多"));
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(footer->isRefreshing());
}

}  // namespace
