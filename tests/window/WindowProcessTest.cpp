// The app as a person starts it, each run its own process: `quillora` on a 1280 × 1024 display hands
// over to its window, which fits the display (a --scale that does not fit is lowered, with one line
// saying so), takes clicks on its tab bar, keeps the web pages' data in the app home and nothing in the
// desktop's folders, and ends the app as a close does when destroyed from outside, on any screen and over
// a web page too; without a session bus the file chooser says nothing on the terminal; the scripted mode
// loads neither GTK nor WebKit.

#include <atomic>
#include <filesystem>
#include <fstream>
#include <regex>

#include "account/PersonalHeaderView.h"
#include "account/tempPersonalViewController.h"
#include "platform/automation/ScreenDriver.h"
#include "platform/ui/Button.h"
#include "platform/window/ViewTreeInputSink.h"
#include "platform/window/WindowScale.h"
#include "tests/window/BannerPage.h"
#include "tests/support/fixture/JpegSamples.h"
#include "tests/support/fixture/TestServer.h"
#include "tests/support/xserver/XAppWindow.h"
#include "tests/support/xserver/XScreenshot.h"
#include "tests/support/xserver/XTestInput.h"
#include "tests/window/AppProcess.h"
#include "tests/window/AppWindowTest.h"
#include "tests/window/SavedVariable.h"
#include "platform/UsingPlatform.h"

namespace {

class WindowProcessTest : public AppWindowTest {
protected:
    // The scale the window opens at on the 1280 × 1024 display.
    static constexpr double kScale = 1.75;
    // The tab bar's last tab, the personal centre's, on the phone screen.
    static constexpr Point kPersonalTab{280, 568 - 24};

    void SetUp() override {
        AppWindowTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        pages.handlers().Get("/banner", [this](const httplib::Request&, httplib::Response& response) {
            ++bannerLoads;
            response.set_content("<html><body style=\"background:#ff00ff\"><script>localStorage.seen = 1;</script>"
                                 "</body></html>",
                                 "text/html; charset=utf-8");
        });
        pages.start();
        for (const char* folder : {"data", "cache", "config", "state", "run", "home"})
            std::filesystem::create_directories(folder_ + "/" + folder);
        std::filesystem::permissions(folder_ + "/run", std::filesystem::perms::owner_all);
    }
    void TearDown() override {
        pages.release();
        AppWindowTest::TearDown();
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }

    // `quillora` with `arguments` on the display `display`, its desktop folders all under the test's, its
    // home `appFolder` (the test's own unless given).
    std::unique_ptr<AppProcess> start(const std::vector<std::string>& arguments, const std::string& display,
                                      const std::string& appFolder = "") {
        std::vector<std::string> all{"--api", service.rootPath(), "--home", appFolder.empty() ? appHome() : appFolder};
        all.insert(all.end(), arguments.begin(), arguments.end());
        return std::make_unique<AppProcess>(QUILLORA_EXECUTABLE, all,
                                            std::map<std::string, std::string>{{"DISPLAY", display},
                                                                               {"WAYLAND_DISPLAY", ""},
                                                                               {"HOME", folder_ + "/home"},
                                                                               {"XDG_DATA_HOME", folder_ + "/data"},
                                                                               {"XDG_CACHE_HOME", folder_ + "/cache"},
                                                                               {"XDG_CONFIG_HOME", folder_ + "/config"},
                                                                               {"XDG_STATE_HOME", folder_ + "/state"},
                                                                               {"XDG_RUNTIME_DIR", folder_ + "/run"},
                                                                               {"DBUS_SESSION_BUS_ADDRESS", ""},
                                                                               {"GSETTINGS_BACKEND", ""}},
                                            folder_);
    }
    // The test's own app home: what the test stores there (user defaults) is what the app finds.
    std::string appHome() const { return home.path(); }

