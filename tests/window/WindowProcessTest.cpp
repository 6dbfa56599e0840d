// The app as a person starts it, each run its own process: `quillora` on a 1280 × 1024 display hands
// over to its window, which fits the display (a --scale that does not fit is lowered, with one line
// saying so), takes clicks on its tab bar, keeps the web pages' data in the app home and nothing in the
// desktop's folders, and ends the app as a close does when destroyed from outside, on any screen and over
// a web page too; without a session bus the file chooser says nothing on the terminal; the scripted mode
// loads neither GTK nor WebKit.

#include "tests/window/WindowProcessTest.h"

namespace {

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
