#pragma once
// Sorts what the screen shows the way a reader takes it in: rows from top to bottom, each row left to
// right. Views whose vertical centres lie within kRowTolerance points of a row's first view share it,
// so a back button and a centred title on one bar read as one row.

#include <vector>

#include "platform/automation/ViewOnScreen.h"

namespace platform {

class ReadingOrder {
public:
    static constexpr double kRowTolerance = 4;
    static std::vector<const ViewOnScreen*> sorted(std::vector<const ViewOnScreen*> views);
};

}  // namespace platform
