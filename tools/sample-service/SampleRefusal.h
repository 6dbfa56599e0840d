#pragma once
// A request the sample service refuses: its message becomes the reply's `error_msg`.
#include <stdexcept>
#include <string>

class SampleRefusal : public std::runtime_error {
public:
    explicit SampleRefusal(const std::string& message) : std::runtime_error(message) {}
};
