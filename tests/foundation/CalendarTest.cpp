/*
 * Checks Calendar::daysInMonth against fixed month lengths and the Gregorian leap rule: every
 * fourth year is a leap year except centuries not divisible by 400. So February has 29 days in
 * 2000 but 28 in 1900 and 2100.
 */
#include "platform/foundation/Calendar.h"

#include <gtest/gtest.h>

#include "platform/UsingPlatform.h"

TEST(CalendarTest, CountsTheDaysOfEachMonthWithTheGregorianLeapYears) {
    struct Case {
        long long year;
        int month;
        int days;
    };
    const Case cases[] = {
        {2023, 1, 31}, {2023, 2, 28}, {2023, 4, 30}, {2023, 12, 31}, {2024, 2, 29},  // divisible by 4
        {1900, 2, 28},                                                               // a century not divisible by 400
        {2000, 2, 29},                                                               // a century divisible by 400
        {2100, 2, 28}, {2024, 3, 31},
    };
    for (const Case& c : cases) EXPECT_EQ(Calendar::daysInMonth(c.year, c.month), c.days) << c.year << "-" << c.month;
}
