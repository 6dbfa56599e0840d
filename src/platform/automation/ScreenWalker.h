#pragma once
// Works out what the screen shows: walks a window's tree in paint order and gives every view with its
// window frame, the part left after clipping (ancestors that clip, and the screen's bounds) and what
// hides it. A view is hidden when it or an ancestor is hidden or has alpha below 0.01. A view is covered
// when a view painted after it fills (with the painter's colours, at an effective opacity of at least
// kCoveringOpacity) a rectangle holding all of its visible part: an opaque screen or bar on top, or the
// dimmed backdrop of an alert, action sheet or popup.

#include <memory>
#include <string>
#include <vector>

#include "platform/automation/ViewOnScreen.h"

namespace platform {

class View;

class ScreenWalker {
public:
    static constexpr double kCoveringOpacity = 0.3;
    // A web view narrower or lower than this (a hidden 1×1 page, say) shows no page text.
    static constexpr double kSmallestTextSide = 8;

    // Every view under `root` (included), back to front.
    static std::vector<ViewOnScreen> walk(const std::shared_ptr<View>& root);
    // The text a view shows itself: its displayText(), or a web view's page text when it is big enough.
    static std::string textOf(const View& view);
};

}  // namespace platform
