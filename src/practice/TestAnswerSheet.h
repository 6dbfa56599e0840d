#pragma once
// The answer sheet of a timed test, as the end page and the pause screen lay it out: per group its title,
// then its question numbers five to a row, each a 30 x 30 button tagged with its `no` that leads to
// the question. Answered questions show white on "dp_r", the others their plain colour on "dp_k".
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "practice/TestSession.h"
#include "platform/UsingPlatform.h"

namespace platform {
class Button;
class View;
}  // namespace platform

class TestAnswerSheet {
public:
    static constexpr double kFirstTitleY = 94;

    // Lays the sheet out on `into` (`width` wide); `onTap` gets the `no` of a tapped button. Returns the
    // y of the last button row (the first title's when there are no groups) and the buttons by `no`.
    static double layout(View& into, const std::vector<TestSession::SheetGroup>& groups, double width,
                         const std::function<void(const std::string& no)>& onTap,
                         std::map<std::string, std::shared_ptr<Button>>& buttons);
    static void paint(Button& button, bool answered);
};
