#pragma once
// Landing a date picker on a date in one step, for tests that are about the date and not the wheels (kept
// within the limits); the picker reports the change as a person's turn of its wheels would.

#include "platform/ui/DatePicker.h"
#include "platform/UsingPlatform.h"

class DatePickerTestApi {
public:
    static void pick(DatePicker& picker, double date) {
        const double before = picker.date();
        picker.setDate(date);
        if (picker.date() != before) picker.sendActions(ControlEvent::ValueChanged);
    }
};
