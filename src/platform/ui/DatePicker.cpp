/*
 * Keeps a date in seconds within optional limits and, in date mode, mirrors it on three wheels.
 * showDate fills the year, month and day wheels from date_ in local time and greys what the limits
 * rule out. wheelTurned reads the wheels back into a date when one comes to rest. Every setter
 * clamps date_ and calls showDate, reporting nothing; only wheelTurned sends ValueChanged, and
 * only when the date changed.
 */
#include "platform/ui/DatePicker.h"

#include <cmath>
#include <limits>
#include <ctime>
#include <string>
#include <vector>

#include "platform/foundation/Calendar.h"
#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/DatePickerWheel.h"

namespace platform {

namespace {

std::tm localDay(double date) {
    std::tm day{};
    // Flooring drops the fraction of a second before the conversion to local calendar fields.
    const auto seconds = static_cast<std::time_t>(std::floor(date));
    localtime_r(&seconds, &day);
    return day;
}

std::vector<std::string> numbered(int from, int to, const char* unit) {
    std::vector<std::string> rows;
    for (int n = from; n <= to; ++n) rows.push_back(std::to_string(n) + unit);
    return rows;
}

}  // namespace

DatePicker::DatePicker() : DatePicker(Rect(0, 0, 320, 216)) {}

DatePicker::DatePicker(Rect frame) : Control(frame), date_(RunLoop::main().now()) {}

double DatePicker::clamped(double date) const {
    if (minimum_ && date < *minimum_) date = *minimum_;
    if (maximum_ && date > *maximum_) date = *maximum_;
    return date;
}

void DatePicker::setMode(DatePickerMode mode) {
    mode_ = mode;
    const bool wheels = mode == DatePickerMode::Date;
    // Nothing is built or torn down when the wheels already match the mode, for example when Date
    // is set twice.
    if (wheels == (wheels_[0] != nullptr)) return;
    for (auto& wheel : wheels_) {
        if (wheel) wheel->removeFromSuperview();
        wheel.reset();
    }
    if (!wheels) return;
    for (auto& wheel : wheels_) {
        wheel = std::make_shared<DatePickerWheel>(Rect());
        // The wheel holds the picker weakly, so subviews the picker owns do not keep it alive.
        wheel->on_select = [weak = weak_from_this()](DatePickerWheel&) {
            if (auto self = std::static_pointer_cast<DatePicker>(weak.lock())) self->wheelTurned();
        };
        addSubview(wheel);
    }
    layoutSubviews();
    showDate();
}

void DatePicker::setDate(double date, bool) {
    date_ = clamped(date);
    showDate();
}

void DatePicker::setMinimumDate(std::optional<double> date) {
    minimum_ = date;
    date_ = clamped(date_);
    showDate();
}

void DatePicker::setMaximumDate(std::optional<double> date) {
    maximum_ = date;
    date_ = clamped(date_);
    showDate();
}

int DatePicker::firstYear() const { return minimum_ ? localDay(*minimum_).tm_year + 1900 : kFirstYear; }

int DatePicker::lastYear() const { return maximum_ ? localDay(*maximum_).tm_year + 1900 : kLastYear; }

void DatePicker::layoutSubviews() {
    if (!wheels_[0]) return;
    // The year takes the widest column, as its four digits need.
    const double width = bounds().width();
    // For a width of 320 the columns are 128, 96 and 96; for 321 the day column takes the spare
    // point: 128, 96 and 97.
    const double year = std::floor(width * 0.4);
    const double other = std::floor((width - year) / 2);
    wheels_[0]->setFrame(Rect(0, 0, year, bounds().height()));
    wheels_[1]->setFrame(Rect(year, 0, other, bounds().height()));
    wheels_[2]->setFrame(Rect(year + other, 0, width - year - other, bounds().height()));
}

void DatePicker::showDate() {
    if (!wheels_[0]) return;
    const std::tm day = localDay(date_);
    const int year = day.tm_year + 1900;
    wheels_[0]->setRows(numbered(firstYear(), std::max(firstYear(), lastYear()), "年"));
    wheels_[0]->selectRow(year - firstYear());
    wheels_[1]->setRows(numbered(1, 12, "月"));
    wheels_[1]->selectRow(day.tm_mon);
    // The day wheel gets as many rows as the shown month has, for example 29 for February 2024.
    wheels_[2]->setRows(numbered(1, Calendar::daysInMonth(year, day.tm_mon + 1), "日"));
    wheels_[2]->selectRow(day.tm_mday - 1);
    greyOutsideLimits(year, day.tm_mon);
}

// As the phone's picker does, months and days the limits rule out are greyed in the year and month
// shown (choosing one turns the wheels back to the limit).
void DatePicker::greyOutsideLimits(int year, int month) {
    constexpr int kAll = std::numeric_limits<int>::max();
    // The defaults 0 and kAll leave every row selectable; a first of kAll or a last of -1 greys
    // every row.
    int firstMonth = 0, lastMonth = kAll, firstDay = 0, lastDay = kAll;
    if (minimum_) {
        const std::tm low = localDay(*minimum_);
        if (low.tm_year + 1900 == year) {
            firstMonth = low.tm_mon;
            // With a minimum of 15 March 2020 and 2020 shown, firstMonth is 2; with March shown,
            // firstDay is 14, greying days 1 to 14.
            if (low.tm_mon == month) firstDay = low.tm_mday - 1;
        } else if (low.tm_year + 1900 > year) {
            firstMonth = firstDay = kAll;
        }
    }
    if (maximum_) {
        const std::tm high = localDay(*maximum_);
        if (high.tm_year + 1900 == year) {
            lastMonth = high.tm_mon;
            if (high.tm_mon == month) lastDay = high.tm_mday - 1;
        } else if (high.tm_year + 1900 < year) {
            lastMonth = lastDay = -1;
        }
    }
    // A month before the first allowed one has no allowed day: with that minimum and January 2020
    // shown, every day is greyed.
    if (month < firstMonth) firstDay = kAll;
    if (month > lastMonth) lastDay = -1;
    wheels_[1]->setSelectableRows(firstMonth, lastMonth);
    wheels_[2]->setSelectableRows(firstDay, lastDay);
}

void DatePicker::wheelTurned() {
    // Keeps the picker alive through ValueChanged actions, which may drop its last owner.
    auto keepAlive = shared_from_this();
    std::tm day = localDay(date_);
    const int year = firstYear() + wheels_[0]->selectedRow();
    const int month = wheels_[1]->selectedRow() + 1;
    // A day the new month does not have becomes its last.
    day.tm_year = year - 1900;
    day.tm_mon = month - 1;
    // With the day wheel on 31 and the month turned to February 2023, the day becomes the 28th.
    day.tm_mday = std::min(wheels_[2]->selectedRow() + 1, Calendar::daysInMonth(year, month));
    // -1 lets mktime work out daylight saving for the new day; hour, minute and second still come
    // from the old date_.
    day.tm_isdst = -1;
    const std::time_t chosen = std::mktime(&day);
    const double before = date_;
    // The old date's fraction of a second is added back; when mktime fails, the date stays as it
    // was.
    if (chosen != -1) date_ = clamped(static_cast<double>(chosen) + (before - std::floor(before)));
    // Runs even without a change, turning the wheels back onto the clamped date.
    showDate();
    if (date_ != before) sendActions(ControlEvent::ValueChanged);
}

std::string DatePicker::displayText() const {
    switch (mode_) {
    case DatePickerMode::Date: return DateFormatter::format("yyyy/MM/dd", date_);
    case DatePickerMode::Time: return DateFormatter::format("HH:mm", date_);
    case DatePickerMode::DateAndTime: return DateFormatter::format("yyyy/MM/dd HH:mm", date_);
    case DatePickerMode::CountDownTimer: return "";
    }
    return "";
}

}  // namespace platform
