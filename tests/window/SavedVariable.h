#pragma once
// Puts an environment variable back as it was when the guard goes.

#include <cstdlib>
#include <optional>
#include <string>

class SavedVariable {
public:
    explicit SavedVariable(const char* name) : name_(name) {
        if (const char* value = std::getenv(name)) value_ = value;  // NOLINT(concurrency-mt-unsafe)
    }
    ~SavedVariable() {
        // The test's other threads never read the environment.
        if (value_) ::setenv(name_, value_->c_str(), 1);  // NOLINT(concurrency-mt-unsafe)
        else ::unsetenv(name_);                           // NOLINT(concurrency-mt-unsafe)
    }
    SavedVariable(const SavedVariable&) = delete;
    SavedVariable& operator=(const SavedVariable&) = delete;

private:
    const char* name_;
    std::optional<std::string> value_;
};
