#include "platform/ui/DatePicker.h"

#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/RunLoop.h"

namespace platform {

DatePicker::DatePicker() : DatePicker(Rect(0, 0, 320, 216)) {}

DatePicker::DatePicker(Rect frame) : Control(frame), date_(RunLoop::main().now()) {}

double DatePicker::clamped(double date) const {
    if (minimum_ && date < *minimum_) date = *minimum_;
    if (maximum_ && date > *maximum_) date = *maximum_;
    return date;
}

void DatePicker::setDate(double date, bool) { date_ = clamped(date); }

void DatePicker::setMinimumDate(std::optional<double> date) {
    minimum_ = date;
    date_ = clamped(date_);
}

void DatePicker::setMaximumDate(std::optional<double> date) {
    maximum_ = date;
    date_ = clamped(date_);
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
