#pragma once
// The scripted mode: reads driver commands line by line and runs them through the screen driver.
// `dump` prints the screen to the output; every other command prints nothing when it works. The first
// line that is no command, or a command that fails (nothing shows the text, no alert, still busy after
// a wait), prints "error: line N: ..." to the error stream and ends the run with status 1. `quit` or the
// end of the input ends it with status 0.

#include <iosfwd>

#include "app/ScriptCommand.h"
#include "platform/automation/DriverResult.h"
#include "platform/UsingPlatform.h"

namespace platform {
class ScreenDriver;
}

class ScriptRunner {
public:
    ScriptRunner(ScreenDriver& driver, std::ostream& output, std::ostream& errors)
        : driver_(driver), output_(output), errors_(errors) {}

    // Runs until quit, the end of the input or the first error; the exit status.
    int run(std::istream& input);
    // One command; sets quitRequested() for quit.
    DriverResult execute(const ScriptCommand& command);
    bool quitRequested() const { return quit_; }

private:
    ScreenDriver& driver_;
    std::ostream& output_;
    std::ostream& errors_;
    bool quit_ = false;
};
