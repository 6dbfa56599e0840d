/*
 * Drives whole app launches for tests: the constructor starts the image server with three routes,
 * SetUp subscribes to the start-up chain's success and failure notifications, and launch()
 * installs a fresh AppDelegate, sends the launch and runs the main loop until idle. A test sets
 * its service replies first, for example with serveFullRun(), then launches and reads events,
 * fetchedImages(), functionsRequested(), stored configuration and saved versions. quit() drops the
 * delegate, restarts the process in the environment and subscribes again, so events starts empty
 * for the new process. The record builders name pictures by this server's URLs, so what the app
 * fetches from those records arrives here and is recorded.
 */
#pragma once
// Launches of the app against the fixture service, on the manual clock, in a temporary app home.
// Images named in the records are served by a small loopback server that records what was fetched.
// quit() ends a "process": the next launch starts in a fresh one over the same app home.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/AppDelegate.h"
#include "core/AppNotifications.h"
#include "core/AppUtils.h"
#include "core/ColorConfig.h"
#include "core/ScreenRegistry.h"
#include "core/StartupChain.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/services/AppStore.h"
#include "platform/services/CrashReporter.h"
#include "platform/services/LocationService.h"
#include "platform/services/PushClient.h"
#include "platform/services/ShareKit.h"
#include "platform/ui/Application.h"
#include "platform/ui/BannerPresenter.h"
#include "platform/ui/Image.h"
#include "platform/ui/Localization.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/fixture/TemporaryHome.h"
#include "tests/support/fixture/DeclaredSize.h"
#include "tests/support/fixture/JpegSamples.h"
#include "tests/support/fixture/TestServer.h"
#include "tests/support/fixture/FixtureService.h"
#include "tests/support/TestDeadline.h"
#include "platform/UsingPlatform.h"

class LaunchFixture : public ::testing::Test {
protected:
    LaunchFixture() {
        images.handlers().set_keep_alive_max_count(1);  // each reply closes its connection: a quick stop
        images.handlers().Get(R"(/img/.*)", [](const httplib::Request&, httplib::Response& response) {
            // Every /img/ path gets the same short body, so pictures are told apart only by the
            // paths fetched.
            response.set_content("\x89PNG", "image/png");
        });
        // A few hundred bytes declaring 60000 × 60000 pixels.
        images.handlers().Get(R"(/huge/.*)", [](const httplib::Request&, httplib::Response& response) {
            // A 16 × 16 black JPEG at quality 0.5 passed through jpegDeclaring with 60000 × 60000,
            // made anew on each request.
            response.set_content(
                jpegDeclaring(Image::withColor(Color::black(), Size{16, 16})->jpegData(0.5), 60000, 60000),
                "image/jpeg");
        });
        // A sound header over thousands of scans.
        images.handlers().Get(R"(/scans/.*)", [](const httplib::Request&, httplib::Response& response) {
            response.set_content(manyScanJpeg(512, 512, 3000), "image/jpeg");
        });
        // Started in the constructor, before SetUp, so it is serving before any test builds a
        // record naming its URLs.
        images.start();
    }

    void SetUp() override { listen(); }

    // Hears the start-up chain's outcomes in this process.
    void listen() {
        events.clear();
        observers.clear();
        auto& center = NotificationCenter::defaultCenter();
        observers.push_back(center.addObserver(AppNotifications::kLoadSuccess,
                                               [this](const Notification&) { events.push_back("loadsuccess"); }));
        observers.push_back(center.addObserver(AppNotifications::kLoadFail, [this](const Notification& notification) {
            // A failure is recorded as "loadfail " followed by the text of the notification's
            // object, so tests can match on it.
            events.push_back("loadfail " + notification.object.text());
        }));
    }

    AppSettings settingsForService() const {
        AppSettings settings;
        // Only the API host is set, pointing the app at the fixture service's root path.
        settings.set(AppSettings::kApiHost, service.rootPath());
        return settings;
    }

    // Runs the launch handler, then lets the chain run until nothing is left in flight.
    void launch(const AppSettings& settings) {
        // Kept in delegate so it stays alive after the launch until quit() or the next launch
        // replaces it.
        delegate = std::make_shared<AppDelegate>(settings);
        Application::shared().setDelegate(delegate);
        Application::shared().sendLaunch();
        finish();
    }
    void launch() { launch(settingsForService()); }
    void quit() {
        delegate.reset();
        environment.restartProcess();
        listen();
    }
    // A deadline miss fails as a fatal assertion, which only returns from finish(); the calling
    // test carries on unless it checks for fatal failures.
    static void finish() { ASSERT_TRUE(RunLoop::main().runUntilIdle(TestDeadline::kSeconds)); }

