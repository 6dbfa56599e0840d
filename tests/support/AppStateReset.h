#pragma once
// Puts every process-wide object back as a new process has it, so that test cases do not leak into
// each other; only the files of the app home remain. Pending tasks go first, then the windows and their
// screens, then the shared objects those screens used.

#include "core/AppUtils.h"
#include "core/ColorConfig.h"
#include "core/ReplyDecoder.h"
#include "core/ScreenRegistry.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/services/AppStore.h"
#include "platform/services/CrashReporter.h"
#include "platform/services/LocationService.h"
#include "platform/services/PushClient.h"
#include "platform/services/ShareKit.h"
#include "platform/text/TextMeasurer.h"
#include "platform/ui/Application.h"
#include "platform/ui/Localization.h"
#include "platform/ui/Screen.h"
#include "platform/ui/URLCache.h"

inline void resetAppState() {
    RunLoop::main().reset();
    Application::shared().reset();
    NotificationCenter::defaultCenter().reset();
    AppUtils::sharedAppUtils().reset();
    AppUtils::setDeviceModel("Linux");
    ColorConfig::shared().reset();
    ScreenRegistry::shared().reset();
    PushClient::shared().reset();
    ShareKit::shared().reset();
    CrashReporter::shared().reset();
    AppStore::shared().reset();
    LocationService::shared().reset();
    URLCache::shared().removeAllCachedResponses();
    Localization::setTable({});
    TextMeasurer::setShared(nullptr);
    Screen::main().reset();
    ReplyDecoder::setMaximumReplyBytes(0);
}
