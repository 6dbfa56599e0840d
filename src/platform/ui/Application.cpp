/*
 * Turns the system events sent by the launcher and tests into state changes of the one
 * process-wide application and calls to its delegate, which is held weakly and skipped once gone.
 * Launch and foregrounding end in becomeActive; backgrounding resigns active first, so the
 * delegate hears the steps in order. Status bar, push registration and URL opening only record
 * what was asked.
 */
#include "platform/ui/Application.h"

#include "platform/foundation/ProcessObjects.h"
#include "platform/ui/Window.h"

namespace platform {

Application& Application::shared() { return ProcessObjects::get<Application>(); }

bool Application::sendLaunch(const Value& launchOptions) {
    bool answer = true;
    // Without a delegate, launching counts as successful.
    if (auto d = delegate()) answer = d->didFinishLaunching(*this, launchOptions);
    becomeActive();
    return answer;
}

void Application::becomeActive() {
    state_ = ApplicationState::Active;
    if (auto d = delegate()) d->applicationDidBecomeActive(*this);
}

void Application::sendWillEnterForeground() {
    state_ = ApplicationState::Inactive;
    if (auto d = delegate()) d->applicationWillEnterForeground(*this);
    becomeActive();
}

void Application::sendWillResignActive() {
    // Only an active app resigns, so a second call, or one from the background, reaches the
    // delegate no more.
    if (state_ != ApplicationState::Active) return;
    state_ = ApplicationState::Inactive;
    if (auto d = delegate()) d->applicationWillResignActive(*this);
}

void Application::sendDidEnterBackground() {
    sendWillResignActive();
    // The state becomes Background whether or not the app was active before.
    state_ = ApplicationState::Background;
    if (auto d = delegate()) d->applicationDidEnterBackground(*this);
}

void Application::sendWillTerminate() {
    if (auto d = delegate()) d->applicationWillTerminate(*this);
}

bool Application::sendOpenURL(const std::string& url, const std::string& sourceApplication) {
    auto d = delegate();
    // Without a delegate the URL counts as not handled.
    return d && d->openURL(*this, url, sourceApplication);
}

void Application::sendRemoteNotification(const Value& payload) {
    if (auto d = delegate()) d->didReceiveRemoteNotification(*this, payload);
}

void Application::sendBackgroundRemoteNotification(const Value& payload,
                                                   std::function<void(BackgroundFetchResult)> completion) {
    if (auto d = delegate()) {
        d->didReceiveRemoteNotification(*this, payload, std::move(completion));
    } else if (completion) {
        completion(BackgroundFetchResult::NoData);
    }
}

void Application::sendDeviceToken(const std::string& token) {
    if (auto d = delegate()) d->didRegisterForRemoteNotificationsWithDeviceToken(*this, token);
}

void Application::sendRemoteNotificationRegistrationError(const std::string& error) {
    if (auto d = delegate()) d->didFailToRegisterForRemoteNotifications(*this, error);
}

void Application::registerForRemoteNotifications(int types) { remoteTypes_ = types; }

void Application::setStatusBarStyle(StatusBarStyle style, bool /*animated*/) { statusBarStyle_ = style; }

void Application::setStatusBarHidden(bool hidden, StatusBarAnimation /*animation*/) { statusBarHidden_ = hidden; }

bool Application::openURL(const std::string& url) {
    // The URL is recorded even when it cannot be opened.
    openedURLs_.push_back(url);
    return canOpenURL(url);
}

bool Application::canOpenURL(const std::string& url) const {
    if (canOpen_) return canOpen_(url);
    auto colon = url.find(':');
    // The default rule wants a colon after at least one character: "tel:123" passes, ":x" and
    // "example" fail.
    return colon != std::string::npos && colon > 0;
}

void Application::setVersions(std::string bundleVersion, std::string shortVersion) {
    bundleVersion_ = std::move(bundleVersion);
    shortVersion_ = std::move(shortVersion);
}

}  // namespace platform
