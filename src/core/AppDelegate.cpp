/*
 * Runs the app's launch in a fixed order: it clears leftover atomic-write files, seeds the shared
 * utilities and configures the services from the settings. It then starts a location fix, builds
 * the start-up chain from the stored base data and starts its loading, and finally shows the
 * window with the launch chooser. After launch it hands open-URL and push callbacks to the sharing
 * kit and push client, and clears the badge whenever the app comes forward. The chain, location
 * fix and window are created only in didFinishLaunching, and the forwarding methods check for them
 * first.
 */
#include "core/AppDelegate.h"

#include "core/AppNotifications.h"
#include "core/AppUtils.h"
#include "core/LocationFix.h"
#include "core/RecordStore.h"
#include "core/ReplyDecoder.h"
#include "core/ScreenRegistry.h"
#include "core/StartupChain.h"
#include "platform/foundation/AppPaths.h"
#include "platform/foundation/AtomicFile.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/services/AppStore.h"
#include "platform/services/CrashReporter.h"
#include "platform/services/ImagePickerController.h"
#include "platform/services/LocationManager.h"
#include "platform/services/PushClient.h"
#include "platform/services/ShareKit.h"
#include "platform/ui/Application.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/KeyboardAvoidance.h"
#include "platform/ui/Popup.h"
#include "platform/ui/Window.h"
#include "platform/UsingPlatform.h"

namespace {

constexpr const char* kProductName = "Quillora";

}  // namespace

AppDelegate::AppDelegate(AppSettings settings) : settings_(std::move(settings)) {}

AppDelegate::~AppDelegate() = default;

std::shared_ptr<AppDelegate> AppDelegate::shared() {
    // Null when the application has no delegate or its delegate is of another class.
    return std::dynamic_pointer_cast<AppDelegate>(Application::shared().delegate());
}

bool AppDelegate::didFinishLaunching(Application& app, const Value& launchOptions) {
    // Leftovers of interrupted atomic writes are removed before anything below reads the home or
    // documents folders.
    for (const std::string& folder : {AppPaths::home(), AppPaths::documentsDirectory()})
        AtomicFile::removeLeftovers(folder);
    AppUtils& utils = AppUtils::sharedAppUtils();
    utils.setKAPI_BASE_URL("");
    utils.setKAPI_KEY("pylox");
    utils.setCurrenLocation(LocationFix::kDefaultCity);
    // The current city starts as the default and the location state as locating until the fix
    // started below ends.
    utils.setLocationFailed(LocationFix::kLocating);

    // Services are configured before the chain starts loading, so the reply-size cap set there
    // already applies to the chain's first requests.
    configureServices(app, launchOptions);

    locationManager_ = std::make_shared<LocationManager>();
    locationManager_->requestWhenInUseAuthorization();
    locationManager_->setDesiredAccuracy(LocationManager::kAccuracyKilometer);
    // The fix shares the manager, which this delegate also keeps and exposes through
    // locationManager().
    locationFix_ = std::make_shared<LocationFix>(locationManager_);
    starLocation();

    chain_ =
        std::make_shared<StartupChain>(settings_.commonInfoURL(), RecordStore::shared().record(RecordStore::kBaseData));
    // The observer holds the chain weakly, so the notification center's closure does not keep it
    // alive; once the chain is gone, a retry notification is ignored.
    std::weak_ptr<StartupChain> weakChain = chain_;
    reloadObserver_ = NotificationCenter::defaultCenter().addObserver(AppNotifications::kAppReloadData,
                                                                      [weakChain](const Notification& notification) {
                                                                          if (auto chain = weakChain.lock())
                                                                              chain->appReLoadData(notification);
                                                                      });
    // Loading starts before the window exists; the window is handed to the chain only after it has
    // been made visible.
    apploadData();

    window_ = std::make_shared<Window>();
    window_->setBackgroundColor(Color::white());
    window_->makeKeyAndVisible();
    chain_->setWindow(window_);

    app.setStatusBarStyle(StatusBarStyle::LightContent);

    std::shared_ptr<ViewController> chooser = ScreenRegistry::shared().makeScreen(kLaunchChooser);
    if (!chooser) chooser = std::make_shared<ViewController>();  // the account screens are not linked in
    window_->setRootViewController(NavigationController::create(chooser));

    PushClient::shared().setLogEnabled(false);
    return true;
}

