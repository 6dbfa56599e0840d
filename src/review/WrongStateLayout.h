#pragma once
// The header of the wrong-question book: three state buttons side by side ("待消灭", "将消灭",
// "已消灭"), 80 points high at y 20 from x 15, 2 points apart. Each is 60 points wide plus its share
// (clamped to 0…100) of what the width leaves after the margins, the fixed parts and the gaps
// (W − 214, computed in single precision), so shares that add up to 100 fill the width to W − 15.

#include <array>

#include "platform/foundation/Geometry.h"
#include "platform/foundation/Value.h"
#include "platform/UsingPlatform.h"

namespace WrongStateLayout {
constexpr double kHeaderHeight = 120;

// The frames of the buttons of states "2", "1" and "0", in that order.
std::array<Rect, 3> buttonFrames(double width, const Value& waiting, const Value& going, const Value& gone);
// The count and caption labels inside a button of that width.
Rect countFrame(double buttonWidth);
Rect captionFrame(double buttonWidth);
}  // namespace WrongStateLayout
