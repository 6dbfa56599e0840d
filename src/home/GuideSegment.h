#pragma once
// The segmented control the guide screens put in their navigation bar: white tint and border, corner
// radius 5, the chosen segment white with its title in bgcolor_1 (system font 13), the others on
// bgcolor_1, a pressed one on bgcolor_7; the first segment chosen.

#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/Geometry.h"
#include "platform/UsingPlatform.h"

namespace platform {
class SegmentedControl;
}

namespace GuideSegment {
std::shared_ptr<SegmentedControl> make(const std::vector<std::string>& items, Size size);
}
