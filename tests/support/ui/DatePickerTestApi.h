#pragma once
// Turning a date picker's wheels, for tests: the stand-in draws one band of text, not wheels a finger can
// turn, so a test lands the wheels on a date (kept within the limits) and the picker reports the change
// as a person's turn would.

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
