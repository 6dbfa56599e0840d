#pragma once
// The crash-report service's client: a stand-in that records how the app started it. Without an app id
// (a setting) it does not run.

#include <string>

namespace platform {

class CrashReporter {
public:
    static CrashReporter& shared();

    void start(std::string appId, std::string versionLabel);
    bool isRunning() const { return !appId_.empty(); }
    const std::string& appId() const { return appId_; }
    const std::string& versionLabel() const { return versionLabel_; }

private:
    friend class ProcessObjects;
    CrashReporter() = default;

    std::string appId_;
    std::string versionLabel_;
};

}  // namespace platform
