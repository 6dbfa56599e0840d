#pragma once
// The scripted mode's `open`: a screen the screen registry makes under its class name, with its inputs,
// pushed without animation on the navigation stack of the screen in front of the key window. It reaches
// the screens that no other screen opens (the news pager and its pages, the practice catalogue, the point
// statistics).

#include <string>

#include "platform/automation/DriverResult.h"
#include "platform/foundation/Value.h"
#include "platform/UsingPlatform.h"

class ScreenOpener {
public:
    static DriverResult open(const std::string& name, const Value& inputs);
};
