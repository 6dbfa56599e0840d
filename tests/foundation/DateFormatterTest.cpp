/*
 * Tests DateFormatter in a fixed time zone. format turns seconds since the epoch into local text
 * using a pattern of y, M, d, H, m and s fields with quoted literals. parse reads text back into
 * seconds, or gives nothing when the text does not match the pattern or names an impossible date
 * or time. The fixture pins TZ so results do not depend on the machine's zone.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

#include "platform/foundation/DateFormatter.h"
#include "platform/UsingPlatform.h"

namespace {

// Local time is China Standard Time (UTC+8, no daylight saving) for these tests.
class DateFormatterTest : public testing::Test {
protected:
    // tzset makes the C library reread TZ; without it, local-time conversions could keep the
    // previous zone.
    void SetUp() override {
        const char* saved = std::getenv("TZ");
        // Tracked apart from savedZone_ so that an unset TZ is unset again afterwards instead of
        // being set to empty text.
        hadZone_ = saved != nullptr;
        if (saved) savedZone_ = saved;
        setenv("TZ", "Asia/Shanghai", 1);
        tzset();
    }
    void TearDown() override {
        if (hadZone_) {
            setenv("TZ", savedZone_.c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
    }

private:
    bool hadZone_ = false;
    std::string savedZone_;
};

struct FormatCase {
    double time;
    const char* pattern;
    const char* text;
};

TEST_F(DateFormatterTest, FormatsEveryPatternInLocalTime) {
    // Single letters print without padding ("y/M/d H:m:s" gives 2021/1/3 8:5:9), text in quotes is
    // literal, and '' is one apostrophe. The .999 case shows seconds are truncated, not rounded up
    // to 10.
    const FormatCase cases[] = {
        {1609632309, "yyyy/MM/dd", "2021/01/03"},
        {1609632309, "yyyy/MM/dd HH:mm:ss", "2021/01/03 08:05:09"},
        {1609632309, "yyyy-MM-dd HH:mm:ss", "2021-01-03 08:05:09"},
        {1609632309, "yyyyMMddHHmmss", "20210103080509"},
        {1609632309, "yyyy年MM月dd日", "2021年01月03日"},
        {1609632309, "MM-dd", "01-03"},
        {1609632309, "HH:mm", "08:05"},
        {1609632309, "y/M/d H:m:s", "2021/1/3 8:5:9"},
        {1609632309, "yy 'at' HH''mm", "21 at 08'05"},
        {1609632309.999, "ss", "09"},
        // The calendar year, never the week-based year, around the turn of the year.
        {1735488000, "yyyy-MM-dd", "2024-12-30"},  // a Monday in week 1 of 2025
        {1798732799, "yyyy-MM-dd HH:mm:ss", "2026-12-31 23:59:59"},
        {1798732800, "yyyy-MM-dd HH:mm:ss", "2027-01-01 00:00:00"},
        {1609632309, "yyyy", "2021"},  // a Sunday in week 53 of 2020
    };
    for (const FormatCase& c : cases) {
        EXPECT_EQ(DateFormatter::format(c.pattern, c.time), c.text) << c.pattern << " " << c.time;
    }
}

struct ParseCase {
    const char* pattern;
    const char* text;
    std::optional<double> time;
};

TEST_F(DateFormatterTest, ParsesBackOrGivesNothing) {
    // Worked example: 1609603200 is local midnight of 2021/01/03, and 08:05:09 adds 8*3600+5*60+9
    // = 29109 seconds, giving 1609632309. Parsing accepts unpadded fields but refuses trailing
    // text, day 0, out-of-range months, hours and minutes, and 29 February in a non-leap year.
    const ParseCase cases[] = {
        {"yyyy/MM/dd", "2021/01/03", 1609603200},
        {"yyyy/MM/dd", "2021/1/3", 1609603200},
        {"yyyy-MM-dd HH:mm:ss", "2021-01-03 08:05:09", 1609632309},
        {"yyyy-MM-dd HH:mm:ss", "2024-02-29 12:00:00", 1709179200},
        {"yyyyMMddHHmmss", "20210103080509", 1609632309},
        {"yyyy/MM/dd", "", std::nullopt},
        {"yyyy/MM/dd", "2021-01-03", std::nullopt},
        {"yyyy/MM/dd", "2021/13/01", std::nullopt},
        {"yyyy/MM/dd", "2023/02/29", std::nullopt},
        {"yyyy/MM/dd", "2021/01/00", std::nullopt},
        {"yyyy/MM/dd", "2021/01/03 ", std::nullopt},
        {"yyyy/MM/dd", "2021/01/", std::nullopt},
        {"yyyy/MM/dd", "abcd/01/03", std::nullopt},
        {"yyyy-MM-dd HH:mm:ss", "2021-01-03 24:00:00", std::nullopt},
        {"yyyy-MM-dd HH:mm:ss", "2021-01-03 08:60:00", std::nullopt},
        {"yyyy-MM-dd HH:mm:ss", "2021-01-03", std::nullopt},
        {"yyyyMMddHHmmss", "2021010308050", std::nullopt},
    };
    for (const ParseCase& c : cases) {
        EXPECT_EQ(DateFormatter(c.pattern).parse(c.text), c.time) << c.pattern << " '" << c.text << "'";
    }
}

}  // namespace
