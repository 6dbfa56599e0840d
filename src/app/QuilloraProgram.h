#pragma once
// What the executable does with its command line: the usage, the scripted mode (launch, then the
// driver commands of the script), or, without a script, the app in its window.

#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

struct CommandLineSettings;

class QuilloraProgram {
public:
    // Opens the window for the parsed settings (`arguments` as given) and runs it until it closes: the
    // exit status. `quillora` hands over to the window's own executable; that one runs the window itself.
    using WindowOpener = std::function<int(const CommandLineSettings& settings,
                                           const std::vector<std::string>& arguments, std::ostream& errors)>;

    // The exit status: 0 when all went well, 1 when a script command failed, 2 for a bad command line,
    // a script that cannot be read, an app home that cannot be written in, no API host or a window that
    // cannot be opened. `input` is the standard input of "--script -". Without `openWindow`, the window
    // is handed over to its own executable.
    static int run(const std::vector<std::string>& arguments, std::istream& input, std::ostream& output,
                   std::ostream& errors, const WindowOpener& openWindow = {});
};
