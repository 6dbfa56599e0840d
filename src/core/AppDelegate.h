#pragma once
// The application delegate: the launch (shared state, the services beside the app, the location fix,
// the start-up chain, the window with the launch chooser), the push and open-URL hand-overs, and the
// badge clearing whenever the app comes to the front. Lives for the whole process; the application
// holds it weakly, so its creator keeps it.

#include <memory>
#include <string>

#include "core/AppSettings.h"
#include "platform/foundation/ObserverToken.h"
#include "platform/foundation/Value.h"
#include "platform/ui/ApplicationDelegate.h"
#include "platform/UsingPlatform.h"

class LocationFix;
namespace platform {
class LocationManager;
}
class StartupChain;
namespace platform {
class Window;
struct Notification;
}  // namespace platform

class AppDelegate : public ApplicationDelegate, public std::enable_shared_from_this<AppDelegate> {
public:
    // The screen-registry name of the launch chooser, the root of the window's navigation stack.
    static constexpr const char* kLaunchChooser = "ChooseLoginVC";

    explicit AppDelegate(AppSettings settings);
    ~AppDelegate() override;

    // The shared application's delegate, when it is this class.
    static std::shared_ptr<AppDelegate> shared();

    bool didFinishLaunching(Application& app, const Value& launchOptions) override;
    bool openURL(Application& app, const std::string& url, const std::string& sourceApplication) override;
    void didRegisterForRemoteNotificationsWithDeviceToken(Application& app, const std::string& token) override;
    void didReceiveRemoteNotification(Application& app, const Value& payload) override;
    void didReceiveRemoteNotification(Application& app, const Value& payload,
                                      std::function<void(BackgroundFetchResult)> completion) override;
    void applicationWillEnterForeground(Application& app) override;
    void applicationDidBecomeActive(Application& app) override;

    const std::shared_ptr<Window>& window() const { return window_; }
    const std::shared_ptr<LocationManager>& locationManager() const { return locationManager_; }
    // The common information as stored when the app launched (the start-up chain's); never refreshed
    // during the run, missing before the launch.
    const Value& baseDic() const;
    const AppSettings& settings() const { return settings_; }

    // Starts a location fix; "updateCity" follows when it ends.
    void starLocation();
    void apploadData();
    void appReLoadData(const Notification& notification);
    void showErrorMessageWithString(const std::string& text);
    const std::shared_ptr<StartupChain>& startupChain() const { return chain_; }

private:
    void configureServices(Application& app, const Value& launchOptions);
    void clearBadge(Application& app);

    AppSettings settings_;
    std::shared_ptr<Window> window_;
    std::shared_ptr<LocationManager> locationManager_;
    std::shared_ptr<LocationFix> locationFix_;
    std::shared_ptr<StartupChain> chain_;
    ObserverToken reloadObserver_;
};
