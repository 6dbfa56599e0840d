#pragma once
// The app in a desktop window: launched on the real clock, shown until the window is closed. Mouse and
// keyboard drive the view tree as touches and keys; --log-input also writes each event out.

#include <iosfwd>

#include "app/CommandLineSettings.h"

class WindowSession {
public:
    // The exit status: 0 after the window was closed, 2 when no window can be opened.
    static int run(const CommandLineSettings& settings, std::ostream& errors);
};
