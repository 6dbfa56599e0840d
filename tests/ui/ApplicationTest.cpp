/*
 * Checks that the shared Application passes launch, lifecycle, URL and remote-notification events
 * to its delegate in a fixed order, and keeps a badge number and a record of opened URLs.
 * RecordingAppDelegate writes each callback into `events` as a short string, so one vector
 * comparison checks both which callbacks ran and their order. The last case drops the delegate
 * before sending events, checking that the application still answers and still runs completion
 * handlers with no delegate left.
 */
#include <gtest/gtest.h>

#include "tests/ui/ControllerTestFixture.h"

namespace {

class RecordingAppDelegate : public ApplicationDelegate {
public:
    bool didFinishLaunching(Application&, const Value&) override {
        events.push_back("launch");
        return true;
    }
    bool openURL(Application&, const std::string& url, const std::string& source) override {
        events.push_back("open " + url + " from " + source);
        // Only URLs starting with "wx" are accepted, so the result of sendOpenURL shows that the
        // delegate's answer came back.
        return url.starts_with("wx");
    }
    void didReceiveRemoteNotification(Application&, const Value& payload) override {
        events.push_back("payload " + payload["aps"]["alert"].text());
    }
    void applicationDidBecomeActive(Application& app) override {
        events.push_back("active");
        // Clearing the badge on every activation is why the badge set to 3 before backgrounding
        // reads 0 once the app is active again.
        app.setApplicationIconBadgeNumber(0);
    }
    void applicationWillResignActive(Application&) override { events.push_back("resign"); }
    void applicationDidEnterBackground(Application&) override { events.push_back("background"); }
    void applicationWillEnterForeground(Application&) override { events.push_back("foreground"); }
    std::vector<std::string> events;
};

class ApplicationTest : public ControllerTestFixture {};

TEST_F(ApplicationTest, SystemEventsReachTheDelegateInThePhonesOrder) {
    auto& app = Application::shared();
    auto delegate = std::make_shared<RecordingAppDelegate>();
    app.setDelegate(delegate);

    // The expected log shows that launch is followed by "active", backgrounding by an earlier
    // "resign", and entering the foreground by a second "active".
    EXPECT_TRUE(app.sendLaunch());
    app.setApplicationIconBadgeNumber(3);
    app.sendDidEnterBackground();
    app.sendWillEnterForeground();
    EXPECT_EQ(delegate->events,
              (std::vector<std::string>{"launch", "active", "resign", "background", "foreground", "active"}));
    EXPECT_EQ(app.state(), ApplicationState::Active);
    EXPECT_EQ(app.applicationIconBadgeNumber(), 0);

    EXPECT_TRUE(app.sendOpenURL("wx123://oauth", "com.tencent.xin"));
    // With no source given, the delegate receives an empty source, so the log ends with "from "
    // and nothing after it.
    EXPECT_FALSE(app.sendOpenURL("other://x"));
    EXPECT_EQ(delegate->events.back(), "open other://x from ");

    // Starting at Failed means the EXPECT_NE below only passes if the completion handler was
    // called with another result.
    BackgroundFetchResult result = BackgroundFetchResult::Failed;
    app.sendBackgroundRemoteNotification(Value::fromJson(R"({"aps":{"alert":"hi"}})"),
                                         [&](BackgroundFetchResult r) { result = r; });
    EXPECT_EQ(delegate->events.back(), "payload hi");
    EXPECT_NE(result, BackgroundFetchResult::Failed) << "the fetch is always completed";
}

TEST_F(ApplicationTest, OpenedURLsAreRecordedAndAnsweredByTheRule) {
    auto& app = Application::shared();
    // Before any rule is set, a well-formed URL is accepted and a malformed one is refused.
    EXPECT_TRUE(app.openURL("telprompt://4008001234"));
    EXPECT_FALSE(app.openURL("not a url"));
    app.setCanOpenURLRule([](const std::string& url) { return url.starts_with("https:"); });
    EXPECT_FALSE(app.openURL("itms-apps://itunes.apple.com/app/id1"));
    // All three calls are recorded, the two refused ones included.
    EXPECT_EQ(app.openedURLs().size(), 3u);

    // After the restart, the recorded URLs are gone and the custom rule no longer applies.
    environment.restartProcess();  // a new process has its own application
    EXPECT_TRUE(Application::shared().openedURLs().empty());
    EXPECT_TRUE(Application::shared().canOpenURL("itms-apps://x"));
}

TEST_F(ApplicationTest, ADelegateThatWentAwayIsNotCalled) {
    auto& app = Application::shared();
    {
        auto gone = std::make_shared<RecordingAppDelegate>();
        app.setDelegate(gone);
    }
    EXPECT_TRUE(app.sendLaunch());
    EXPECT_FALSE(app.sendOpenURL("wx://x"));
    bool completed = false;
    app.sendBackgroundRemoteNotification(Value(), [&](BackgroundFetchResult) { completed = true; });
    EXPECT_TRUE(completed);
}

}  // namespace
