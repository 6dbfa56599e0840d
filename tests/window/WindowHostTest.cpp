// The desktop window under Xvfb: the app launched against the fixture service shows in it exactly as
// the painter paints it, an idle app paints nothing more, and mouse and keyboard sent through the X
// server reach the input sink in points.

#include "tests/support/xserver/XTestInput.h"
#include "tests/window/AppWindowTest.h"
#include "tests/window/RecordingInputSink.h"

namespace {

class WindowHostTest : public AppWindowTest {
protected:
    RecordingInputSink sink;
};

TEST_F(WindowHostTest, TheLaunchedAppShowsAsThePainterPaintsItAndAnIdleAppPaintsNothing) {
    launchApp(2, sink);
    expectShowsAsPainted();
    const auto shown = screenshot();
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->pixelWidth(), 640);
    EXPECT_GT(differingPixels(*shown, Image(640, 1136), 3), 640 * 1136 / 2) << "the window shows a picture";

    const int repaints = host->repaintCount();
    spin(1);
    EXPECT_EQ(host->repaintCount(), repaints) << "nothing changed, nothing painted";
}

TEST_F(WindowHostTest, MouseAndKeysThroughTheXServerReachTheSinkInPoints) {
    XTestInput x;
    ASSERT_TRUE(x.ok()) << "no XTest on the display";
    showBareWindow(2, sink);
    auto at = [&](double px, double py) { return onScreen(Point{px, py}); };
    auto expectEvents = [&](std::vector<std::string> expected) {
        spinUntil([&] { return sink.events.size() >= expected.size(); });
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
    ASSERT_TRUE(spinUntil([&] { return !sink.events.empty() && sink.events.back() == "released 10,140"; }));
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
