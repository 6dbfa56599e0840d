#pragma once

// One run of the executable's scripted mode in this process, with the script on standard input, as a
// scripted-mode test makes it: the screen dumps it printed, one text each. The run ends as a process
// exit does, leaving only the app home's files for the next one.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/QuilloraProgram.h"
#include "tests/support/TestDeadline.h"
#include "tests/support/TestEnvironment.h"

inline std::vector<std::string> dumpsIn(const std::string& printed) {
    std::vector<std::string> parts;
    for (std::size_t at = printed.find("screen "); at != std::string::npos;) {
        const std::size_t next = printed.find("\nscreen ", at);
        parts.push_back(printed.substr(at, next == std::string::npos ? std::string::npos : next + 1 - at));
        at = next == std::string::npos ? next : next + 1;
    }
    return parts;
}

// The script with each bare `wait` waiting as long as any wait of a test does: the replies come from
// the sample service's threads, slow beside other builds.
inline std::string withTestDeadline(const std::string& script) {
    std::istringstream lines(script);
    std::string result;
    for (std::string line; std::getline(lines, line);)
        result += (line == "wait" ? "wait " + std::to_string(static_cast<int>(TestDeadline::kSeconds)) : line) + "\n";
    return result;
}

inline std::vector<std::string> runScripted(TestEnvironment& environment, const std::string& root,
                                            const std::string& home, const std::string& script) {
    std::istringstream input(withTestDeadline(script));
    std::ostringstream output;
    std::ostringstream errors;
    const int status = QuilloraProgram::run({"--api", root, "--home", home, "--script", "-"}, input, output, errors);
    EXPECT_EQ(status, 0) << errors.str();
    environment.restartProcess();
    return dumpsIn(output.str());
}
