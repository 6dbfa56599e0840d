// A touch taps only while it stays near where it went down; further, it is a drag, which only views that
// take drags get: a button or a table row under a drag never acts, and a short table still takes a
// vertical drag and bounces back.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/RunLoop.h"
#include "platform/ui/Button.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "tests/ui/ViewTestFixture.h"
#include "platform/UsingPlatform.h"

namespace {

// Supplies count rows in each section and records every selected row index in selected.
class Rows : public TableViewDataSource, public TableViewDelegate {
public:
    explicit Rows(int count) : count_(count) {}
    int numberOfRows(TableView&, int) override { return count_; }
    std::shared_ptr<TableViewCell> cellForRow(TableView&, const IndexPath& path) override {
        auto cell = std::make_shared<TableViewCell>("row");
        // Labels are numbered from 1 while path.row starts at 0.
        cell->textLabel()->setText("第" + std::to_string(path.row + 1) + "章");
        return cell;
    }
    void didSelectRow(TableView&, const IndexPath& path) override { selected.push_back(path.row); }
    std::vector<int> selected;

private:
    int count_;
};

class TouchSlopTest : public TouchTestFixture {
protected:
    std::shared_ptr<TableView> table(int rows) {
        rows_ = std::make_shared<Rows>(rows);
        // The table fills the 320 by 568 window.
        auto view = std::make_shared<TableView>(Rect(0, 0, 320, 568));
        view->setDataSource(rows_);
        view->setDelegate(rows_);
        window->addSubview(view);
        view->reloadData();
        // Loading and laying out first makes the rows exist before any touch.
        window->layoutIfNeeded();
        return view;
    }
    // Kept so tests can read which rows were selected.
    std::shared_ptr<Rows> rows_;
};

TEST_F(TouchSlopTest, AButtonTapsOnlyWhenTheFingerLiftsWithinTheSlop) {
    struct Case {
        const char* name;
        std::vector<Point> moves;
        bool taps;
    };
    const Case cases[] = {
        {"no move", {}, true},
        {"a tremble", {{4, 3}, {6, -2}}, true},
        {"out and back: it was a drag", {{30, 0}, {0, 0}}, false},
        {"sideways", {{5, 0}, {15, 0}, {25, 0}}, false},
        {"down", {{0, 12}}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Centred on (160, 240), where every drag starts.
        auto button = std::make_shared<Button>(Rect(60, 200, 200, 80));
        std::vector<std::string> events;
        button->addTarget(ControlEvent::TouchUpInside, [&](const auto&) { events.push_back("up inside"); });
        button->addTarget(ControlEvent::TouchCancel, [&](const auto&) { events.push_back("cancel"); });
        window->addSubview(button);
        drag(Point{160, 240}, c.moves);
        // Exactly one event: up inside for a tap, or cancel once the touch becomes a drag.
        EXPECT_EQ(events, c.taps ? std::vector<std::string>{"up inside"} : std::vector<std::string>{"cancel"});
        EXPECT_FALSE(button->isHighlighted());
        // Removed so the next case starts with a fresh button.
        button->removeFromSuperview();
    }
}

TEST_F(TouchSlopTest, ASidewaysDragOverARowOfAListSelectsNothingAndNothingTakesIt) {
    auto list = table(20);
    // The drag starts in the first row and moves sideways by 200.
    const auto result = driver.dragFrom(Point{60, 22}, Point{200, 0});
    // The list scrolls only vertically, so no view takes the drag and the driver reports failure.
    EXPECT_FALSE(result.ok()) << "a list that scrolls only vertically leaves a sideways drag to nobody";
    EXPECT_TRUE(rows_->selected.empty());
    EXPECT_EQ(list->contentOffset(), (Point{0, 0}));
    // The same spot still selects row 0 on a plain tap.
    ASSERT_TRUE(driver.tapAt(Point{60, 22}));
    EXPECT_EQ(rows_->selected, std::vector<int>{0}) << "a tap there still selects the row";
}

TEST_F(TouchSlopTest, AListShorterThanItsFrameTakesAVerticalDragAndBouncesBack) {
    // Two rows fill far less than the 568-high frame.
    auto list = table(2);
    ASSERT_TRUE(driver.dragFrom(Point{160, 30}, Point{0, 120}));
    EXPECT_TRUE(rows_->selected.empty());
    // A drag down past the top leaves the list decelerating back to offset 0, and the row under
    // the finger is not selected.
    EXPECT_TRUE(list->isDecelerating()) << "pulled down past its top, it settles back";
    EXPECT_EQ(list->contentOffset(), (Point{0, 0}));
    RunLoop::main().advance(1);
    // A second is long enough for the bounce to finish.
    EXPECT_FALSE(list->isDecelerating());
    // A drag up, past the short content's end, also returns to offset 0.
    ASSERT_TRUE(driver.dragFrom(Point{160, 60}, Point{0, -150})) << "pushed up too";
    EXPECT_EQ(list->contentOffset(), (Point{0, 0}));
}

}  // namespace
