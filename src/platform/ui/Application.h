#pragma once
// The running application: its delegate, key window, icon badge, status bar, push registration and the
// URLs it asks the system to open. The system's events (launch, foreground, background, payloads, URLs
// from other apps) come in through the "send" methods below, which the launcher and tests call.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/Value.h"
#include "platform/ui/ApplicationDelegate.h"
#include "platform/ui/StatusBarStyle.h"

namespace platform {

class Window;

enum class ApplicationState { Inactive, Active, Background };

// Bits of the remote-notification types the app registers for.
enum RemoteNotificationType : int {
    RemoteNotificationBadge = 1,
    RemoteNotificationSound = 2,
    RemoteNotificationAlert = 4,
};

class Application {
public:
    static Application& shared();

    std::shared_ptr<ApplicationDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<ApplicationDelegate> delegate) { delegate_ = std::move(delegate); }

    // System events.
    // didFinishLaunching, then the move to the foreground (didBecomeActive). Returns the delegate's answer.
    bool sendLaunch(const Value& launchOptions = Value());
    void sendWillEnterForeground();  // then didBecomeActive
    void sendWillResignActive();
    void sendDidEnterBackground();  // resigns active first when still active
    void sendWillTerminate();
    bool sendOpenURL(const std::string& url, const std::string& sourceApplication = "");
    void sendRemoteNotification(const Value& payload);
    void sendBackgroundRemoteNotification(const Value& payload, std::function<void(BackgroundFetchResult)> completion);
    void sendDeviceToken(const std::string& token);
    void sendRemoteNotificationRegistrationError(const std::string& error);
    ApplicationState state() const { return state_; }

    // Remote notifications, as the app registers for them (a mask of RemoteNotificationType).
    void registerForRemoteNotifications(int types);
    int registeredRemoteNotificationTypes() const { return remoteTypes_; }

    std::shared_ptr<Window> keyWindow() const { return keyWindow_.lock(); }
    void setKeyWindow(const std::shared_ptr<Window>& window) { keyWindow_ = window; }

    int applicationIconBadgeNumber() const { return badge_; }
    void setApplicationIconBadgeNumber(int number) { badge_ = number < 0 ? 0 : number; }

    StatusBarStyle statusBarStyle() const { return statusBarStyle_; }
    void setStatusBarStyle(StatusBarStyle style, bool animated = false);
    bool isStatusBarHidden() const { return statusBarHidden_; }
    void setStatusBarHidden(bool hidden, StatusBarAnimation animation = StatusBarAnimation::None);
    // Space the status bar takes at the top of the screen (0 while hidden).
    double statusBarHeight() const { return statusBarHidden_ ? 0 : kStatusBarHeight; }

    // Asks the system to open a URL (web page, dialler, store). Every request is recorded; whether the
    // system can open it is answered by the rule (default: any URL with a scheme).
    bool openURL(const std::string& url);
    bool canOpenURL(const std::string& url) const;
    void setCanOpenURLRule(std::function<bool(const std::string&)> rule) { canOpen_ = std::move(rule); }
    const std::vector<std::string>& openedURLs() const { return openedURLs_; }

    // The bundle's build version and its short (marketing) version; settings of the build.
    const std::string& bundleVersion() const { return bundleVersion_; }
    const std::string& shortVersion() const { return shortVersion_; }
    void setVersions(std::string bundleVersion, std::string shortVersion);

private:
    friend class ProcessObjects;
    Application() = default;
    void becomeActive();

    std::weak_ptr<ApplicationDelegate> delegate_;
    std::weak_ptr<Window> keyWindow_;
    ApplicationState state_ = ApplicationState::Inactive;
    int remoteTypes_ = 0;
    int badge_ = 0;
    StatusBarStyle statusBarStyle_ = StatusBarStyle::Default;
    bool statusBarHidden_ = false;
    std::function<bool(const std::string&)> canOpen_;
    std::vector<std::string> openedURLs_;
    std::string bundleVersion_ = "130";
    std::string shortVersion_ = "1.3.0";
};

}  // namespace platform
