#include <gtest/gtest.h>

#include <memory>

#include "platform/ui/DatePicker.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/SegmentedControl.h"
#include "tests/support/ui/DatePickerTestApi.h"
#include "tests/ui/ViewTestFixture.h"
#include "platform/UsingPlatform.h"

namespace {

class ChoiceControlsTest : public TouchTestFixture {};

TEST_F(ChoiceControlsTest, SegmentTapsPickThePartUnderTheFingerAndReportOnlyAChange) {
    auto control = std::make_shared<SegmentedControl>(std::vector<std::string>{"全部", "错题", "收藏"});
    control->setFrame(Rect(10, 100, 300, 30));
    window->addSubview(control);
    int reports = 0;
    control->addTarget(ControlEvent::ValueChanged, [&](const std::shared_ptr<Control>&) { ++reports; });

    control->setSelectedSegmentIndex(0);  // code reports nothing
    EXPECT_EQ(reports, 0);

    struct Case {
        double downX;
        double upX;  // where the finger lifts, on the same row
        int selected;
        int reports;
    };
    const Case cases[] = {
        {160, 160, 1, 1},       {170, 165, 1, 1},  // the same segment again: no report
        {305, 313, 2, 2},                          // lifted just right of the control: the last segment
        {15, 7, 0, 3},                             // just left of it: the first
        {160, 160 + 300, 0, 3},                    // lifted far away: a drag, no tap
        {160, 175, 0, 3},                          // lifted beyond a tap's slop, even on the control
    };
    for (const auto& c : cases) {
        send(TouchPhase::Began, Point{c.downX, 115});
        send(TouchPhase::Ended, Point{c.upX, 115});
        EXPECT_EQ(control->selectedSegmentIndex(), c.selected) << c.downX << " to " << c.upX;
        EXPECT_EQ(reports, c.reports) << c.downX << " to " << c.upX;
    }
    EXPECT_EQ(control->displayText(), "全部");
    // The driver taps any segment by its title.
    ASSERT_TRUE(driver.tap("收藏"));
    EXPECT_EQ(control->selectedSegmentIndex(), 2);

    control->setSelectedSegmentIndex(7);
    EXPECT_EQ(control->selectedSegmentIndex(), SegmentedControl::noSegment);
}

TEST_F(ChoiceControlsTest, PageDotsAndDateWheelsStayWithinTheirLimits) {
    auto dots = std::make_shared<PageControl>(Rect(110, 200, 100, 20));
    window->addSubview(dots);
    dots->setNumberOfPages(3);
    dots->setCurrentPage(5);
    EXPECT_EQ(dots->currentPage(), 2);
    int turns = 0;
    dots->addTarget(ControlEvent::ValueChanged, [&](const std::shared_ptr<Control>&) { ++turns; });
    ASSERT_TRUE(driver.tapAt(Point{120, 210}));  // left of the centre: back a page
    ASSERT_TRUE(driver.tapAt(Point{200, 210}));  // right of it: on again
    ASSERT_TRUE(driver.tapAt(Point{200, 210}));  // already the last: nothing to report
    EXPECT_EQ(dots->currentPage(), 2);
    EXPECT_EQ(turns, 2);
    dots->setNumberOfPages(-1);
    EXPECT_EQ(dots->numberOfPages(), 0);
    EXPECT_EQ(dots->currentPage(), 0);

    auto picker = std::make_shared<DatePicker>();
    int reports = 0;
    picker->addTarget(ControlEvent::ValueChanged, [&](const std::shared_ptr<Control>&) { ++reports; });
    picker->setMinimumDate(1000);
    picker->setMaximumDate(2000);
    picker->setDate(50);
    EXPECT_EQ(picker->date(), 1000);
    EXPECT_EQ(reports, 0);
    DatePickerTestApi::pick(*picker, 5000);
    EXPECT_EQ(picker->date(), 2000);
    EXPECT_EQ(reports, 1);
    DatePickerTestApi::pick(*picker, 9000);  // still the maximum: no change to report
    EXPECT_EQ(reports, 1);
}

}  // namespace
