#pragma once
// A private X server for window tests: Xvfb on a display number it picks itself (-displayfd), so tests
// never meet another X server; DISPLAY points at it while it runs. Stopped when destroyed, and never
// outlives the thread that started it: a test program that aborts or is killed takes its Xvfb with it
// (start it from the main thread). Xvfb's output stays off the test's standard output and error, so a
// dead test program closes ctest's pipe at once; what it said is shown only when it does not start.

#include <string>
#include <sys/types.h>

class XvfbServer {
public:
    // Whether Xvfb is installed (scripts/setup.sh installs it).
    static bool available();

    // Starts Xvfb with one screen of the given size; running() tells whether it came up.
    XvfbServer(int width = 1600, int height = 1400);
    ~XvfbServer();
    XvfbServer(const XvfbServer&) = delete;
    XvfbServer& operator=(const XvfbServer&) = delete;

    bool running() const { return !display_.empty(); }
    // ":N"
    const std::string& display() const { return display_; }

private:
    void stop();

    pid_t pid_ = -1;
    std::string display_;
};
