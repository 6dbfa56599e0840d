// Web pages in their place, under Xvfb: a page shows only where its web view shows on the screen. The
// side menu of home's first visit and an alert show over a page as painted, and the page is back once
// they are gone; a view over part of a page shows there and takes the clicks there, and text over a page
// shows its letters with the page around them.

#include "core/AppUtils.h"
#include "home/BannerHeader.h"
#include "platform/automation/ScreenDriver.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/WebView.h"
#include "platform/window/ViewTreeInputSink.h"
#include "tests/window/BannerPage.h"
#include "tests/support/xserver/XTestInput.h"
#include "tests/window/AppWindowTest.h"
#include "platform/UsingPlatform.h"

namespace {

class WebPagesInPlaceTest : public AppWindowTest {
protected:
    static constexpr std::uint32_t kPageColour = BannerPage::kColour;

    void TearDown() override {
        pages.server.release();
        AppWindowTest::TearDown();
    }

    int pagePixels(Rect frame) const { return pixelsOf(kPageColour, frame); }

    BannerPage pages;
    ViewTreeInputSink input;
};

TEST_F(WebPagesInPlaceTest, HomesFirstVisitShowsTheSideMenusRowsOverTheBannerPageAndThePageOnceTheMenuCloses) {
    serveGuestAtHome(pages.url(), true);
    startApp(1, input);
    ScreenDriver driver;
    std::shared_ptr<WebView> banner;
    ASSERT_TRUE(spinUntil([&] {
        banner = std::dynamic_pointer_cast<WebView>(driver.findTag(BannerHeader::kPageTag, Visibility::Any));
        return banner && !banner->isLoading() && banner->currentURL() == pages.url() && idle();
    })) << "the banner's page loads";
    const auto row = driver.find("经济法基础");
    ASSERT_TRUE(row) << "the side menu is open";
    const Rect bannerFrame = onWindow(*banner);
    ASSERT_TRUE(onWindow(*row).intersects(bannerFrame)) << "the menu's rows lie over the banner";
    EXPECT_TRUE(screenUntil([&] { return pagePixels(bannerFrame) == 0; }))
        << "nothing of the page shows through the menu or its backdrop";
    expectShowsAsPainted();

    XTestInput x;
    ASSERT_TRUE(x.ok());
    const auto [outsideX, outsideY] = onScreen(Point{Screen::main().size().width - 10, 300});
    x.click(outsideX, outsideY);  // on the backdrop: the menu closes
    ASSERT_TRUE(spinUntil([&] { return !driver.shows("经济法基础"); }));
    ASSERT_TRUE(screenUntil([&] { return pagePixels(bannerFrame) > area(bannerFrame) * 0.9; }))
        << "the page shows in its place again: " << pagePixels(bannerFrame) << " of " << area(bannerFrame);

    // Opened again over the page now drawn (once the menu has slid away: a menu opened while it slides
    // is taken off when the slide ends): the menu shows there, not the page.
    spin(1);
    RunLoop::main().post([] { AppUtils::showLeftView(); });  // what home's menu button does
    ASSERT_TRUE(spinUntil([&] { return driver.shows("经济法基础"); }));
    EXPECT_TRUE(screenUntil([&] { return pagePixels(bannerFrame) == 0; }));
    expectShowsAsPainted();
}

TEST_F(WebPagesInPlaceTest, AnAlertOverAPageShowsTheAlertAndThePageComesBackAfterIt) {
    showBareWindow(1, input);
    auto page = std::make_shared<WebView>(Rect(0, 64, 320, 440));
    window->addSubview(page);
    page->loadRequest(pages.url());
    const Rect frame = page->frame();
    ASSERT_TRUE(screenUntil([&] { return pagePixels(frame) > area(frame) * 0.9; })) << "the page shows";

    auto alert = std::make_shared<AlertView>("提示", "网页上方的提示", "确定", std::vector<std::string>{});
    RunLoop::main().post([alert] { alert->show(); });  // as a reply would show it, on a run-loop turn
    EXPECT_TRUE(screenUntil([&] { return pagePixels(frame) == 0; })) << "the alert hides the page";
    expectShowsAsPainted();

    const auto ok = ScreenDriver().find("确定");
    ASSERT_TRUE(ok);
    const Rect button = onWindow(*ok);
    const auto [x, y] = onScreen(Point{button.midX(), button.midY()});
    XTestInput mouse;
    ASSERT_TRUE(mouse.ok());
    mouse.click(x, y);
    ASSERT_TRUE(screenUntil([&] { return pagePixels(frame) > area(frame) * 0.9; })) << "the page is back";
}

TEST_F(WebPagesInPlaceTest, APageIsCutAroundAViewOverPartOfItWhichShowsAndTakesTheClicksThere) {
    showBareWindow(1, input);
    auto page = std::make_shared<WebView>(Rect(0, 64, 320, 440));
    window->addSubview(page);
    page->loadRequest(pages.url());
    const Rect frame = page->frame();
    ASSERT_TRUE(screenUntil([&] { return pagePixels(frame) > area(frame) * 0.9; })) << "the page shows";

    auto bar = std::make_shared<Button>(Rect(40, 200, 240, 60));
    bar->setBackgroundColor(Color::fromHex(0x2080e0));
    int taps = 0;
    bar->addTarget(ControlEvent::TouchUpInside, [&](const auto&) { ++taps; });
    RunLoop::main().post([this, bar] { window->addSubview(bar); });
    const Rect covered = bar->frame();
    ASSERT_TRUE(screenUntil([&] { return pagePixels(covered) == 0; })) << "the bar shows over the page";
    EXPECT_GT(pagePixels(frame), (area(frame) - area(covered)) * 0.9) << "the page shows all around it";

    XTestInput mouse;
    ASSERT_TRUE(mouse.ok());
    const auto [x, y] = onScreen(Point{covered.midX(), covered.midY()});
    mouse.click(x, y);
    ASSERT_TRUE(spinUntil([&] { return taps == 1; })) << "the click went to the bar, not to the page under it";

    // Text without a background over the page: its letters show, the page around them.
    auto label = std::make_shared<Label>(Rect(40, 320, 240, 40));
    label->setText("网页上的文字");
    label->setTextColor(Color::black());
    RunLoop::main().post([this, label] { window->addSubview(label); });
    const Rect lettering = label->frame();
    ASSERT_TRUE(screenUntil([&] { return pagePixels(lettering) < area(lettering) * 0.95; })) << "the letters show";
    EXPECT_GT(pagePixels(lettering), area(lettering) * 0.5) << "and the page around them";
}

}  // namespace
