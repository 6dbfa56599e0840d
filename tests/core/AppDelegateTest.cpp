// The launch handler and the application delegate's hand-overs to the push client and the sharing kit.

#include <filesystem>

#include "platform/foundation/AppPaths.h"
#include "platform/foundation/AtomicFile.h"
#include "platform/services/LocationManager.h"
#include "platform/ui/KeyboardAvoidance.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Popup.h"
#include "platform/ui/Window.h"
#include "tests/core/LaunchFixture.h"
#include "platform/UsingPlatform.h"

namespace {

// LaunchFixture provides launch(), quit(), serveFullRun(), the event list, stored records, the
// delegate and the fixture service.
class AppDelegateTest : public LaunchFixture {
protected:
    // Made-up values: the real ones belong to whoever deploys the app and are never in the tree.
    AppSettings accountSettings() const {
        // Starts from the settings that point at the fixture service and adds the account keys the
        // launch passes on. Each key is given a distinct value so it can be found again below.
        AppSettings settings = settingsForService();
        settings.set(AppSettings::kCrashReporterAppId, "900000001");
        settings.set(AppSettings::kShareAppKey, "0123456789abcdef01234567");
        settings.set(AppSettings::kWeChatAppId, "wx0123456789abcdef");
        settings.set(AppSettings::kWeChatAppSecret, "secret");
        settings.set(AppSettings::kQQAppId, "1100000001");
        settings.set(AppSettings::kQQAppKey, "qqkey");
        settings.set(AppSettings::kSiteURL, "https://example.org");
        settings.set(AppSettings::kWeiboRedirectHost, "https://sns.example.org/");
        settings.set(AppSettings::kPushAppKey, "pushkey");
        settings.set(AppSettings::kPushChannel, "test");
        settings.set(AppSettings::kStoreIdentifier, "123456789");
        return settings;
    }
};

TEST_F(AppDelegateTest, LaunchPreparesTheSharedStateTheServicesAndTheWindowWithTheChooser) {
    std::shared_ptr<ViewController> chooser;
    // The chooser factory keeps the screen it makes, so the window's root can be compared with
    // that exact object.
    ScreenRegistry::shared().registerScreen(AppDelegate::kLaunchChooser, [&chooser](const Value&) {
        chooser = std::make_shared<ViewController>();
        return chooser;
    });
    // These launch options must reach the push client unchanged.
    const Value launchOptions = Value::dictionary({{"remote", Value::dictionary({{"aps", "x"}})}});
    delegate = std::make_shared<AppDelegate>(accountSettings());
    Application& app = Application::shared();
    app.setDelegate(delegate);

    // No reply has been delivered yet, so the shared values still hold their launch defaults and
    // the base URL is still empty.
    ASSERT_TRUE(app.sendLaunch(launchOptions));

    // Before any reply has arrived.
    const AppUtils& utils = AppUtils::sharedAppUtils();
    EXPECT_EQ(utils.kAPI_BASE_URL(), Value(""));
    EXPECT_EQ(utils.kAPI_KEY(), Value("pylox"));
    EXPECT_EQ(utils.currenLocation(), Value("北京"));
    EXPECT_EQ(utils.locationFailed(), Value("正在定位..."));
    EXPECT_TRUE(events.empty()) << "replies only come after the launch has returned";
    EXPECT_EQ(AppDelegate::shared(), delegate);

    EXPECT_EQ(Popup::shared()->closeButtonPlacement(), PopupCloseButtonPlacement::None);
    EXPECT_FALSE(KeyboardAvoidance::isAutoToolbarEnabled());
    EXPECT_TRUE(KeyboardAvoidance::isEnabled());
    // The crash reporter gets the id from the settings, and its version label is built by the
    // launch.
    EXPECT_EQ(CrashReporter::shared().appId(), "900000001");
    EXPECT_EQ(CrashReporter::shared().versionLabel(), "Quillora(1.3.0)");

    const ShareKit& share = ShareKit::shared();
    EXPECT_EQ(share.appKey(), "0123456789abcdef01234567");
    EXPECT_EQ(share.weChatAppId(), "wx0123456789abcdef");
    EXPECT_EQ(share.qqAppId(), "1100000001");
    // The redirect address is the configured host with a fixed callback path appended; the
    // trailing slash on the host is not doubled.
    EXPECT_EQ(share.weiboRedirectURL(), "https://sns.example.org/sina2/callback");
    EXPECT_EQ(AppStore::shared().storeIdentifier(), "123456789");

    const PushClient& push = PushClient::shared();
    // The same types value is registered with the push client and with the application.
    EXPECT_EQ(push.registeredTypes(), 7);
    EXPECT_EQ(app.registeredRemoteNotificationTypes(), 7);
    EXPECT_EQ(push.appKey(), "pushkey");
    EXPECT_EQ(push.channel(), "test");
    // Production stays off because these settings never set it.
    EXPECT_FALSE(push.isProduction());
    EXPECT_EQ(push.launchOptions(), launchOptions);
    EXPECT_FALSE(push.isLogEnabled());

    ASSERT_TRUE(delegate->locationManager());
    EXPECT_EQ(delegate->locationManager()->desiredAccuracy(), LocationManager::kAccuracyKilometer);
    EXPECT_TRUE(delegate->locationManager()->hasRequestedWhenInUseAuthorization());
    EXPECT_EQ(LocationService::shared().startCount(), 1);

    const auto window = delegate->window();
    ASSERT_TRUE(window);
    EXPECT_TRUE(window->isKeyWindow());
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->backgroundColor(), Color::white());
    EXPECT_EQ(app.statusBarStyle(), StatusBarStyle::LightContent);
    // The window's root is a navigation controller holding only the chooser.
    const auto navigation = std::dynamic_pointer_cast<NavigationController>(window->rootViewController());
    ASSERT_TRUE(navigation);
    ASSERT_TRUE(chooser);
    EXPECT_EQ(navigation->viewControllers(), (std::vector<std::shared_ptr<ViewController>>{chooser}));
}

