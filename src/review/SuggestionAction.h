#pragma once
// Following a report's suggestion, the one action both reports share: a "new" suggestion starts a suite
// through the practice starter, any other resumes the suite it names (get_exercise_suit, then the
// starter's resume). The indicator shows over the report's navigation controller; the practice screen is
// pushed on it and leaving it goes back to the root. A suggestion that cannot be followed, or an index
// outside the list, shows "暂无数据" and sends nothing.
#include <cstddef>
#include <memory>

#include "platform/UsingPlatform.h"

class ConclusionModel;
namespace platform {
class ViewController;
}

class SuggestionAction {
public:
    static constexpr const char* kCannotFollow = "暂无数据";

    // `afterTestReport`: the test report's resume also hides the navigation bar and darkens the status bar.
    static void chooseItemAction(const ConclusionModel& conclusion, std::size_t index,
                                 const std::shared_ptr<ViewController>& report, bool afterTestReport);
};
