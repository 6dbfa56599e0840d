#include "platform/services/CrashReporter.h"

CrashReporter& CrashReporter::shared() {
    static CrashReporter reporter;
    return reporter;
}

void CrashReporter::start(std::string appId, std::string versionLabel) {
    appId_ = std::move(appId);
    versionLabel_ = std::move(versionLabel);
}
