#pragma once
// What the API client shows over a view while a request is under way, so that the network client draws
// nothing itself: the UI gives the indicator (the progress HUD, HudIndicator). The client counts its
// requests per view and asks for one show before the first and one hide after the last.

#include <memory>

#include "platform/UsingPlatform.h"

namespace platform {
class View;
}

class ProgressIndicator {
public:
    virtual ~ProgressIndicator() = default;

    // Null hosts never reach these.
    virtual void show(const std::shared_ptr<View>& host) = 0;
    virtual void hide(const std::shared_ptr<View>& host) = 0;
};
