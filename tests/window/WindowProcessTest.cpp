// The app as a person starts it, each run its own process: `quillora` on a 1280 × 1024 display hands
// over to its window, which fits the display (a --scale that does not fit is lowered, with one line
// saying so), takes clicks on its tab bar, keeps the web pages' data in the app home and nothing in the
// desktop's folders, and ends the app when closed or destroyed from outside; the scripted mode loads
// neither GTK nor WebKit.

#include <atomic>
#include <filesystem>
#include <fstream>
#include <regex>

#include "platform/window/WindowScale.h"
#include "tests/support/fixture/TestServer.h"
#include "tests/support/xserver/XAppWindow.h"
#include "tests/support/xserver/XScreenshot.h"
#include "tests/support/xserver/XTestInput.h"
#include "tests/window/AppProcess.h"
#include "tests/window/AppWindowTest.h"
#include "platform/UsingPlatform.h"

namespace {

// Puts an environment variable back as it was when the guard goes.
class SavedVariable {
public:
    explicit SavedVariable(const char* name) : name_(name) {
        if (const char* value = std::getenv(name)) value_ = value;
    }
    ~SavedVariable() {
        // The test's other threads never read the environment.
        if (value_) ::setenv(name_, value_->c_str(), 1);  // NOLINT(concurrency-mt-unsafe)
        else ::unsetenv(name_);                           // NOLINT(concurrency-mt-unsafe)
    }
    SavedVariable(const SavedVariable&) = delete;
    SavedVariable& operator=(const SavedVariable&) = delete;

private:
    const char* name_;
    std::optional<std::string> value_;
};

class WindowProcessTest : public AppWindowTest {
protected:
    static constexpr double kStartSeconds = 60;  // the sanitizers make a start slow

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

    // `quillora` with `arguments` on the display `display`, its desktop folders all under the test's.
    std::unique_ptr<AppProcess> start(const std::vector<std::string>& arguments, const std::string& display) {
        std::vector<std::string> all{"--api", service.rootPath(), "--home", appHome()};
        all.insert(all.end(), arguments.begin(), arguments.end());
        return std::make_unique<AppProcess>(QUILLORA_EXECUTABLE, all,
                                            std::map<std::string, std::string>{{"DISPLAY", display},
                                                                               {"WAYLAND_DISPLAY", ""},
                                                                               {"HOME", folder_ + "/home"},
                                                                               {"XDG_DATA_HOME", folder_ + "/data"},
                                                                               {"XDG_CACHE_HOME", folder_ + "/cache"},
                                                                               {"XDG_CONFIG_HOME", folder_ + "/config"},
                                                                               {"XDG_STATE_HOME", folder_ + "/state"},
                                                                               {"XDG_RUNTIME_DIR", folder_ + "/run"}},
                                            folder_);
    }
    // The test's own app home: what the test stores there (user defaults) is what the app finds.
    std::string appHome() const { return home.path(); }

    // Waits for the app's window to show the screen; its geometry.
    std::optional<XAppWindow::Geometry> windowOf(AppProcess& app, XAppWindow& window) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(kStartSeconds);
        while (!window.find(app.pid()) && app.running() && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        return window.geometry();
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
    EXPECT_EQ(scale, 1.75);
    EXPECT_EQ(geometry->width, 560);
    EXPECT_EQ(geometry->height, 994);
    EXPECT_LE(geometry->x + geometry->width, 1280);
    EXPECT_LE(geometry->y + geometry->height, 1024);

    // Home with its banner page, then a click on the tab bar's last tab.
    const auto waitUntil = [](const std::function<bool()>& done, double seconds) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!done() && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        return done();
    };
    ASSERT_TRUE(waitUntil([&] { return bannerLoads > 0 && service.requestCount("get_situation") > 0; }, kStartSeconds));
    std::this_thread::sleep_for(std::chrono::seconds(2));
    const auto before = xScreenshot(window.id(), 0, 0, geometry->width, geometry->height);
    ASSERT_TRUE(before);
    XTestInput mouse;
    ASSERT_TRUE(mouse.ok());
    const Point tab{280, 568 - 24};
    mouse.click(geometry->x + static_cast<int>(tab.x * scale), geometry->y + static_cast<int>(tab.y * scale));
    std::string log;
    std::smatch pressed;
    ASSERT_TRUE(waitUntil(
        [&] {
            log = app->errors();
            return std::regex_search(log, pressed, std::regex(R"(input: pointer pressed ([\d.]+),([\d.]+))"));
        },
        10))
        << app->errors();
    EXPECT_NEAR(std::stod(pressed[1]), tab.x, 1);
    EXPECT_NEAR(std::stod(pressed[2]), tab.y, 1);
    const auto differs = [&] {
        const auto now = xScreenshot(window.id(), 0, 0, geometry->width, geometry->height);
        int changed = 0;
        for (std::size_t i = 0; now && i < now->pixels().size(); ++i)
            changed += now->pixels()[i] != before->pixels()[i];
        return changed > geometry->width * geometry->height / 10;
    };
    EXPECT_TRUE(waitUntil(differs, 10)) << "the tab shows another screen";

    EXPECT_TRUE(std::filesystem::exists(appHome() + "/WebKit")) << "the page's storage is in the app home";
    window.destroy();
    EXPECT_EQ(app->waitForExit(30), 0) << "a destroyed window ends the app";
    const std::string errors = app->errors();
    for (const char* complaint : {"Gtk-", "GLib-", "CRITICAL", "WARNING", "--scale"})
        EXPECT_EQ(errors.find(complaint), std::string::npos) << errors;
    EXPECT_EQ(desktopFiles(), std::vector<std::string>{}) << "nothing of the app outside its home";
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
    EXPECT_EQ(app->waitForExit(30), 0);
}

TEST_F(WindowProcessTest, AnAppHomeThatIsAFileEndsTheAppWithItsReasonBeforeAnyWindow) {
    serve();
    const SavedVariable display("DISPLAY");
    XvfbServer small(1280, 1024);
    ASSERT_TRUE(small.running());
    const std::string file = folder_ + "/home-file";
    std::ofstream(file) << "not a folder";
    auto app = start({"--home", file}, small.display());
    EXPECT_EQ(app->waitForExit(kStartSeconds), 2);
    EXPECT_NE(app->errors().find("the app home " + file + " is a file, not a folder"), std::string::npos)
        << app->errors();
    XAppWindow window;
    EXPECT_FALSE(window.find(app->pid()));
    EXPECT_EQ(std::filesystem::file_size(file), std::string("not a folder").size());
}

TEST_F(WindowProcessTest, TheScriptedModeLoadsNeitherGtkNorWebKit) {
    serve();
    auto app = start({"--script", "-"}, "");
    app->write("wait\nadvance 1\ndump\n");
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (app->output().find("navigation:") == std::string::npos && app->running() &&
           std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    ASSERT_NE(app->output().find("navigation:"), std::string::npos) << app->errors();
    std::ifstream file("/proc/" + std::to_string(app->pid()) + "/maps");
    std::ostringstream maps;
    maps << file.rdbuf();
    EXPECT_NE(maps.str().find("libpango"), std::string::npos) << "the maps are the app's";
    for (const char* library : {"libgtk", "libgdk-3", "libwebkit2gtk", "libjavascriptcoregtk"})
        EXPECT_EQ(maps.str().find(library), std::string::npos) << library;
    app->write("quit\n");
    EXPECT_EQ(app->waitForExit(30), 0) << app->errors();
}

}  // namespace
