#pragma once
// The scripted mode's `open`: a screen the screen registry makes under its class name, with text inputs,
// pushed without animation on the navigation stack of the screen in front of the key window. It reaches
// the screens that no other screen opens (the news pager and its pages).

#include <string>
#include <utility>
#include <vector>

#include "platform/automation/DriverResult.h"
#include "platform/UsingPlatform.h"

class ScreenOpener {
public:
    static DriverResult open(const std::string& name, const std::vector<std::pair<std::string, std::string>>& inputs);
};
