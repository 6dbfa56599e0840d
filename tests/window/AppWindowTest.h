#pragma once
// The app launched into a window host against the fixture service, and what tests compare it with: the
// painter's picture of the same screen, and points of the phone screen as X screen pixels for XTest.

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <utility>

#include "app/AppLauncher.h"
#include "platform/render/Painter.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/Application.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"
#include "tests/support/fixture/FixtureService.h"
#include "tests/support/fixture/TemporaryHome.h"
#include "tests/support/xserver/XTestInput.h"
#include "tests/support/TestDeadline.h"
#include "platform/window/ScreenFit.h"
#include "tests/window/WindowTest.h"
#include "platform/UsingPlatform.h"

class AppWindowTest : public WindowTest {
protected:
    void TearDown() override {
        host.reset();
        launcher.reset();
        WindowTest::TearDown();
    }

    // The replies of a first launch: the intro pages, then the chooser.
    void serve() {
        service.reply("get_commoninfo", FixtureReply::updated(service.commonInfo()));
        service.reply("get_userinfo",
                      FixtureReply::ok(Value::dictionary(
                          {{"city", "1101"}, {"city_name", "北京"}, {"registered", "0"}, {"bool", "0"}})));
        service.reply("get_baseinfo", FixtureReply::updated(Value::dictionary(
                                          {{"exam_structure", Value::array()}, {"guide_category", Value::array()}})));
        service.reply("get_user_baseinfo", FixtureReply::ok(Value::dictionary({{"uid", "7"}})));
        service.reply("get_intropage_templates", FixtureReply::refusal("无"));
    }
    static bool idle() { return RunLoop::main().externalWorkCount() == 0 && !RunLoop::main().hasPostedTasks(); }

    // The replies for a guest of exam "E1", subject "S1" in 北京: the tab bar with home, whose banner is
    // the page at `bannerURL`, and a side menu of the exam's two subjects. `firstVisit`: home opens the
    // side menu. The intro pages were seen on an earlier launch.
    void serveGuestAtHome(const std::string& bannerURL, bool firstVisit) {
        UserDefaults::standard().setObject("Guide", true);
        if (!firstVisit) UserDefaults::standard().setObject("showLeft", Value("YES"));
        const Value chapters = Value::array({Value::dictionary({{"id", "101"}, {"n", "会计概述"}, {"kp", 3}})});
        const Value exams = Value::array({Value::dictionary(
            {{"k", "E1"},
             {"n", "初级会计职称"},
             {"subjects",
              Value::array({Value::dictionary({{"k", "S1"}, {"n", "初级会计实务"}, {"points", chapters}}),
                            Value::dictionary({{"k", "S2"}, {"n", "经济法基础"}, {"points", Value::array()}})})}})});
        service.reply("get_commoninfo", FixtureReply::updated(service.commonInfo()));
        service.reply("get_userinfo", FixtureReply::ok(Value::dictionary({{"city", "1101"},
                                                                          {"city_name", "北京"},
                                                                          {"registered", "0"},
                                                                          {"bool", "1"},
                                                                          {"exam", "E1"},
                                                                          {"subject", "S1"}})));
        service.reply("get_baseinfo", FixtureReply::updated(Value::dictionary(
                                          {{"exam_structure", exams}, {"guide_category", Value::array()}})));
        service.reply("get_user_baseinfo", FixtureReply::ok(Value::dictionary({{"uid", "7"}})));
        service.reply("get_intropage_templates", FixtureReply::refusal("无"));
        service.reply("get_adv_project", FixtureReply::ok(Value::array()));
        service.reply("get_home_suggest",
                      FixtureReply::ok(
                          Value::dictionary({{"suggests", Value::array({Value::dictionary({{"url", bannerURL}})})}})));
        service.reply("get_situation",
                      FixtureReply::ok(Value::dictionary({{"subjects", Value::array()}, {"user_wrongs", 0}})));
    }

    // The same for the account of 小林同学, signed in, whose exam date is `examDate`.
    void serveSignedInAtHome(const std::string& bannerURL, const std::string& examDate) {
        serveGuestAtHome(bannerURL, false);
        const Value record = Value::dictionary({{"city", "1101"},
                                                {"city_name", "北京"},
                                                {"registered", "1"},
                                                {"bool", "0"},
                                                {"exam", "E1"},
                                                {"subject", "S1"},
                                                {"nickname", "小林同学"},
                                                {"mobile", "13800138000"},
                                                {"exam_schedule", examDate}});
        service.reply("get_userinfo", FixtureReply::ok(record));
        service.reply("update_userinfo", FixtureReply::ok(Value::dictionary({{"userinfo", record}})));
    }

    // Launches the app in a window at `scale` taking input into `sink`, until the start-up chain's
    // replies are in and the intro's fades are over.
    void launchApp(double scale, WindowInputSink& sink) {
        serve();
        startApp(scale, sink);
    }

    // The same with the replies already set.
    void startApp(double scale, WindowInputSink& sink) {
        CommandLineSettings settings;
        settings.apiHost = service.rootPath();
        settings.home = home.path();
        launcher = std::make_unique<AppLauncher>(settings);
        launcher->launch();
        host = std::make_unique<WindowHost>(Screen::main().size(), scale, sink, home.path());
        host->show();
        ASSERT_TRUE(spinUntil([&] { return idle() && service.requestCount("get_userinfo") > 0; }));
        spin(1);
        ASSERT_TRUE(spinUntil(idle));
    }

    // A bare white key window in a window host at `scale`, taking input into `sink`.
    void showBareWindow(double scale, WindowInputSink& sink) {
        window = std::make_shared<Window>();
        window->setBackgroundColor(Color::white());
        window->makeKeyAndVisible();
        host = std::make_unique<WindowHost>(Screen::main().size(), scale, sink, home.path());
        host->show();
        settlePicture();
    }