TEST_F(AppDelegateTest, LaunchWithoutKeysOrChooserStillRuns) {
    // Empty settings still give a window with a root. The crash reporter does not start without an
    // id, the redirect stays empty without a host, and the launch chain stops at its first
    // request.
    launch(AppSettings());  // no API host either: the chain fails at its first step
    EXPECT_FALSE(CrashReporter::shared().isRunning());
    EXPECT_TRUE(ShareKit::shared().weiboRedirectURL().empty());
    ASSERT_TRUE(delegate->window()->rootViewController());
    EXPECT_EQ(events, (std::vector<std::string>{"loadfail get_commoninfo"}));
}

TEST_F(AppDelegateTest, ARepliesInflatingBeyondTheSettingDoNotDecode) {
    serveFullRun();
    AppSettings settings = settingsForService();
    // The reply is refused before decoding, so it counts as a load failure and nothing is stored.
    settings.set(AppSettings::kMaxReplyBytes, "64");  // the common information inflates to more
    launch(settings);
    EXPECT_EQ(events, (std::vector<std::string>{"loadfail get_commoninfo"}));
    EXPECT_FALSE(stored("baseData").exists());
}

// Leftover temporary files sit beside the files they were meant to replace, with a random suffix.
// The launch deletes them but keeps the real file.
TEST_F(AppDelegateTest, LaunchRemovesWhatWritesCutShortByAKillLeftBehind) {
    const std::string documents = AppPaths::documentsDirectory();
    const std::vector<std::string> leftovers = {documents + "/.mainInfo.plist.Ab12Cd",
                                                AppPaths::home() + "/.UserDefaults.plist.x9Y8z7"};
    for (const std::string& path : leftovers) ASSERT_TRUE(AtomicFile::write(path, "<?xml"));
    ASSERT_TRUE(AtomicFile::write(documents + "/mainInfo.plist", "kept"));

    launch(AppSettings());
    for (const std::string& path : leftovers) EXPECT_FALSE(std::filesystem::exists(path)) << path;
    EXPECT_EQ(AtomicFile::readAll(documents + "/mainInfo.plist"), "kept");
}

TEST_F(AppDelegateTest, LaunchTimeCommonInformationIsTheFileAsItWasAtLaunch) {
    serveFullRun();
    launch();
    // The file stored by the first run is not loaded as the launch-time copy.
    EXPECT_FALSE(delegate->baseDic().exists()) << "a first launch keeps it empty, even once the file is stored";
    EXPECT_TRUE(stored("baseData").isDictionary());

    quit();
    // The second run is served a newer value, but baseDic keeps what the file held when the launch
    // began.
    service.reply("get_commoninfo", FixtureReply::updated(commonInfo("200")));
    launch();
    EXPECT_EQ(delegate->baseDic(), commonInfo("100"));
}

// Going to the background leaves the badge alone. Coming to the front sets both the icon badge and
// the push service's badge to 0.
TEST_F(AppDelegateTest, ComingToTheFrontClearsTheBadgeOnTheIconAndAtThePushService) {
    launch(AppSettings());
    Application& app = Application::shared();
    app.setApplicationIconBadgeNumber(5);
    PushClient::shared().setBadge(5);

    app.sendDidEnterBackground();
    EXPECT_EQ(app.applicationIconBadgeNumber(), 5);
    app.sendWillEnterForeground();
    EXPECT_EQ(app.applicationIconBadgeNumber(), 0);
    EXPECT_EQ(PushClient::shared().badge(), 0);
}

// Only URLs whose schemes belong to the sharing kit's configured accounts are taken, and the
// delegate returns the kit's answer. The kit records just the three it handled.
TEST_F(AppDelegateTest, ReturningURLsGoToTheSharingKitWhoseAnswerIsTheDelegates) {
    launch(accountSettings());
    const struct {
        const char* url;
        bool taken;
    } cases[] = {
        {"wx0123456789abcdef://oauth?code=1", true},
        {"tencent1100000001://qzapp/mqzone/0", true},
        {"wb0123456789://response?id=1", true},
        {"https://example.org/page", false},
        {"other://x", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Application::shared().sendOpenURL(c.url, "com.example.app"), c.taken) << c.url;
    EXPECT_EQ(ShareKit::shared().handledURLs().size(), 3u);
}

// A registration error adds no payload, so only the two notifications, foreground and background,
// reach the push client. The background one reports NewData to its completion.
TEST_F(AppDelegateTest, PushTokensAndPayloadsGoToThePushClient) {
    launch(AppSettings());
    Application& app = Application::shared();
    app.sendDeviceToken("token-1");
    app.sendRemoteNotificationRegistrationError("denied");
    app.sendRemoteNotification(Value::dictionary({{"n", 1}}));
    std::optional<BackgroundFetchResult> result;
    app.sendBackgroundRemoteNotification(Value::dictionary({{"n", 2}}),
                                         [&result](BackgroundFetchResult r) { result = r; });

    EXPECT_EQ(PushClient::shared().deviceToken(), "token-1");
    ASSERT_EQ(PushClient::shared().payloads().size(), 2u);
    EXPECT_EQ(PushClient::shared().payloads()[1]["n"], Value(2));
    EXPECT_EQ(result, BackgroundFetchResult::NewData);
}

}  // namespace
