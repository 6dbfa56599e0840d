// Pagers in the window, under Xvfb: a sideways drag over home's banner page turns the banner pager while
// a click still reaches the page, and the news pager's back chevron stays on a 320-point screen and pops.

#include <gtk/gtk.h>

#include "core/ScreenRegistry.h"
#include "home/BannerHeader.h"
#include "platform/automation/ScreenDriver.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/WebView.h"
#include "platform/ui/WebViewBackend.h"
#include "platform/window/ViewTreeInputSink.h"
#include "tests/support/fixture/TestServer.h"
#include "tests/window/AppWindowTest.h"
#include "platform/UsingPlatform.h"

namespace {

// Two banner pages, each all of its own colour; a click on the first retitles it.
class TwoBanners {
public:
    // Each page's CSS background as 24-bit RGB, the form pixelsOf takes, so counting these pixels
    // inside the pager's frame tells which banner shows.
    static constexpr std::uint32_t kFirst = 0xFF00FF;
    static constexpr std::uint32_t kSecond = 0x00FF00;

    // Both routes are added to the server's handlers before start() is called.
    TwoBanners() {
        page("/first", "#ff00ff", "<script>document.onclick=function(){document.title='clicked'}</script>");
        page("/second", "#00ff00", "");
        server.start();
    }
    std::string url(const std::string& path) const { return server.url(path); }

    TestServer server;

private:
    // Each page has no margin and is 100vh tall, so one colour fills the pager's frame; the first
    // page's script retitles its document to 'clicked' on any click, which the test reads through
    // the web view's backend.
    void page(const std::string& path, const std::string& colour, const std::string& script) {
        server.handlers().Get(path, [colour, script](const httplib::Request&, httplib::Response& response) {
            response.set_content("<html><head><title>banner</title></head><body style=\"margin:0;height:100vh;"
                                 "background:" +
                                     colour + "\">" + script + "</body></html>",
                                 "text/html; charset=utf-8");
        });
    }
};

class PagersInWindowTest : public AppWindowTest {
protected:
    // The commoninfo style gives a red bar with white titles, which the chevron test checks by
    // colour, and the two suggests give the banner pager its two pages; all replies are set before
    // startApp.
    void SetUp() override {
        AppWindowTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        startXTest();
        ASSERT_TRUE(x->ok()) << "no XTest on the display";
        serveGuestAtHome(banners.url("/first"), false);
        // The theme's bar: white titles on red.
        Value info = service.commonInfo();
        info.set("style", Value::dictionary(
                              {{"color", Value::dictionary({{"fontcolor_1", "ffffff"}, {"bgcolor_1", "e04b4b"}})}}));
        service.reply("get_commoninfo", FixtureReply::updated(info));
        service.reply("get_home_suggest",
                      FixtureReply::ok(Value::dictionary(
                          {{"suggests", Value::array({Value::dictionary({{"url", banners.url("/first")}}),
                                                      Value::dictionary({{"url", banners.url("/second")}})})}})));
        startApp(1, input);
    }
    // The banner server is released before the base fixture tears down.
    void TearDown() override {
        banners.server.release();
        AppWindowTest::TearDown();
    }

    // Turns a point in window coordinates into screen coordinates, then clicks there through
    // XTest.
    void click(Point at) {
        const auto [cx, cy] = onScreen(at);
        x->click(cx, cy);
    }

