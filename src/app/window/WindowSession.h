#pragma once
// The app in a desktop window: launched on the real clock, shown until the window is closed or
// destroyed. It opens at --scale, lowered to fit the display (said on standard error), or without it at
// the largest scale that fits. Mouse and keyboard drive the view tree as touches and keys; --log-input
// also writes each event out.

#include <iosfwd>

#include "app/CommandLineSettings.h"

class WindowSession {
public:
    // The exit status: 0 after the window was closed, 2 when no window can be opened.
    static int run(const CommandLineSettings& settings, std::ostream& errors);
};