const Value& AppDelegate::baseDic() const {
    static const Value kNone;
    // Before launch there is no chain, and a reference to a static missing Value is returned
    // instead of a dangling one.
    return chain_ ? chain_->launchBaseDic() : kNone;
}

void AppDelegate::configureServices(Application& app, const Value& launchOptions) {
    Popup::shared()->setCloseButtonPlacement(PopupCloseButtonPlacement::None);
    // Fields still move clear of the keyboard; only the toolbar above it goes.
    KeyboardAvoidance::setAutoToolbarEnabled(false);

    // Crash reports are labelled with the product name followed by the app's short version in
    // parentheses.
    CrashReporter::shared().start(settings_.crashReporterAppId(),
                                  std::string(kProductName) + "(" + app.shortVersion() + ")");

    ShareKit& share = ShareKit::shared();
    share.setAppKey(settings_.shareAppKey());
    share.setWeChat(settings_.weChatAppId(), settings_.weChatAppSecret(), settings_.siteURL());
    share.setQQ(settings_.qqAppId(), settings_.qqAppKey(), settings_.siteURL());
    share.openWeiboSSO(settings_.weiboRedirectURL(), true);
    share.openWeiboSSO(settings_.weiboRedirectURL(), false);

    AppStore::shared().setStoreIdentifier(settings_.storeIdentifier());
    // The cap is process-wide: every ApiClient post reads it when it sends, so it must be set
    // before the first request.
    ReplyDecoder::setMaximumReplyBytes(settings_.maxReplyBytes());
    ImagePickerController::setSourceTypeAvailable(ImagePickerController::SourceType::Camera, settings_.hasCamera());

    PushClient& push = PushClient::shared();
    // Badge, sound and alert permission are asked for together; the device token later arrives
    // through didRegisterForRemoteNotificationsWithDeviceToken.
    push.registerForRemoteNotificationTypes(RemoteNotificationBadge | RemoteNotificationSound |
                                            RemoteNotificationAlert);
    push.setup(launchOptions, settings_.pushAppKey(), settings_.pushChannel(), settings_.pushProduction());
}

bool AppDelegate::openURL(Application&, const std::string& url, const std::string&) {
    return ShareKit::shared().handleOpenURL(url);
}

void AppDelegate::didRegisterForRemoteNotificationsWithDeviceToken(Application&, const std::string& token) {
    PushClient::shared().registerDeviceToken(token);
}

void AppDelegate::didReceiveRemoteNotification(Application&, const Value& payload) {
    PushClient::shared().handleRemoteNotification(payload);
}

void AppDelegate::didReceiveRemoteNotification(Application&, const Value& payload,
                                               std::function<void(BackgroundFetchResult)> completion) {
    PushClient::shared().handleRemoteNotification(payload);
    // The background variant reports new data whatever the push client did with the payload.
    if (completion) completion(BackgroundFetchResult::NewData);
}

void AppDelegate::applicationWillEnterForeground(Application& app) { clearBadge(app); }

void AppDelegate::applicationDidBecomeActive(Application& app) { clearBadge(app); }

void AppDelegate::clearBadge(Application& app) {
    // Through 1 to 0: on the phone this also clears the notifications already delivered.
    app.setApplicationIconBadgeNumber(1);
    app.setApplicationIconBadgeNumber(0);
    // The push service's own badge count is reset along with the icon's, both on entering the
    // foreground and on becoming active.
    PushClient::shared().setBadge(0);
}

// This and the forwarding methods below check their target, as they may run before
// didFinishLaunching creates it.
void AppDelegate::starLocation() {
    if (locationFix_) locationFix_->starLocation();
}

void AppDelegate::apploadData() {
    if (chain_) chain_->apploadData();
}

void AppDelegate::appReLoadData(const Notification& notification) {
    if (chain_) chain_->appReLoadData(notification);
}

void AppDelegate::showErrorMessageWithString(const std::string& text) {
    if (chain_) chain_->showErrorMessageWithString(text);
}
