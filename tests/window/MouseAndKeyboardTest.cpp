// The app used with a mouse and a keyboard through the X server, as a person at a desktop uses it:
// drags turn the intro pages, a click takes "GO NOW", typing reaches the text field clicked into, the
// wheel scrolls what is under the pointer, a resized window maps clicks to the screen scaled inside it;
// the window keeps showing what the painter paints.

#include <cmath>

#include "platform/automation/ScreenDriver.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextField.h"
#include "platform/window/ViewTreeInputSink.h"
#include "tests/window/AppWindowTest.h"
#include "platform/UsingPlatform.h"

namespace {

class MouseAndKeyboardTest : public AppWindowTest {
protected:
    void SetUp() override {
        AppWindowTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        startXTest();
        ASSERT_TRUE(x->ok()) << "no XTest on the display";
    }

    // A click at the centre of `view`, as it shows in the window.
    void click(const std::shared_ptr<View>& view) {
        const Rect frame = view->convertRectTo(Rect(Point{}, view->bounds().size), nullptr);
        const auto [cx, cy] = onScreen(Point{frame.midX(), frame.midY()});
        x->click(cx, cy);
    }
    // Long enough for a page to settle after the finger lifts.
    static void settle() {
        spin(ScrollView::kAnimationDuration + 0.3);
        ASSERT_TRUE(spinUntil(idle));
    }

    ViewTreeInputSink input;
    ScreenDriver driver;
};

TEST_F(MouseAndKeyboardTest, DragsTurnTheIntroPagesAndAClickOnGoNowReachesTheChooser) {
    launchApp(2, input);
    ASSERT_FALSE(driver.shows("GO NOW"));
    const Size screen = Screen::main().size();
    for (int page = 0; page < 3; ++page) {
        mouseDrag(Point{screen.width * 0.8, screen.height / 2}, Point{screen.width * 0.2, screen.height / 2});
        settle();
    }
    auto go = driver.find("GO NOW");
    ASSERT_TRUE(go) << "three drags show the last page";
    click(go);
    ASSERT_TRUE(spinUntil([&] { return driver.shows("注册") && driver.shows("登录") && driver.shows("游客访问"); }));
    spin(1);
    settle();
    expectShowsAsPainted();
}

TEST_F(MouseAndKeyboardTest, TypingReachesTheClickedFieldAndTheWheelScrollsTheViewUnderThePointer) {
    showBareWindow(2, input);
    auto scroll = std::make_shared<ScrollView>(Rect(0, 100, 320, 300));
    scroll->setContentSize(Size{320, 400});
    auto field = std::make_shared<TextField>(Rect(20, 20, 280, 40));
    field->setPlaceholder("name");
    scroll->addSubview(field);
    window->addSubview(scroll);

    click(field);
    ASSERT_TRUE(spinUntil([&] { return field->isFirstResponder(); }));
    x->type("aB1 x");
    x->key("BackSpace");
    ASSERT_TRUE(spinUntil([&] { return field->text() == "aB1 "; })) << field->text();

    const auto [wx, wy] = onScreen(Point{160, 300});
    x->moveTo(wx, wy);
    x->wheel(true);
    ASSERT_TRUE(spinUntil([&] { return scroll->contentOffset() == Point{0, 40}; }));
    for (int i = 0; i < 3; ++i) x->wheel(true);
    ASSERT_TRUE(spinUntil([&] { return scroll->contentOffset() == Point{0, 100}; })) << "up to the content's end";
    const auto [ox, oy] = onScreen(Point{160, 450});
    x->moveTo(ox, oy);
    x->wheel(false);  // not over the scroll view
    spin(0.2);
    EXPECT_EQ(scroll->contentOffset(), (Point{0, 100}));
    expectShowsAsPainted();
}

TEST_F(MouseAndKeyboardTest, AResizedWindowFitsTheScreenInsideAndAClickOnAScaledButtonTapsIt) {
    showBareWindow(2, input);
    auto button = std::make_shared<Button>(Rect(100, 400, 120, 44));
    button->setBackgroundColor(Color::fromHex(0x2080e0));
    int taps = 0;
    button->addTarget(ControlEvent::TouchUpInside, [&](const auto&) { ++taps; });
    window->addSubview(button);

    gtk_window_resize(GTK_WINDOW(host->toplevel()), 900, 600);
    ASSERT_TRUE(spinUntil([&] { return host->fit().area() == Size{900, 600}; }));
    settle();
    const double scale = 600.0 / 568;
    EXPECT_DOUBLE_EQ(host->fit().scale(), scale);
    EXPECT_EQ(host->fit().origin(), (Point{std::floor((900 - 320 * scale) / 2), 0}));

    const auto [aboveX, aboveY] = onScreen(Point{160, 394});
    x->click(aboveX, aboveY);
    spin(0.3);
    EXPECT_EQ(taps, 0) << "just above the button as it shows";
    click(button);
    ASSERT_TRUE(spinUntil([&] { return taps == 1; })) << "the click maps back to the button";
    expectShowsAsPainted();
    const auto whole = screenshot();
    ASSERT_TRUE(whole);
    EXPECT_EQ(whole->pixels()[static_cast<std::size_t>(300) * whole->pixelWidth() + 10] & 0xFFFFFF, 0u)
        << "black beside the screen";
}

}  // namespace
