// The desktop window under Xvfb: the app launched against the fixture service shows in it exactly as
// the painter paints it, an idle app paints nothing more, and mouse and keyboard sent through the X
// server reach the input sink in points.

#include <algorithm>
#include <cstdlib>

#include "app/AppLauncher.h"
#include "platform/render/Painter.h"
#include "platform/ui/Application.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"
#include "tests/support/fixture/FixtureService.h"
#include "tests/support/fixture/TemporaryHome.h"
#include "tests/support/xserver/XTestInput.h"
#include "tests/window/RecordingInputSink.h"
#include "tests/window/WindowTest.h"

namespace {

// Pixels whose colour differs by more than `tolerance` in any channel.
int differingPixels(const Image& a, const Image& b, int tolerance) {
    int differing = 0;
    for (std::size_t i = 0; i < a.pixels().size(); ++i) {
        const std::uint32_t p = a.pixels()[i], q = b.pixels()[i];
        for (int shift : {0, 8, 16}) {
            if (std::abs(static_cast<int>((p >> shift) & 0xFF) - static_cast<int>((q >> shift) & 0xFF)) > tolerance) {
                ++differing;
                break;
            }
        }
    }
    return differing;
}

class WindowHostTest : public WindowTest {
protected:
    void serve() {
        service.reply("get_commoninfo", FixtureReply::updated(service.commonInfo()));
        service.reply("get_userinfo", FixtureReply::ok(Value::dictionary(
                                          {{"city", "1101"}, {"city_name", "北京"}, {"registered", "0"}, {"bool", "0"}})));
        service.reply("get_baseinfo", FixtureReply::updated(Value::dictionary(
                                          {{"exam_structure", Value::array()}, {"guide_category", Value::array()}})));
        service.reply("get_user_baseinfo", FixtureReply::ok(Value::dictionary({{"uid", "7"}})));
        service.reply("get_intropage_templates", FixtureReply::refusal("无"));
    }
    static bool idle() { return RunLoop::main().externalWorkCount() == 0 && !RunLoop::main().hasPostedTasks(); }

    // A bare key window in a window host at `scale`, taking input into `sink`.
    void showBareWindow(double scale, WindowInputSink& sink) {
        window = std::make_shared<Window>();
        window->setBackgroundColor(Color::white());
        window->makeKeyAndVisible();
        host = std::make_unique<WindowHost>(Screen::main().size(), scale, sink);
        host->show();
        settlePicture();
    }

    TemporaryHome home;
    FixtureService service;
    RecordingInputSink sink;
    std::shared_ptr<Window> window;
};

TEST_F(WindowHostTest, TheLaunchedAppShowsAsThePainterPaintsItAndAnIdleAppPaintsNothing) {
    serve();
    CommandLineSettings settings;
    settings.apiHost = service.rootPath();
    settings.home = home.path();
    AppLauncher launcher(settings);
    launcher.launch();
    constexpr double scale = 2;
    host = std::make_unique<WindowHost>(Screen::main().size(), scale, sink);
    host->show();

    // The start-up chain's replies in, the intro shown, its fades over.
    ASSERT_TRUE(spinUntil([&] { return idle() && service.requestCount("get_userinfo") > 0; }));
    spin(1);
    ASSERT_TRUE(spinUntil(idle));
    settlePicture();
    const auto shown = screenshot();
    const auto painted = Painter(scale).paint(*Application::shared().keyWindow());
    ASSERT_TRUE(shown && painted);
    ASSERT_EQ(shown->pixelWidth(), painted->pixelWidth());
    ASSERT_EQ(shown->pixelHeight(), painted->pixelHeight());
    EXPECT_EQ(shown->pixelWidth(), 640);
    const int allowed = static_cast<int>(shown->pixels().size() / 1000);
    EXPECT_LE(differingPixels(*shown, *painted, 3), allowed);
    EXPECT_GT(differingPixels(*shown, Image(640, 1136), 3), 640 * 1136 / 2) << "the window shows a picture";

    const int repaints = host->repaintCount();
    spin(1);
    EXPECT_EQ(host->repaintCount(), repaints) << "nothing changed, nothing painted";
}

TEST_F(WindowHostTest, MouseAndKeysThroughTheXServerReachTheSinkInPoints) {
    XTestInput x;
    ASSERT_TRUE(x.ok()) << "no XTest on the display";
    showBareWindow(2, sink);
    int left = 0, top = 0;
    pictureOrigin(left, top);
    auto at = [&](double px, double py) { return std::pair{left + static_cast<int>(px * 2), top + static_cast<int>(py * 2)}; };
    auto expectEvents = [&](std::vector<std::string> expected) {
        spinUntil([&] { return sink.events.size() >= expected.size(); }, 5);
        spin(0.1);
        EXPECT_EQ(sink.events, expected);
        sink.events.clear();
    };

    auto [cx, cy] = at(50, 80);
    x.click(cx, cy);
    expectEvents({"pressed 50,80", "released 50,80"});

    x.moveTo(at(20, 20).first, at(20, 20).second);  // no button: not a touch
    auto [fx, fy] = at(10, 100);
    auto [tx, ty] = at(10, 140);
    x.drag(fx, fy, tx, ty, 2);
    // GTK merges the moves that arrive within one frame: the last one always comes through.
    ASSERT_TRUE(spinUntil([&] { return !sink.events.empty() && sink.events.back() == "released 10,140"; }, 5));
    EXPECT_EQ(sink.events.front(), "pressed 10,100");
    EXPECT_EQ(sink.events.at(sink.events.size() - 2), "moved 10,140");
    sink.events.clear();

    x.moveTo(cx, cy);
    x.wheel(true);
    x.wheel(false);
    expectEvents({"wheel 50,80 by 0,40", "wheel 50,80 by 0,-40"});

    x.type("aB1");
    x.key("BackSpace");
    x.key("Return");
    expectEvents({"text a", "text B", "text 1", "backspace", "return"});
}

}  // namespace
