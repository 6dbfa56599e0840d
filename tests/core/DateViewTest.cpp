// The exam-date panel in the shared popup: where its picker starts, the limits it keeps, and what
// "确定" and "取消" hand back. Days are read in local time, as the panel formats them.

#include "core/DateView.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "core/ColorConfig.h"
#include "platform/foundation/DateFormatter.h"
#include "platform/ui/Button.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/Popup.h"
#include "tests/core/CoreScreenTest.h"
#include "tests/support/ui/DatePickerTestApi.h"
#include "platform/UsingPlatform.h"

namespace {

class DateViewTest : public CoreScreenTest {
protected:
    void SetUp() override {
        CoreScreenTest::SetUp();
        // Today is formatted from the run loop's clock in the same yyyy/MM/dd form the picker
        // displays, so expectations compare as text.
        today = DateFormatter::format("yyyy/MM/dd", RunLoop::main().now());
        showInNavigation();
    }

    // Opens the panel on `stored` in the popup; chosen days land in `chosen`.
    std::shared_ptr<DateView> open(const Value& stored) {
        auto panel = std::make_shared<DateView>();
        panel->setCurrenDate(stored);
        panel->setDateBlock([this](const std::string& day) { chosen.push_back(day); });
        Popup::shared()->show(panel);
        return panel;
    }
    std::shared_ptr<DatePicker> picker(const std::shared_ptr<DateView>& panel) {
        // Finds the picker by its tag; the cast yields null when that tag holds some other view,
        // which the first test asserts against.
        return std::dynamic_pointer_cast<DatePicker>(panel->viewWithTag(DateView::kPickerTag));
    }
    // Dereferences the parse result unchecked, so it is only given well-formed days that exist.
    static double day(const std::string& text) { return *DateFormatter("yyyy/MM/dd").parse(text); }

    std::string today;  // on the manual clock
    std::vector<std::string> chosen;
};

TEST_F(DateViewTest, StartsOnTheStoredDayOrTodayAndStaysWithinTodayAnd2050) {
    struct Case {
        const char* what;
        Value stored;
        std::string shown;
    };
    // Anything that is not a real day from today on starts the picker at today; "2030/02/30" is
    // rejected rather than rolled over, and a day after 2050/12/31 is pulled back to it.
    const Case cases[] = {
        {"a later day", "2030/06/15", "2030/06/15"},
        {"missing", Value(), today},
        {"blank", "  ", today},
        {"unreadable", "下个月", today},
        {"no such day", "2030/02/30", today},
        {"a past day", "2001/09/01", today},
        {"beyond the last day", "2060/01/01", "2050/12/31"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto panel = open(c.stored);
        EXPECT_EQ(panel->frame().size, (Size{280, 240}));
        EXPECT_TRUE(panel->clipsToBounds());
        ASSERT_TRUE(picker(panel));
        EXPECT_EQ(picker(panel)->mode(), DatePickerMode::Date);
        EXPECT_EQ(picker(panel)->displayText(), c.shown);
    }

    auto panel = open("2030/06/15");
    // Picking past either limit snaps the picker back to that limit instead of keeping the
    // out-of-range day.
    DatePickerTestApi::pick(*picker(panel), day("2051/03/01"));
    EXPECT_EQ(picker(panel)->displayText(), "2050/12/31");
    DatePickerTestApi::pick(*picker(panel), day("2001/03/01"));
    EXPECT_EQ(picker(panel)->displayText(), today);
}

TEST_F(DateViewTest, DoneHandsBackTheDayInItsCalendarYearAndCancelOnlyCloses) {
    // Two of the days sit at a year's edge, where a week-numbering year can differ from the
    // calendar year, and one has a single-digit month and day, so the returned text checks both
    // the year and the zero padding.
    for (const char* picked : {"2030/12/30", "2027/01/01", "2031/06/09"}) {
        SCOPED_TRACE(picked);
        chosen.clear();
        // An empty stored value starts on today, and the pick then replaces it.
        auto panel = open("");
        DatePickerTestApi::pick(*picker(panel), day(picked));
        ASSERT_TRUE(driver.tap("确定"));
        // Exactly one callback per tap on 确定, carrying the picked day.
        EXPECT_EQ(chosen, std::vector<std::string>{picked});
        EXPECT_FALSE(Popup::shared()->isShowing());
    }

    chosen.clear();
    auto panel = open("2030/06/15");
    ASSERT_TRUE(driver.tap("取消"));
    // 取消 closes the popup without calling the date block.
    EXPECT_TRUE(chosen.empty());
    EXPECT_FALSE(Popup::shared()->isShowing());
}

// The panel as it shows in the sample service's theme, on a stored day; QUILLORA_SNAPSHOT_DIR puts the
// picture there (docs/date-view-popup.png).
TEST_F(DateViewTest, ThePanelShowsTheStoredDayOverItsThemedButtons) {
    // Theme colours are set before the panel opens, and both buttons are expected to show the font
    // colour.
    ColorConfig::shared().setBgcolor_2(Color::fromHex(0x0b4a40));
    ColorConfig::shared().setFontcolor_1(Color::white());
    navigation->topViewController()->view()->setBackgroundColor(Color::white());  // a screen under the popup
    auto panel = open("2030/06/15");
    driver.advance(1);
    EXPECT_EQ(picker(panel)->displayText(), "2030/06/15");
    for (const char* title : {"取消", "确定"}) {
        auto button = std::dynamic_pointer_cast<Button>(driver.find(title));
        ASSERT_TRUE(button) << title;
        EXPECT_EQ(button->currentTitleColor(), Color::white()) << title;
    }
    const char* wanted = std::getenv("QUILLORA_SNAPSHOT_DIR");
    ASSERT_TRUE(driver.snapshot((wanted ? std::string(wanted) : home.path()) + "/date-view-popup.png").ok());
}

}  // namespace
