// The date picker's wheels: a finger drags a wheel and it settles on a row, the mouse wheel turns it a
// row a notch, and the picker's date follows them within its limits, reported once per change.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/DatePickerWheel.h"
#include "platform/ui/Label.h"
#include "tests/ui/ViewTestFixture.h"
#include "platform/UsingPlatform.h"

namespace {

class DatePickerTest : public TouchTestFixture {
protected:
    static double day(const std::string& text) { return *DateFormatter("yyyy/MM/dd").parse(text); }
    static std::string text(double date) { return DateFormatter::format("yyyy/MM/dd", date); }

    void SetUp() override {
        picker = std::make_shared<DatePicker>(Rect(0, 100, 280, 200));
        picker->setMode(DatePickerMode::Date);
        picker->setMinimumDate(day("2026/12/10"));
        picker->setMaximumDate(day("2050/12/31"));
        picker->setDate(day("2027/05/15"));
        picker->addTarget(ControlEvent::ValueChanged, [this](const auto&) { ++reports; });
        window->addSubview(picker);
        window->layoutIfNeeded();
    }
    // Drags a wheel from the middle of its band by `dy` and lets the settling end.
    void dragWheel(const std::shared_ptr<DatePickerWheel>& wheel, double dy) {
        const Rect frame = wheel->convertRectTo(wheel->bounds(), nullptr);  // what shows of it
        ASSERT_TRUE(driver.dragFrom(Point{frame.midX(), frame.midY()}, Point{0, dy}));
        RunLoop::main().advance(1);
    }

    std::shared_ptr<DatePicker> picker;
    int reports = 0;
};

TEST_F(DatePickerTest, DraggedWheelsSettleOnARowAndTheDateFollowsThem) {
    ASSERT_EQ(picker->dayWheel()->numberOfRows(), 31);
    EXPECT_EQ(picker->dayWheel()->selectedRow(), 14);

    dragWheel(picker->dayWheel(), -50);  // up by a row and a bit: the next day
    EXPECT_EQ(text(picker->date()), "2027/05/16");
    EXPECT_EQ(reports, 1);
    EXPECT_EQ(picker->dayWheel()->contentOffset().y,
              15 * DatePickerWheel::kRowHeight - picker->dayWheel()->contentInset().top)
        << "resting on the row, not where the finger let go";

    dragWheel(picker->monthWheel(), 2 * DatePickerWheel::kRowHeight);  // down two rows: March
    EXPECT_EQ(text(picker->date()), "2027/03/16");
    dragWheel(picker->dayWheel(), -20 * DatePickerWheel::kRowHeight);  // on to the 31st
    EXPECT_EQ(text(picker->date()), "2027/03/31");
    dragWheel(picker->monthWheel(), -DatePickerWheel::kRowHeight);  // April has 30 days
    EXPECT_EQ(text(picker->date()), "2027/04/30");
    EXPECT_EQ(picker->dayWheel()->numberOfRows(), 30);
    EXPECT_EQ(reports, 4);

    dragWheel(picker->dayWheel(), 4);  // within a row of where it was: no change, no report
    EXPECT_EQ(reports, 4);
}

TEST_F(DatePickerTest, TheMouseWheelTurnsAWheelARowANotchAndTheLimitsHold) {
    EXPECT_TRUE(picker->monthWheel()->scrollByWheel(Point{0, 40}));
    EXPECT_EQ(text(picker->date()), "2027/06/15");
    EXPECT_TRUE(picker->monthWheel()->scrollByWheel(Point{0, 6}));  // a touchpad's small turns add up
    EXPECT_EQ(text(picker->date()), "2027/06/15");
    EXPECT_TRUE(picker->monthWheel()->scrollByWheel(Point{0, 14}));
    EXPECT_EQ(text(picker->date()), "2027/07/15");
    EXPECT_EQ(reports, 2);

    // Back past the first day offered: the wheels turn back to it.
    EXPECT_TRUE(picker->yearWheel()->scrollByWheel(Point{0, -40}));
    EXPECT_EQ(text(picker->date()), "2026/12/10");
    EXPECT_EQ(picker->monthWheel()->selectedRow(), 11);
    EXPECT_EQ(picker->dayWheel()->selectedRow(), 9);
    EXPECT_FALSE(picker->yearWheel()->scrollByWheel(Point{0, -40})) << "no earlier year to turn to";

    // A leap day turned to a year without one ends on the month's last day.
    picker->setDate(day("2028/02/29"));
    EXPECT_TRUE(picker->yearWheel()->scrollByWheel(Point{0, 40}));
    EXPECT_EQ(text(picker->date()), "2029/02/28");
}

}  // namespace

namespace {

// Rows a wheel greys, as a list of row numbers' ranges flattened: the first and last greyed row and how many.
struct Greyed {
    int first = -1, last = -1, count = 0;
    bool operator==(const Greyed&) const = default;
};
Greyed greyed(const DatePickerWheel& wheel) {
    Greyed g;
    for (int row = 0; row < wheel.numberOfRows(); ++row) {
        if (wheel.isRowSelectable(row)) continue;
        if (g.first < 0) g.first = row;
        g.last = row;
        ++g.count;
    }
    return g;
}

TEST_F(DatePickerTest, MonthsAndDaysOutsideTheLimitsAreGreyedWhereTheLimitsFall) {
    struct Case {
        const char* shown;
        Greyed months, days;
    };
    const Case cases[] = {
        {"2026/12/20", {0, 10, 11}, {0, 8, 9}},  // the minimum's month: the days before the 10th
        {"2027/05/15", {}, {}},                  // nothing ruled out
        {"2050/12/05", {}, {5, 30, 26}},         // the maximum's day is the 5th here
    };
    picker->setMaximumDate(day("2050/12/05"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        picker->setDate(day(c.shown));
        EXPECT_EQ(greyed(*picker->monthWheel()), c.months);
        EXPECT_EQ(greyed(*picker->dayWheel()), c.days);
    }
    // The wheels turn past a greyed day back to the limit, and the greying follows the shown month.
    picker->setDate(day("2027/01/15"));
    dragWheel(picker->yearWheel(), DatePickerWheel::kRowHeight);  // back to 2026: January is before the minimum
    EXPECT_EQ(text(picker->date()), "2026/12/10");
    EXPECT_EQ(greyed(*picker->dayWheel()), (Greyed{0, 8, 9}));
    const auto row = std::dynamic_pointer_cast<Label>(picker->dayWheel()->subviews().front());
    ASSERT_TRUE(row);
    EXPECT_EQ(row->textColor(), DatePickerWheel::unselectableRowColor()) << "the 1st is drawn greyed";
}

}  // namespace