    // Waits for the app's window to show the screen; its geometry.
    static std::optional<XAppWindow::Geometry> windowOf(AppProcess& app, XAppWindow& window) {
        waitUntil([&] { return window.find(app.pid()) || !app.running(); });
        return window.geometry();
    }
    // Waits, without running this process's loop, until `done` holds (what the app does in its own).
    static bool waitUntil(const std::function<bool()>& done) {
        const auto deadline = TestDeadline::fromNow();
        while (!done() && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        return done();
    }
    static std::shared_ptr<Image> shot(const XAppWindow& window, const XAppWindow::Geometry& geometry) {
        return xScreenshot(window.id(), 0, 0, geometry.width, geometry.height);
    }
    // Waits until the window shows something other than `before` and has stopped changing (a slide or
    // a fade is over); what it shows then.
    static std::shared_ptr<Image> changedAndSettled(const XAppWindow& window, const XAppWindow::Geometry& geometry,
                                                    const std::shared_ptr<Image>& before) {
        std::shared_ptr<Image> last = before;
        std::shared_ptr<Image> now;
        waitUntil([&] {
            now = shot(window, geometry);
            const bool settled = now && last && now->pixels() == last->pixels() && now->pixels() != before->pixels();
            last = now;
            return settled;
        });
        return now;
    }
    // A click on a point of the phone screen in the window at `geometry`.
    static void click(XTestInput& mouse, const XAppWindow::Geometry& geometry, Point at) {
        mouse.click(geometry.x + static_cast<int>(at.x * kScale), geometry.y + static_cast<int>(at.y * kScale));
    }
    // Where the personal centre's photo and the album button of the sheet it opens lie on the phone
    // screen, as this process lays out the same screens for the replies served.
    std::pair<Point, Point> photoAndAlbum() {
        const auto centre = [](const View& view) {
            const Rect frame = onWindow(view);
            return Point{frame.midX(), frame.midY()};
        };
        ViewTreeInputSink input;
        startApp(1, input);
        ScreenDriver driver;
        EXPECT_TRUE(driver.tap("个人").ok());
        std::shared_ptr<tempPersonalViewController> screen;
        EXPECT_TRUE(spinUntil([&] {
            const auto stack = homeStack();
            screen = std::dynamic_pointer_cast<tempPersonalViewController>(stack ? stack->viewControllers().front()
                                                                                 : nullptr);
            return screen && screen->headView() && idle();
        }));
        std::pair<Point, Point> points;
        if (screen) {
            points.first = centre(*screen->headView()->photoButton());
            EXPECT_TRUE(driver.tapView(screen->headView()->photoButton()).ok());
            std::shared_ptr<View> album;
            EXPECT_TRUE(spinUntil([&] {
                album = driver.find(tempPersonalViewController::kAlbumButton);
                return album && idle();
            }));
            if (album) points.second = centre(*album);
        }
        host.reset();
        launcher.reset();
        endProcess();
        return points;
    }
    // Nothing but the app's own lines on the terminal: no toolkit's or library's complaint.
    static void expectNoComplaints(const std::string& errors) {
        for (const char* complaint : {"Gtk-", "Gdk-", "GLib", "dconf", "CRITICAL", "WARNING", "X Window System error",
                                      "X Error", "BadDrawable", "BadWindow"})
            EXPECT_EQ(errors.find(complaint), std::string::npos) << errors;
    }
    // Whether the window shows the banner page (BannerPage's colour) across a good part of its width.
    static bool showsBannerPage(XAppWindow& window) {
        const auto geometry = window.geometry();
        const auto now = geometry ? shot(window, *geometry) : nullptr;
        return now && std::count_if(now->pixels().begin(), now->pixels().end(), [](std::uint32_t pixel) {
                          return (pixel & 0xFFFFFF) == BannerPage::kColour;
                      }) > geometry->width * 20;
    }
    // Runs the app `tries` times, one after another on `display`, each from a copy of the test's app home
    // as it is now, and destroys its window from outside once `moment` holds for that run (after
    // `startOfRun`), later by a few hundredths of a second each try, all within half a second of it: every
    // run ends as a close does, with status 0 and nothing on the terminal.
    void expectEachDestroyEndsAsAClose(
        const std::string& display, int tries, const std::function<bool(XAppWindow&)>& moment,
        const std::function<void()>& startOfRun = [] {}) {
        for (int run = 0; run < tries; ++run) {
            SCOPED_TRACE("try " + std::to_string(run + 1) + " of " + std::to_string(tries));
            startOfRun();
            const std::string runHome = folder_ + "/run-home";
            std::filesystem::remove_all(runHome);
            std::filesystem::copy(appHome(), runHome, std::filesystem::copy_options::recursive);
            auto app = start({}, display, runHome);
            XAppWindow window;
            ASSERT_TRUE(waitUntil([&] { return (window.find(app->pid()) && moment(window)) || !app->running(); }))
                << app->errors();
            std::this_thread::sleep_for(std::chrono::milliseconds(500 * run / tries));
            window.destroy();
            EXPECT_EQ(app->waitForExit(), 0) << app->errors();
            expectNoComplaints(app->errors());
        }
    }
    // Everything under the desktop's folders (the runtime folder aside: the desktop's settings service
    // keeps its own shared state there).
    std::vector<std::string> desktopFiles() const {
        std::vector<std::string> found;
        for (const char* folder : {"data", "cache", "config", "state", "home"})
            for (const auto& entry : std::filesystem::recursive_directory_iterator(folder_ + "/" + folder))
                found.push_back(entry.path().string());
        return found;
    }

    TestServer pages;
    std::atomic<int> bannerLoads{0};
    std::string folder_ = home.path() + "-desktop";
};

TEST_F(WindowProcessTest, TheWindowFitsTheDisplayTakesClicksOnItsTabBarKeepsItsDataAtHomeAndEndsWhenDestroyed) {
    serveGuestAtHome(pages.url("/banner"), false);
    const SavedVariable display("DISPLAY");
    XvfbServer small(1280, 1024);  // points DISPLAY at itself while it runs
    ASSERT_TRUE(small.running());
    auto app = start({"--log-input"}, small.display());
    XAppWindow window;
    const auto geometry = windowOf(*app, window);
    ASSERT_TRUE(geometry) << app->errors();
    const double scale = WindowScale::largestFitting(Size{320, 568}, Size{1280, 1024}, 4);
    EXPECT_EQ(scale, kScale);
    EXPECT_EQ(geometry->width, 560);
    EXPECT_EQ(geometry->height, 994);
    EXPECT_LE(geometry->x + geometry->width, 1280);
    EXPECT_LE(geometry->y + geometry->height, 1024);

    // Home with its banner page, then a click on the tab bar's last tab.
    ASSERT_TRUE(waitUntil([&] { return bannerLoads > 0 && service.requestCount("get_situation") > 0; }));
    std::this_thread::sleep_for(std::chrono::seconds(2));
    const auto before = shot(window, *geometry);
    ASSERT_TRUE(before);
    XTestInput mouse;
    ASSERT_TRUE(mouse.ok());
    click(mouse, *geometry, kPersonalTab);
    std::string log;
    std::smatch pressed;
    ASSERT_TRUE(waitUntil([&] {
        log = app->errors();
        return std::regex_search(log, pressed, std::regex(R"(input: pointer pressed ([\d.]+),([\d.]+))"));
    })) << app->errors();
    EXPECT_NEAR(std::stod(pressed[1]), kPersonalTab.x, 1);
    EXPECT_NEAR(std::stod(pressed[2]), kPersonalTab.y, 1);
    const auto differs = [&] {
        const auto now = shot(window, *geometry);
        int changed = 0;
        for (std::size_t i = 0; now && i < now->pixels().size(); ++i)
            changed += now->pixels()[i] != before->pixels()[i];
        return changed > geometry->width * geometry->height / 10;
    };
    EXPECT_TRUE(waitUntil(differs)) << "the tab shows another screen";

    EXPECT_TRUE(std::filesystem::exists(appHome() + "/WebKit")) << "the page's storage is in the app home";
    window.destroy();
    EXPECT_EQ(app->waitForExit(), 0) << "a destroyed window ends the app";
    const std::string errors = app->errors();
    expectNoComplaints(errors);
    EXPECT_EQ(errors.find("--scale"), std::string::npos) << errors;
    EXPECT_EQ(desktopFiles(), std::vector<std::string>{}) << "nothing of the app outside its home";
}

TEST_F(WindowProcessTest, AWindowDestroyedJustAfterItShowsEndsTheAppAsACloseEveryTime) {
    serve();
    const SavedVariable display("DISPLAY");
    XvfbServer small(1280, 1024);
    ASSERT_TRUE(small.running());
    // A first launch: the start-up chain and the intro pages, while the window's first frames are drawn.
    expectEachDestroyEndsAsAClose(small.display(), 10, [](XAppWindow&) { return true; });
}

TEST_F(WindowProcessTest, AWindowDestroyedOnHomeEndsTheAppAsACloseEveryTime) {
    const BannerPage banner;
    // Covers of home's projects, the first at once and each of the others a little later, so that
    // pictures arrive, decode and are drawn around the destroy.
    TestServer covers;
    std::atomic<int> coverRequests{0};
    const std::string cover = progressiveJpeg(120, 120);
    covers.handlers().Get(R"(/cover/(\d+)\.jpg)", [&](const httplib::Request& request, httplib::Response& response) {
        ++coverRequests;
        std::this_thread::sleep_for(std::chrono::milliseconds(300) * std::stoi(request.matches[1]));
        response.set_content(cover, "image/jpeg");
    });
    covers.start();
    Value projects = Value::array();
    for (int i = 0; i < 4; ++i)
        projects.append(Value::dictionary(
            {{"stitle", "教材" + std::to_string(i)},
             {"img", Value::dictionary({{"url", covers.url("/cover/" + std::to_string(i) + ".jpg")}})}}));
    const SavedVariable display("DISPLAY");
    XvfbServer small(1280, 1024);
    ASSERT_TRUE(small.running());

    {
        SCOPED_TRACE("over the banner page");
        serveGuestAtHome(banner.url(), false);
        expectEachDestroyEndsAsAClose(small.display(), 4, showsBannerPage);
    }
    {
        SCOPED_TRACE("while covers download");
        service.reply("get_adv_project", FixtureReply::ok(projects));
        expectEachDestroyEndsAsAClose(
            small.display(), 3, [&](XAppWindow&) { return coverRequests > 0; }, [&] { coverRequests = 0; });
    }
    {
        SCOPED_TRACE("offline");
        for (const char* function : {"get_adv_project", "get_home_suggest", "get_situation"})
            service.reply(function, FixtureReply::dropConnection());
        expectEachDestroyEndsAsAClose(
            small.display(), 3, [&](XAppWindow&) { return service.requestCount("get_situation") > 0; },
            [&] { service.clearRequests(); });
    }
}

TEST_F(WindowProcessTest, WithoutASessionBusThePhotoChooserOpensAndCancelsWithNothingOnTheTerminal) {
    gchar* launcher = g_find_program_in_path("dbus-launch");
    const bool canStartABus = launcher != nullptr;
    g_free(launcher);
    if (canStartABus) GTEST_SKIP() << "dbus-launch would start a session bus here";
    serveSignedInAtHome("about:blank", "");
    const auto [photo, album] = photoAndAlbum();
    const SavedVariable display("DISPLAY");
    XvfbServer small(1280, 1024);
    ASSERT_TRUE(small.running());
    auto app = start({"--log-input"}, small.display());
    XAppWindow window;
    const auto geometry = windowOf(*app, window);
    ASSERT_TRUE(geometry) << app->errors();
    XTestInput mouse;
    ASSERT_TRUE(mouse.ok());

    // The personal centre, once its refresh is in; the photo's sheet; its album button.
    ASSERT_TRUE(waitUntil([&] { return service.requestCount("get_situation") > 0; }));
    const std::size_t refreshes = service.requestCount("get_userinfo");
    auto before = changedAndSettled(window, *geometry, std::make_shared<Image>(1, 1, 1));
    // On a loaded machine home can still be changing when it looks settled (the side menu comes after its
    // data), and a click then lands on what comes: the tab is clicked again until the centre asks for the record.
    auto clicked = std::chrono::steady_clock::time_point{};
    ASSERT_TRUE(waitUntil([&] {
        if (std::chrono::steady_clock::now() - clicked > std::chrono::seconds(10)) {
            click(mouse, *geometry, kPersonalTab);
            clicked = std::chrono::steady_clock::now();
        }
        return service.requestCount("get_userinfo") > refreshes;
    })) << app->errors();
    before = changedAndSettled(window, *geometry, before);
    click(mouse, *geometry, photo);
    changedAndSettled(window, *geometry, before);
    click(mouse, *geometry, album);
    XAppWindow chooser;
    ASSERT_TRUE(waitUntil([&] { return chooser.find(app->pid(), "选择照片"); })) << "the file chooser opens";

    chooser.close();
    ASSERT_TRUE(waitUntil([&] { return !chooser.find(app->pid(), "选择照片"); })) << "and cancels";
    window.close();
    EXPECT_EQ(app->waitForExit(), 0) << app->errors();
    expectNoComplaints(app->errors());
}

TEST_F(WindowProcessTest, AScaleThatDoesNotFitIsLoweredWithOneLineAndTheCloseButtonEndsTheApp) {
    serve();
    const SavedVariable display("DISPLAY");
    XvfbServer small(1280, 1024);
    ASSERT_TRUE(small.running());
    auto app = start({"--scale", "2"}, small.display());
    XAppWindow window;
    const auto geometry = windowOf(*app, window);
    ASSERT_TRUE(geometry) << app->errors();
    EXPECT_EQ(geometry->width, 560);
    EXPECT_EQ(geometry->height, 994);
    EXPECT_EQ(app->errors().substr(0, app->errors().find('\n') + 1),
              WindowScale::choose(2, Size{320, 568}, Size{1280, 1024}, 4).lowered + "\n");

    window.close();
    EXPECT_EQ(app->waitForExit(), 0);
}

TEST_F(WindowProcessTest, AnAppHomeThatIsAFileEndsTheAppWithItsReasonBeforeAnyWindow) {
    serve();
    const SavedVariable display("DISPLAY");
    XvfbServer small(1280, 1024);
    ASSERT_TRUE(small.running());
    const std::string file = folder_ + "/home-file";
    std::ofstream(file) << "not a folder";
    auto app = start({"--home", file}, small.display());
    EXPECT_EQ(app->waitForExit(), 2);
    EXPECT_NE(app->errors().find("the app home " + file + " is a file, not a folder"), std::string::npos)
        << app->errors();
    XAppWindow window;
    EXPECT_FALSE(window.find(app->pid()));
    EXPECT_EQ(std::filesystem::file_size(file), std::string("not a folder").size());
}

TEST_F(WindowProcessTest, TheScriptedModeLoadsNeitherGtkNorWebKit) {
    serve();
    auto app = start({"--script", "-"}, "");
    app->write("wait " + std::to_string(static_cast<int>(TestDeadline::kSeconds)) + "\nadvance 1\ndump\n");
    waitUntil([&] { return app->output().find("navigation:") != std::string::npos || !app->running(); });
    ASSERT_NE(app->output().find("navigation:"), std::string::npos) << app->errors();
    std::ifstream file("/proc/" + std::to_string(app->pid()) + "/maps");
    std::ostringstream maps;
    maps << file.rdbuf();
    EXPECT_NE(maps.str().find("libpango"), std::string::npos) << "the maps are the app's";
    for (const char* library : {"libgtk", "libgdk-3", "libwebkit2gtk", "libjavascriptcoregtk"})
        EXPECT_EQ(maps.str().find(library), std::string::npos) << library;
    app->write("quit\n");
    EXPECT_EQ(app->waitForExit(), 0) << app->errors();
}

}  // namespace
