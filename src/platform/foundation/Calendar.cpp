/*
 * Gives month lengths from a fixed table plus the Gregorian leap-year rule: February 1900 has 28
 * days, February 2000 has 29.
 */
#include "platform/foundation/Calendar.h"

#include <array>
#include <cstddef>

namespace platform {

namespace Calendar {

int daysInMonth(long long year, int month) {
    static constexpr std::array<int, 12> kDays{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    // The month indexes the table directly, so it must be 1-12.
    return month == 2 && leap ? 29 : kDays[static_cast<std::size_t>(month - 1)];
}

}  // namespace Calendar

}  // namespace platform
