#pragma once
// The Gregorian calendar's rules the date formatter and the date picker share.

namespace platform {

namespace Calendar {

// Days in `month` (1-12) of `year`: February has 29 in a year divisible by 4, except in a century not
// divisible by 400.
int daysInMonth(long long year, int month);

}  // namespace Calendar

}  // namespace platform
