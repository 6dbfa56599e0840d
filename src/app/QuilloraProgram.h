#pragma once
// What the executable does with its command line: the usage, the scripted mode (launch, then the
// driver commands of the script), or, without a script, the app in its window.

#include <iosfwd>
#include <string>
#include <vector>

class QuilloraProgram {
public:
    // The exit status: 0 when all went well, 1 when a script command failed, 2 for a bad command line,
    // a script that cannot be read, an app home that cannot be written in, no API host or a window that
    // cannot be opened. `input` is the standard input of "--script -".
    static int run(const std::vector<std::string>& arguments, std::istream& input, std::ostream& output,
                   std::ostream& errors);
};
