/*
 * Keeps the app id and version label given to start; a non-empty app id counts as running.
 */
#include "platform/services/CrashReporter.h"

#include "platform/foundation/ProcessObjects.h"

namespace platform {

CrashReporter& CrashReporter::shared() { return ProcessObjects::get<CrashReporter>(); }

void CrashReporter::start(std::string appId, std::string versionLabel) {
    appId_ = std::move(appId);
    versionLabel_ = std::move(versionLabel);
}

}  // namespace platform
