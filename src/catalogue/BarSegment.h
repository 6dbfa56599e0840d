#pragma once
// The segmented control a screen puts in its navigation bar to page between its lists (the tests tab,
// the guides tab, the news pager, the question-suite project's two tabs): white tint and border, corner
// radius 5, the chosen segment white with its title in bgcolor_1 (system font 13), the others on
// bgcolor_1, a pressed one on bgcolor_7; the first segment chosen. The screen adds its own target.

#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/Geometry.h"
#include "platform/UsingPlatform.h"

namespace platform {
class SegmentedControl;
}

namespace BarSegment {
std::shared_ptr<SegmentedControl> make(const std::vector<std::string>& items, Size size);
}
