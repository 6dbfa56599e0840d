#pragma once
// A wheel for picking a date (or time). Dates are seconds since the Unix epoch, as the run loop's clock
// gives them; the chosen date always lies within the minimum and maximum when those are set.
// In date mode it shows three wheels (year, month, day, in local time) that a finger drags and the mouse
// wheel turns; each settles on a row, and the date they show, kept within the limits (the wheels turn
// back to it when they went past one), is the picker's date, reported as ValueChanged when it changed.
// Months and days outside the limits are greyed, as on the phone. The other modes show the date as one
// line.

#include <array>
#include <memory>
#include <optional>

#include "platform/ui/Control.h"

namespace platform {

class DatePickerWheel;

enum class DatePickerMode { Time, Date, DateAndTime, CountDownTimer };

class DatePicker : public Control {
public:
    // Years the wheel offers when no limit says otherwise.
    static constexpr int kFirstYear = 1970;
    static constexpr int kLastYear = 2099;

    DatePicker();
    explicit DatePicker(Rect frame);

    DatePickerMode mode() const { return mode_; }
    void setMode(DatePickerMode mode);
    double date() const { return date_; }
    // Setting in code reports nothing; the date is kept within the limits.
    void setDate(double date, bool animated = false);
    std::optional<double> minimumDate() const { return minimum_; }
    void setMinimumDate(std::optional<double> date);
    std::optional<double> maximumDate() const { return maximum_; }
    void setMaximumDate(std::optional<double> date);

    // The year, month and day wheels in date mode, else null.
    std::shared_ptr<DatePickerWheel> yearWheel() const { return wheels_[0]; }
    std::shared_ptr<DatePickerWheel> monthWheel() const { return wheels_[1]; }
    std::shared_ptr<DatePickerWheel> dayWheel() const { return wheels_[2]; }

    void layoutSubviews() override;
    std::string typeName() const override { return "DatePicker"; }
    // The date as the wheels show it, "yyyy/MM/dd" in date mode (local time).
    std::string displayText() const override;

private:
    double clamped(double date) const;
    int firstYear() const;
    int lastYear() const;
    // Shows date_ on the wheels (the days of its month on the day wheel).
    void showDate();
    // Greys the months and days outside the limits, for `year` and `month` (0-11) shown.
    void greyOutsideLimits(int year, int month);
    // A wheel came to rest: the date the wheels show now.
    void wheelTurned();

    DatePickerMode mode_ = DatePickerMode::DateAndTime;
    double date_;
    std::optional<double> minimum_;
    std::optional<double> maximum_;
    std::array<std::shared_ptr<DatePickerWheel>, 3> wheels_;
};

}  // namespace platform