    // The chooser's retry.
    void reload(const std::string& step) {
        // The step travels as the notification's object, and the loop is then run until idle.
        NotificationCenter::defaultCenter().post(AppNotifications::kAppReloadData, step);
        finish();
    }

    // --- Records of a whole run ---
    std::string image(const std::string& name) const { return images.url("/img/" + name); }

    Value commonInfo(const std::string& updatedTime = "100", const std::string& appKey = "key2") const {
        Value info = service.commonInfo(appKey, updatedTime);
        // Adds a style block naming one picture on the image server and one colour, bgcolor_1.
        info.set("style", Value::dictionary({{"img", Value::dictionary({{"wuxinhao", image("wuxinhao.png")}})},
                                             {"color", Value::dictionary({{"bgcolor_1", "ff0000"}})}}));
        return info;
    }
    static Value userInfo(const std::string& city = "1101") {
        return Value::dictionary({{"city", city}, {"city_name", "北京"}, {"registered", "1"}, {"new_msg", 2}});
    }
    static Value mainInfo(const std::string& exam = "公务员") {
        // One exam with an empty subject list, and no guide categories.
        return Value::dictionary(
            {{"exam_structure",
              Value::array({Value::dictionary({{"k", "1"}, {"n", exam}, {"subjects", Value::array()}})})},
             {"guide_category", Value::array()}});
    }
    Value baseUserInfo() const {
        return Value::dictionary(
            {{"uid", "7"},
             {"about_us",
              Value::dictionary({{"logos", Value::array({Value::dictionary({{"img", image("logo1.png")}}),
                                                         Value::dictionary({{"img", image("logo2.png")}})})}})}});
    }
    Value intropage(const std::string& updatedTime = "9") const {
        // Two templates holding three pictures, p1, p2 and p3, plus one page with a title and no
        // picture.
        return Value::dictionary(
            {{"updated_time", updatedTime},
             {"intropage_templates",
              Value::array(
                  {Value::dictionary({{"pages", Value::array({Value::dictionary({{"img", image("p1.png")}}),
                                                              Value::dictionary({{"title", "无图"}}),
                                                              Value::dictionary({{"img", image("p2.png")}})})}}),
                   Value::dictionary({{"pages", Value::array({Value::dictionary({{"img", image("p3.png")}})})}})})}});
    }

    // Every function answers usefully, as on a first launch with the network up.
    void serveFullRun() {
        // Three functions answer as updated and two as plain ok.
        service.reply("get_commoninfo", FixtureReply::updated(commonInfo()));
        service.reply("get_userinfo", FixtureReply::ok(userInfo()));
        service.reply("get_baseinfo", FixtureReply::updated(mainInfo()));
        service.reply("get_user_baseinfo", FixtureReply::ok(baseUserInfo()));
        service.reply("get_intropage_templates", FixtureReply::updated(intropage()));
    }

    // Image paths fetched so far, sorted.
    std::vector<std::string> fetchedImages() {
        std::vector<std::string> paths = images.paths();
        // Sorted so a comparison does not depend on the order in which fetches arrived.
        std::sort(paths.begin(), paths.end());
        return paths;
    }
    std::vector<std::string> functionsRequested() const {
        std::vector<std::string> names;
        // Function names in the order requested, repeats kept, so tests can check both order and
        // count.
        for (const FixtureRequest& request : service.requests()) names.push_back(request.function);
        return names;
    }

    // Reads saved configuration by name through AppUtils; version below reads a key from the
    // standard user defaults.
    static Value stored(const std::string& name) { return AppUtils::getConfigureWithName(name); }
    static Value version(const std::string& key) { return UserDefaults::standard().objectForKey(key); }

    TestEnvironment environment;
    TemporaryHome home;
    FixtureService service;
    TestServer images;
    std::shared_ptr<AppDelegate> delegate;
    std::vector<std::string> events;
    std::vector<ObserverToken> observers;
    // The events list expected when three load successes arrive and no failure.
    const std::vector<std::string> threeSuccesses{"loadsuccess", "loadsuccess", "loadsuccess"};
};
