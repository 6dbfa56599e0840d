#pragma once
// The app's log: one line a message, on standard error unless a sink is set. Messages name what failed
// (a record's name, a path), never what it held: nothing secret is logged. Thread-safe.

#include <functional>
#include <string>
#include <string_view>

namespace platform {

class Log {
public:
    using Sink = std::function<void(const std::string& line)>;

    static void error(std::string_view message);
    // Lines go to `sink` instead of standard error; null puts standard error back.
    static void setSink(Sink sink);
    // Standard error again (tests, between cases).
    static void reset() { setSink(nullptr); }
};

}  // namespace platform
