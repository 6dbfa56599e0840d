#pragma once
// The outcome of a screen-driver step: success, or a failure with a message that says what was not
// found or not possible. Steps never throw or crash on a screen that is not as expected, so a test can
// report the message and the scripted mode can print it and stop.

#include <ostream>
#include <string>

namespace platform {

class DriverResult {
public:
    static DriverResult success() { return DriverResult(true, ""); }
    static DriverResult failure(std::string message) { return DriverResult(false, std::move(message)); }

    bool ok() const { return ok_; }
    explicit operator bool() const { return ok_; }
    const std::string& message() const { return message_; }

    // GoogleTest prints results with this.
    friend void PrintTo(const DriverResult& r, std::ostream* os) { *os << (r.ok_ ? "ok" : "failure: " + r.message_); }

private:
    DriverResult(bool ok, std::string message) : ok_(ok), message_(std::move(message)) {}
    bool ok_;
    std::string message_;
};

}  // namespace platform
