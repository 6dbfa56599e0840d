/*
 * Exercises the popup page that shows a web document: the fixture writes three small HTML files
 * into the test home, and open() loads one into a ShowWebView, shows it through the shared Popup
 * and waits for the driver to go idle. The tests then check that the title label follows the
 * loaded document, that the close button appears only after a link is followed, and that the back
 * arrow either goes back in the page's history or closes the popup.
 */
#include "home/ShowWebView.h"

#include <fstream>

#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Popup.h"
#include "platform/ui/WebView.h"
#include "tests/home/ShellScreenTest.h"
#include "tests/support/TestDeadline.h"
#include "platform/UsingPlatform.h"

namespace {

class ShowWebViewTest : public ShellScreenTest {
protected:
    void SetUp() override {
        ShellScreenTest::SetUp();
        writePage("first.html",
                  "<html><head><title>第一页</title></head><body><a href=\"second.html\">下一页</a></body></html>");
        writePage("second.html", "<html><head><title>第二页</title></head><body>内容</body></html>");
        writePage("untitled.html", "<html><body>没有标题</body></html>");
        showWindow();
    }
    void writePage(const std::string& name, const std::string& html) const {
        // The temporary stream is flushed and closed at the end of this statement, so each file is
        // complete before any page loads it.
        std::ofstream(home.path() + "/" + name) << html;
    }
    // Built from the same home path as writePage, so currentURL can be compared with it exactly.
    std::string url(const std::string& name) const { return "file://" + home.path() + "/" + name; }

    std::shared_ptr<ShowWebView> open(const std::string& name) {
        auto page = ShowWebView::create(Screen::main().bounds());
        page->setUrlString(url(name));
        Popup::shared()->show(page, false);
        // Only an expectation, so a slow load is reported but the page is still returned for the
        // checks that follow.
        EXPECT_TRUE(driver.waitIdle(TestDeadline::kSeconds).ok());
        return page;
    }
    // The arrow is tapped by its place on the screen, not by a label as driver.tap does for 关闭.
    DriverResult tapBackArrow() { return driver.tapAt(Point{25, 40}); }
};

TEST_F(ShowWebViewTest, FirstDocumentHasNoCloseButtonAndTheBackArrowClosesThePopup) {
    auto page = open("first.html");
    EXPECT_EQ(page->title()->text(), "第一页");
    EXPECT_TRUE(page->closeBtn()->isHidden());
    EXPECT_FALSE(page->active()->isAnimating());
    EXPECT_TRUE(page->active()->isHidden());
    // The spinner sits in the middle of the page area, below the 64-point bar.
    const Rect area = page->webView()->frame();
    // The spinner's frame is taken as lying in the web view's coordinates and is converted into
    // the page's, where the web view's own frame lies, so both centres are compared in one space.
    const Rect spinner = page->webView()->convertRectTo(page->active()->frame(), page);
    EXPECT_EQ((Point{spinner.midX(), spinner.midY()}), (Point{area.midX(), area.midY()}));
    EXPECT_EQ(Popup::shared()->closeButtonPlacement(), PopupCloseButtonPlacement::None);

    ASSERT_TRUE(tapBackArrow().ok());
    EXPECT_FALSE(Popup::shared()->isShowing());
    // From now on every popup shows its own close button at the right.
    EXPECT_EQ(Popup::shared()->closeButtonPlacement(), PopupCloseButtonPlacement::RightCorner);
}

TEST_F(ShowWebViewTest, AfterALinkTheBackArrowGoesBackInsideAndCloseEndsAtOnce) {
    auto page = open("first.html");
    page->webView()->clickLink("second.html");
    ASSERT_TRUE(driver.waitIdle(TestDeadline::kSeconds).ok());
    EXPECT_EQ(page->title()->text(), "第二页");
    EXPECT_TRUE(driver.shows("关闭"));

    // With history to go back to, the arrow navigates inside the page and the popup stays up.
    ASSERT_TRUE(tapBackArrow().ok());
    ASSERT_TRUE(driver.waitIdle(TestDeadline::kSeconds).ok());
    EXPECT_TRUE(Popup::shared()->isShowing());
    EXPECT_EQ(page->webView()->currentURL(), url("first.html"));
    EXPECT_EQ(page->title()->text(), "第一页");

    // No idle wait follows: the popup is already gone when tap returns.
    ASSERT_TRUE(driver.tap("关闭").ok());
    EXPECT_FALSE(Popup::shared()->isShowing());
}

TEST_F(ShowWebViewTest, DocumentWithoutTitleLeavesTheTitleEmpty) {
    auto page = open("untitled.html");
    EXPECT_EQ(page->webView()->currentURL(), url("untitled.html"));
    // A document with no title element leaves the label empty; nothing else fills it in.
    EXPECT_EQ(page->title()->text(), "");
}

}  // namespace
