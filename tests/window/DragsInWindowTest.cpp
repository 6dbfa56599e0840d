// Drags with the mouse in the window, under Xvfb: a sideways drag over home's chapter row opens nothing
// (a click there does), a drag from the screen's left edge over a web page goes back as it does over
// rows, and after a resize the banner page lies exactly over its view.

#include <webkit2/webkit2.h>

#include "home/BannerHeader.h"
#include "platform/automation/ScreenDriver.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/WebView.h"
#include "platform/window/ViewTreeInputSink.h"
#include "tests/window/BannerPage.h"
#include "tests/window/AppWindowTest.h"
#include "platform/UsingPlatform.h"

namespace {

// Each test starts with XTest up and the app at scale 1, as a guest on home (not a first visit)
// whose banner loads the loopback page below.
class DragsInWindowTest : public AppWindowTest {
protected:
    static constexpr std::uint32_t kPageColour = BannerPage::kColour;

    // XTest starts only after the base SetUp has run and not been skipped; the replies are set
    // before startApp, which waits for the start-up chain.
    void SetUp() override {
        AppWindowTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        startXTest();
        serveGuestAtHome(pages.url(), false);
        startApp(1, input);
    }
    // The page server is released before the base TearDown drops the window host and the launcher.
    void TearDown() override {
        pages.server.release();
        AppWindowTest::TearDown();
    }

    // The banner's page, loaded and shown.
    std::shared_ptr<WebView> shownBanner() {
        // The banner is looked up by its tag in any visibility and counts only once it has
        // finished loading this server's URL and the run loop is idle; if that never happens, a
        // failure is recorded and null may come back.
        std::shared_ptr<WebView> banner;
        EXPECT_TRUE(spinUntil([&] {
            banner = std::dynamic_pointer_cast<WebView>(driver.findTag(BannerHeader::kPageTag, Visibility::Any));
            return banner && !banner->isLoading() && banner->currentURL() == pages.url() && idle();
        })) << "the banner's page loads";
        return banner;
    }
    // The WebKit widgets showing in the window.
    std::vector<GtkWidget*> pageWidgets() const {
        // The WebKit widgets sit among the children of the toplevel's single child; only visible
        // ones count, and the list is freed while the widgets themselves are not.
        std::vector<GtkWidget*> shown;
        GtkWidget* layout = gtk_bin_get_child(GTK_BIN(host->toplevel()));
        GList* children = gtk_container_get_children(GTK_CONTAINER(layout));
        for (GList* child = children; child; child = child->next) {
            auto* widget = static_cast<GtkWidget*>(child->data);
            if (WEBKIT_IS_WEB_VIEW(widget) && gtk_widget_get_visible(widget)) shown.push_back(widget);
        }
        g_list_free(children);
        return shown;
    }

    // The page carries text, so the drag in the left-edge test passes over words rather than a
    // bare colour.
    BannerPage pages{"网页上的文字，可以选中。"};
    ViewTreeInputSink input;
    ScreenDriver driver;
};

// The drag runs 190 points sideways along the row's middle from 10 points inside its left edge;
// after a second the stack must still hold only home.
TEST_F(DragsInWindowTest, ASidewaysDragOverAChapterRowOpensNothingAndAClickThereOpensIt) {
    ASSERT_TRUE(x->ok());
    const auto row = driver.find("会计概述");
    ASSERT_TRUE(row);
    const Rect frame = onWindow(*row);
    const auto stack = homeStack();
    ASSERT_TRUE(stack);
    ASSERT_EQ(stack->viewControllers().size(), 1u);

    // The click then goes to the row's centre, so both gestures hit the same row.
    mouseDrag(Point{frame.minX() + 10, frame.midY()}, Point{frame.minX() + 200, frame.midY()});
    spin(1);
    EXPECT_EQ(stack->viewControllers().size(), 1u) << "the drag opened the chapter";

    const auto [rowX, rowY] = onScreen(Point{frame.midX(), frame.midY()});
    x->click(rowX, rowY);
    EXPECT_TRUE(spinUntil([&] { return stack->viewControllers().size() == 2; })) << "a click opens it";
}

TEST_F(DragsInWindowTest, ADragFromTheLeftEdgeOverAWebPageGoesBack) {
    ASSERT_TRUE(x->ok());
    const auto stack = homeStack();
    ASSERT_TRUE(stack);
    auto article = std::make_shared<ViewController>();
    auto page = std::make_shared<WebView>(Rect(0, 0, 320, 400));
    // The push, frame and load are posted to the main run loop, so they run there rather than on
    // the test's stack.
    RunLoop::main().post([stack, article, page, url = pages.url()] {
        stack->pushViewController(article, false);
        page->setFrame(article->view()->bounds());
        article->view()->addSubview(page);
        page->loadRequest(url);
    });
    // The region checked is 320 by 400 points; at scale 1 more than half of it means over 64000
    // page-coloured pixels.
    const Rect frame = Rect(0, 64, 320, 400);
    ASSERT_TRUE(screenUntil([&] { return pixelsOf(kPageColour, frame) > area(frame) * 0.5; })) << "the page shows";
    ASSERT_EQ(stack->viewControllers().size(), 2u);

    // Starting 4 points from the left edge makes this an edge drag across the page, ending 256
    // points to the right.
    mouseDrag(Point{4, 300}, Point{260, 300});
    EXPECT_TRUE(spinUntil([&] { return stack->viewControllers().size() == 1; })) << "back to home";
}

TEST_F(DragsInWindowTest, AfterAResizeTheBannerPageLiesOverItsViewAndNowhereElse) {
    const auto banner = shownBanner();
    ASSERT_TRUE(banner);
    ASSERT_TRUE(screenUntil([&] { return pixelsOf(kPageColour, onWindow(*banner)) > 0; })) << "the page shows";

    // The test waits for the fit to take the new 900 by 600 area before it reads the widget, so
    // the frame is in pixels at the new scale.
    gtk_window_resize(GTK_WINDOW(host->toplevel()), 900, 600);
    ASSERT_TRUE(spinUntil([&] { return host->fit().area() == Size{900, 600}; }));
    settlePicture();
    const auto widgets = pageWidgets();
    ASSERT_EQ(widgets.size(), 1u);
    const Rect frame = host->fit().toPixels(onWindow(*banner));
    ASSERT_TRUE(spinUntil([&] {
        GtkAllocation at;
        gtk_widget_get_allocation(widgets[0], &at);
        return std::abs(at.x - frame.x()) <= 1 && std::abs(at.y - frame.y()) <= 1 &&
               std::abs(at.width - frame.width()) <= 1 && std::abs(at.height - frame.height()) <= 1;
    })) << "the page's widget takes its view's frame at the new scale";

    // As the X server shows it: the page inside its view, and none of it over the black bands.
    const Rect view = onWindow(*banner);
    ASSERT_TRUE(screenUntil([&] { return pixelsOf(kPageColour, view) > area(view) * 0.5; }));
    const auto whole = screenshot();
    ASSERT_TRUE(whole);
    // A page pixel counts as outside when its centre falls beyond the frame grown by one pixel on
    // each side, which allows for the rounding tolerated above.
    int outside = 0;
    for (int y = 0; y < whole->pixelHeight(); ++y)
        for (int px = 0; px < whole->pixelWidth(); ++px)
            if ((whole->pixels()[static_cast<std::size_t>(y) * whole->pixelWidth() + px] & 0xFFFFFF) == kPageColour &&
                !frame.insetBy(-1, -1).contains(Point{px + 0.5, y + 0.5}))
                ++outside;
    EXPECT_EQ(outside, 0);
}

}  // namespace