    // Where a point of the phone screen is on the X screen, through the screen's fit in the window.
    std::pair<int, int> onScreen(Point p) const {
        int left = 0, top = 0;
        pictureOrigin(left, top);
        const Rect at = host->fit().toPixels(Rect(p, Size{}));
        return {left + static_cast<int>(at.x()), top + static_cast<int>(at.y())};
    }

    // Clicks and keys through XTest, on the test's display (up only once SetUp has run).
    void startXTest() { x = std::make_unique<XTestInput>(); }
    // Drags the mouse from one point of the phone screen to another.
    void mouseDrag(Point from, Point to) const {
        const auto [fromX, fromY] = onScreen(from);
        const auto [toX, toY] = onScreen(to);
        x->drag(fromX, fromY, toX, toY);
    }
    // The navigation stack of the tab shown.
    static std::shared_ptr<NavigationController> homeStack() {
        auto root = Application::shared().keyWindow()->rootViewController();
        auto tabs = std::dynamic_pointer_cast<TabBarController>(root ? root->presentedViewController() : nullptr);
        return std::dynamic_pointer_cast<NavigationController>(tabs ? tabs->selectedViewController() : nullptr);
    }

    // The phone screen's part of the window, as the X server shows it: its whole pixels (at a scale
    // that is not whole, the last row and column are partly the black around it).
    std::shared_ptr<Image> screenShown() const {
        const ScreenFit& fit = host->fit();
        const Rect screen = fit.toPixels(Rect(Point{}, fit.screen()));
        return xScreenshot(host->pictureArea(), static_cast<int>(screen.x()), static_cast<int>(screen.y()),
                           static_cast<int>(std::floor(screen.width() + 1e-6)),
                           static_cast<int>(std::floor(screen.height() + 1e-6)));
    }

    // The window as the X server shows it equals the painter's picture of the key window, but for
    // anti-aliasing noise.
    void expectShowsAsPainted() {
        settlePicture();
        const auto shown = screenShown();
        const auto painted = Painter(host->fit().scale()).paint(*Application::shared().keyWindow());
        ASSERT_TRUE(shown && painted);
        // The painter's picture also has the partly covered last row or column of a scale that is not whole.
        const Size screen = host->fit().screen();
        const double scale = host->fit().scale();
        ASSERT_EQ(painted->pixelWidth(), static_cast<int>(std::ceil(screen.width * scale - 1e-6)));
        ASSERT_EQ(shown->pixelWidth(), static_cast<int>(std::floor(screen.width * scale + 1e-6)));
        ASSERT_EQ(painted->pixelHeight(), static_cast<int>(std::ceil(screen.height * scale - 1e-6)));
        ASSERT_EQ(shown->pixelHeight(), static_cast<int>(std::floor(screen.height * scale + 1e-6)));
        const int allowed = static_cast<int>(shown->pixels().size() / 1000);
        EXPECT_LE(differingPixels(*shown, *painted, 3), allowed);
    }

    // Pixels of `colour` (0xRRGGBB) inside `frame` (points) of the screen as the X server shows it.
    int pixelsOf(std::uint32_t colour, Rect frame) const {
        const auto shown = screenShown();
        if (!shown) return -1;
        const Rect pixels = Rect(Point{}, host->fit().screen()).intersection(frame);
        const double scale = host->fit().scale();
        const int right = std::min(shown->pixelWidth(), static_cast<int>(pixels.maxX() * scale));
        const int bottom = std::min(shown->pixelHeight(), static_cast<int>(pixels.maxY() * scale));
        int count = 0;
        for (int y = static_cast<int>(pixels.minY() * scale); y < bottom; ++y)
            for (int x = static_cast<int>(pixels.minX() * scale); x < right; ++x)
                if ((shown->pixels()[static_cast<std::size_t>(y) * shown->pixelWidth() + x] & 0xFFFFFF) == colour)
                    ++count;
        return count;
    }
    // Like spinUntil for a condition read from screenshots: the checks, slow as they are, leave GTK time
    // to lay out and draw in between (its drawing waits until nothing more urgent is ready).
    static bool screenUntil(const std::function<bool()>& shown, double seconds = TestDeadline::kSeconds) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        do {
            spin(0.2);
            if (shown()) return true;
        } while (std::chrono::steady_clock::now() < deadline);
        return false;
    }
    static double area(Rect frame) { return frame.width() * frame.height(); }
    // Where `view` shows in the window (a scroll view: what shows of its content).
    static Rect onWindow(const View& view) { return view.convertRectTo(view.bounds(), nullptr); }

    // Pixels of `a` whose colour differs by more than `tolerance` in any channel from the same pixel of
    // `b`, which may be larger.
    static int differingPixels(const Image& a, const Image& b, int tolerance) {
        int differing = 0;
        for (int y = 0; y < a.pixelHeight(); ++y) {
            for (int x = 0; x < a.pixelWidth(); ++x) {
                const std::uint32_t p = a.pixels()[static_cast<std::size_t>(y) * a.pixelWidth() + x];
                const std::uint32_t q = b.pixels()[static_cast<std::size_t>(y) * b.pixelWidth() + x];
                for (int shift : {0, 8, 16}) {
                    if (std::abs(static_cast<int>((p >> shift) & 0xFF) - static_cast<int>((q >> shift) & 0xFF)) >
                        tolerance) {
                        ++differing;
                        break;
                    }
                }
            }
        }
        return differing;
    }

    TemporaryHome home;
    FixtureService service;
    std::unique_ptr<AppLauncher> launcher;
    std::shared_ptr<Window> window;
    std::unique_ptr<XTestInput> x;  // once startXTest() has run
};
