#pragma once
// The app as a person starts it, each run its own process, on a display of its own: its desktop folders
// under the test's, the banner page it loads counted, and what it must not print on the terminal.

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
