#pragma once
// A wheel for picking a date (or time). Dates are seconds since the Unix epoch, as the run loop's clock
// gives them; the chosen date always lies within the minimum and maximum when those are set.

#include <optional>

#include "platform/ui/Control.h"

namespace platform {

enum class DatePickerMode { Time, Date, DateAndTime, CountDownTimer };

class DatePicker : public Control {
public:
    DatePicker();
    explicit DatePicker(Rect frame);

    DatePickerMode mode() const { return mode_; }
    void setMode(DatePickerMode mode) { mode_ = mode; }
    double date() const { return date_; }
    // Setting in code reports nothing; the date is kept within the limits.
    void setDate(double date, bool animated = false);
    std::optional<double> minimumDate() const { return minimum_; }
    void setMinimumDate(std::optional<double> date);
    std::optional<double> maximumDate() const { return maximum_; }
    void setMaximumDate(std::optional<double> date);

    std::string typeName() const override { return "DatePicker"; }
    // The date as the wheels show it, "yyyy/MM/dd" in date mode (local time).
    std::string displayText() const override;

private:
    double clamped(double date) const;

    DatePickerMode mode_ = DatePickerMode::DateAndTime;
    double date_;
    std::optional<double> minimum_;
    std::optional<double> maximum_;
};

}  // namespace platform