    TwoBanners banners;
    ViewTreeInputSink input;
    ScreenDriver driver;
};

TEST_F(PagersInWindowTest, ASidewaysDragOverTheBannerShowsTheSecondBannerWhileAClickReachesThePage) {
    std::shared_ptr<BannerHeader> header;
    // The header may not be visible yet, so Visibility::Any; the pager is ready once its content
    // is wider than its bounds, that is, once both pages are laid out.
    ASSERT_TRUE(spinUntil([&] {
        const auto found = driver.findType("BannerHeader", Visibility::Any);
        header = found.empty() ? nullptr : std::dynamic_pointer_cast<BannerHeader>(found.front());
        return header && header->pager() && header->pager()->contentSize().width > header->pager()->bounds().width();
    })) << driver.dump();
    const auto pager = header->pager();
    const Rect frame = onWindow(*pager);
    // More than half the frame's pixels in the first colour means the first page fills the pager.
    ASSERT_TRUE(screenUntil([&] { return pixelsOf(TwoBanners::kFirst, frame) > area(frame) * 0.5; }))
        << "the first banner shows";
    ASSERT_EQ(pager->contentOffset().x, 0);

    // A click is the page's: its script runs.
    std::shared_ptr<WebView> first;
    // Of the pager's web views, the first page is the one whose frame starts at x 0.
    for (const auto& view : pager->subviews())
        if (auto web = std::dynamic_pointer_cast<WebView>(view); web && web->frame().minX() == 0) first = web;
    ASSERT_TRUE(first && first->backend());
    click(Point{frame.midX(), frame.midY()});
    EXPECT_TRUE(spinUntil([&] { return first->backend()->title() == "clicked"; })) << "the click reached the page";
    EXPECT_EQ(pager->contentOffset().x, 0) << "a click turns nothing";

    // A drag up or down goes to the page and turns nothing; the next sideways drag is the pager's again.
    mouseDrag(Point{frame.midX(), frame.minY() + 10}, Point{frame.midX(), frame.maxY() - 10});
    // Half a second for a vertical drag to move the pager, if it were going to.
    spin(0.5);
    EXPECT_EQ(pager->contentOffset().x, 0) << "a vertical drag turns nothing";

    // Drags right to left, starting and ending 40 points inside the frame's edges; a turn by one
    // page leaves contentOffset.x equal to one bounds width.
    mouseDrag(Point{frame.maxX() - 40, frame.midY()}, Point{frame.minX() + 40, frame.midY()});
    EXPECT_TRUE(spinUntil([&] { return pager->contentOffset().x == pager->bounds().width() && idle(); }))
        << "the pager turned to the second banner";
    EXPECT_TRUE(screenUntil([&] { return pixelsOf(TwoBanners::kSecond, frame) > area(frame) * 0.5; }))
        << "the second banner shows";
}

TEST_F(PagersInWindowTest, TheNewsPagersBackChevronShowsOnA320PointScreenAndPops) {
    // The chevron checks below are about a screen 320 points wide.
    ASSERT_EQ(Screen::main().size().width, 320);
    // An empty message list for the news screen.
    service.reply("get_guide_msg_list", FixtureReply::ok(Value::array()));
    const auto stack = homeStack();
    ASSERT_TRUE(stack);
    // The push runs on the main run loop rather than on the test's thread.
    RunLoop::main().post([stack] {
        stack->pushViewController(ScreenRegistry::shared().makeScreen("CustSegmentViewController"), false);
    });
    // A stack of two means the news screen sits on top of home, so a back button exists.
    ASSERT_TRUE(spinUntil([&] { return stack->viewControllers().size() == 2 && idle(); }));
    settlePicture();
    const auto bar = stack->navigationBar();
    const auto back = bar->backButton();
    ASSERT_TRUE(back);
    const Rect frame = onWindow(*back);
    // The chevron keeps its full width, starts inside the window's left edge and ends where the
    // title's content view begins.
    EXPECT_GE(frame.width(), NavigationBar::kBackChevronWidth);
    EXPECT_GE(frame.minX(), 0);
    EXPECT_LE(frame.maxX(), onWindow(*bar->titleContentView()).minX()) << "clear of the segment";
    // The chevron is drawn in the theme's title colour, which reads on the theme's bar.
    EXPECT_EQ(bar->backTint(), Color::white());
    // More than 10 white pixels inside its frame, and none in the 6-point strip just right of it.
    EXPECT_GT(pixelsOf(0xFFFFFF, frame), 10) << "the chevron shows";
    EXPECT_EQ(pixelsOf(0xFFFFFF, Rect(frame.maxX() + 1, frame.minY(), 6, frame.height())), 0)
        << "what lies beside it is the bar";

    // Clicks 8 points in from the chevron's left edge, at half its height.
    click(Point{frame.minX() + 8, frame.midY()});
    // The stack back at one controller shows that the pop happened.
    EXPECT_TRUE(spinUntil([&] { return stack->viewControllers().size() == 1; })) << "the chevron went back";
}

}  // namespace
