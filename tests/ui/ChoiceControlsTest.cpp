#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

#include "platform/ui/DatePicker.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/SegmentedControl.h"
#include "tests/ui/ViewTestFixture.h"

namespace {

class ChoiceControlsTest : public ViewTestFixture {};

TEST_F(ChoiceControlsTest, SegmentTapsPickThePartUnderTheFingerAndReportOnlyAChange) {
    auto control = std::make_shared<SegmentedControl>(std::vector<std::string>{"全部", "错题", "收藏"});
    control->setFrame(Rect(0, 0, 300, 30));
    int reports = 0;
    control->addTarget(ControlEvent::ValueChanged, [&](const std::shared_ptr<Control>&) { ++reports; });

    control->setSelectedSegmentIndex(0);  // code reports nothing
    EXPECT_EQ(reports, 0);

    struct Case {
        double x;
        bool taken;
        int selected;
        int reports;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const Case cases[] = {
        {150, true, 1, 1},
        {160, true, 1, 1},      // the same segment again: no report
        {1e300, true, 2, 2},    // far right: the last segment
        {-1e300, true, 0, 3},   // far left: the first
        {nan, false, 0, 3},     // nowhere
    };
    for (const auto& c : cases) {
        EXPECT_EQ(control->simulateTapAt(Point{c.x, 15}), c.taken) << c.x;
        EXPECT_EQ(control->selectedSegmentIndex(), c.selected) << c.x;
        EXPECT_EQ(reports, c.reports) << c.x;
    }
    EXPECT_EQ(control->displayText(), "全部");

    control->setSelectedSegmentIndex(7);
    EXPECT_EQ(control->selectedSegmentIndex(), SegmentedControl::noSegment);
}

TEST_F(ChoiceControlsTest, PageDotsAndDateWheelsStayWithinTheirLimits) {
    PageControl dots(Rect(0, 0, 100, 20));
    dots.setNumberOfPages(3);
    dots.setCurrentPage(5);
    EXPECT_EQ(dots.currentPage(), 2);
    dots.setNumberOfPages(-1);
    EXPECT_EQ(dots.numberOfPages(), 0);
    EXPECT_EQ(dots.currentPage(), 0);

    auto picker = std::make_shared<DatePicker>();
    int reports = 0;
    picker->addTarget(ControlEvent::ValueChanged, [&](const std::shared_ptr<Control>&) { ++reports; });
    picker->setMinimumDate(1000);
    picker->setMaximumDate(2000);
    picker->setDate(50);
    EXPECT_EQ(picker->date(), 1000);
    EXPECT_EQ(reports, 0);
    EXPECT_TRUE(picker->simulatePick(5000));
    EXPECT_EQ(picker->date(), 2000);
    EXPECT_EQ(reports, 1);
    EXPECT_TRUE(picker->simulatePick(9000));  // still the maximum: no change to report
    EXPECT_EQ(reports, 1);
}

}  // namespace
