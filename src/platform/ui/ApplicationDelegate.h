#pragma once
// What the application tells its delegate: launch, URLs handed over by other apps, push registration and
// payloads, and moves between the foreground and the background. Every hook has a do-nothing default.

#include <functional>
#include <string>

#include "platform/foundation/Value.h"

namespace platform {

class Application;

enum class BackgroundFetchResult { NewData, NoData, Failed };

class ApplicationDelegate {
public:
    virtual ~ApplicationDelegate() = default;

    virtual bool didFinishLaunching(Application&, const Value& /*launchOptions*/) { return true; }
    // Another app returned to this one with `url`; the answer says whether the URL was taken.
    virtual bool openURL(Application&, const std::string& /*url*/, const std::string& /*sourceApplication*/) {
        return false;
    }

    virtual void didRegisterForRemoteNotificationsWithDeviceToken(Application&, const std::string& /*token*/) {}
    virtual void didFailToRegisterForRemoteNotifications(Application&, const std::string& /*error*/) {}
    virtual void didReceiveRemoteNotification(Application&, const Value& /*payload*/) {}
    // A payload received in the background; the completion must be called once with the fetch result.
    virtual void didReceiveRemoteNotification(Application& app, const Value& payload,
                                              // NOLINTNEXTLINE(performance-unnecessary-value-param): overrides keep it
                                              std::function<void(BackgroundFetchResult)> completion) {
        didReceiveRemoteNotification(app, payload);
        if (completion) completion(BackgroundFetchResult::NoData);
    }

    virtual void applicationDidBecomeActive(Application&) {}
    virtual void applicationWillResignActive(Application&) {}
    virtual void applicationDidEnterBackground(Application&) {}
    virtual void applicationWillEnterForeground(Application&) {}
    virtual void applicationWillTerminate(Application&) {}
};

}  // namespace platform
