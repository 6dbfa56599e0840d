#pragma once
// The window runs in an executable of its own, `quillora-window`, installed beside `quillora`: only it
// links the desktop toolkit and the web engine, so `--help`, the scripted mode and the tests start
// without loading them. Handing over replaces this process with that one (same arguments, same
// process id, same standard streams), once the one check that needs neither has passed: a display.

#include <iosfwd>
#include <string>
#include <vector>

class WindowHandover {
public:
    static constexpr const char* kExecutableName = "quillora-window";

    // Returns only when the window cannot be started, with exit status 2 after saying why on `errors`.
    // `arguments` are the command line's, after the program name.
    static int run(const std::vector<std::string>& arguments, std::ostream& errors);

    // Why no window can open ("" when a display is named in DISPLAY or WAYLAND_DISPLAY).
    static std::string missingDisplay();
    // The window's executable: beside the running one.
    static std::string executable();
    // The line that says the window cannot open, and how to run without it.
    static std::string cannotOpen(const std::string& reason);
};
