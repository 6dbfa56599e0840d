// The in-app web page screen over pages from a loopback server: what it shows while loading and after,
// its history with the back arrow and "关闭", the link rules, failed loads and the status bar.

#include "core/GuideDetailViewController.h"

#include <gtest/gtest.h>

#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/URLCache.h"
#include "platform/ui/WebView.h"
#include "platform/ui/WebViewProgressView.h"
#include "tests/core/CoreScreenTest.h"
#include "tests/support/fixture/TestServer.h"
#include "platform/UsingPlatform.h"

namespace {

// The page's title element is what the screen is expected to show as its navigation title; title
// and body are spliced in unescaped.
std::string page(const std::string& title, const std::string& body = "") {
    return "<html><head><title>" + title + "</title></head><body>" + body + "</body></html>";
}

class GuideDetailViewControllerTest : public CoreScreenTest {
protected:
    void SetUp() override {
        CoreScreenTest::SetUp();
        auto& handlers = server.handlers();
        handlers.set_keep_alive_max_count(1);
        // Returns a handler holding its own copy of the body, so each route keeps its page after
        // SetUp returns.
        auto html = [](const std::string& body) {
            return [body](const httplib::Request&, httplib::Response& response) {
                response.set_content(body, "text/html; charset=utf-8");
            };
        };
        // a, b and c link onward in a chain, giving the web view a history of up to three pages.
        handlers.Get("/a.html", html(page("第一页", "<a href=\"b.html\">二</a>")));
        handlers.Get("/b.html", html(page("第二页", "<a href=\"c.html\">三</a>")));
        handlers.Get("/c.html", html(page("第三页")));
        // Held until the test lets it go, so what shows while loading is seen however fast the reply.
        handlers.Get("/search", [this](const httplib::Request&, httplib::Response& response) {
            server.hold();
            response.set_content(page("搜索"), "text/html; charset=utf-8");
        });
        // Redirects to a feedback_success path, so a load that starts on an ordinary address ends
        // on the closing one; the link-rule test expects that target never to be requested.
        handlers.Get("/submit", [](const httplib::Request&, httplib::Response& response) {
            response.status = 302;
            response.set_header("Location", "/form/feedback_success?id=1");
        });
        handlers.Get("/missing.html", [](const httplib::Request&, httplib::Response& response) {
            // A 404 that still carries a titled page; the failure test expects the screen to keep
            // the previous page's title regardless.
            response.status = 404;
            response.set_content(page("没有"), "text/html");
        });
        server.start();
        showInTabBar();
    }
    // Releases a held /search reply so it does not stay blocked after a test that never let it go.
    void TearDown() override { server.release(); }

    // Pushes animated and advances one frame; the page may still be loading on return, so callers
    // settle() when they need it finished.
    std::shared_ptr<GuideDetailViewController> open(const std::string& content, bool changeStatus = false) {
        auto screen = std::make_shared<GuideDetailViewController>();
        screen->setContent(content);
        screen->setBounces(true);
        screen->setChangeStatus(changeStatus);
        navigation->pushViewController(screen, true);
        driver.advance(1);
        return screen;
    }
    void click(const std::shared_ptr<GuideDetailViewController>& screen, const std::string& link) {
        // Settling after the click waits for the resulting load, refusal or close to play out
        // before the caller checks.
        screen->webView()->clickLink(link);
        settle();
    }
    bool onTop(const std::shared_ptr<ViewController>& screen) const {
        return navigation->topViewController() == screen;
    }

    TestServer server;
};

TEST_F(GuideDetailViewControllerTest, LoadsTheEscapedAddressWithSpinnerProgressAndThePagesTitle) {
    // A cache entry stored beforehand must be gone once the screen opens.
    URLCache::shared().storeCachedResponse({server.url("/old.html"), "old"});
    const auto screen = open(server.url("/search?q=考试 指南"));
    EXPECT_EQ(URLCache::shared().count(), 0u) << "the shared cache is emptied";
    EXPECT_EQ(Application::shared().statusBarStyle(), StatusBarStyle::LightContent);
    EXPECT_FALSE(driver.isVisible(screen->closeButton()));
    EXPECT_TRUE(screen->webView()->scrollView()->bounces());
    // The web view spans the full width and the screen's height less 63 points.
    EXPECT_EQ(screen->webView()->frame(), Rect(0, 0, 320, screen->view()->bounds().height() - 63));
    const auto bar = navigation->navigationBar();
    EXPECT_EQ(screen->progressView()->superview(), bar);
    // The progress line is a 2-point strip along the bottom of the navigation bar, added to the
    // bar rather than to the screen's own view.
    EXPECT_EQ(screen->progressView()->frame(), Rect(0, bar->bounds().height() - 2, bar->bounds().width(), 2));
    EXPECT_TRUE(screen->spinner()->isAnimating());

    server.release();
    settle();
    // The space becomes %20 and each Chinese character becomes its three UTF-8 bytes,
    // percent-encoded.
    EXPECT_EQ(screen->webView()->currentURL(), server.url("/search?q=%E8%80%83%E8%AF%95%20%E6%8C%87%E5%8D%97"));
    EXPECT_FALSE(screen->spinner()->isAnimating());
    EXPECT_EQ(screen->navigationItem()->title(), "搜索");
    EXPECT_EQ(screen->progressView()->progress(), 1);

    screen->pop();  // no history: leaves, and the progress line goes with it
    driver.advance(1);
    // Its removal is checked because the line lives on the shared navigation bar, which stays
    // after the screen is gone.
    EXPECT_EQ(screen->progressView()->superview(), nullptr);
}

TEST_F(GuideDetailViewControllerTest, BackWalksThePagesHistoryWhileCloseLeavesAtOnce) {
    const auto screen = open(server.url("/a.html"));
    settle();
    click(screen, "b.html");
    EXPECT_FALSE(driver.isVisible(screen->closeButton())) << "the second page was asked for before there was history";
    click(screen, "c.html");
    // With a third page loaded there is history to go back through, so 关闭 appears.
    EXPECT_TRUE(driver.isVisible(screen->closeButton()));
    EXPECT_EQ(screen->navigationItem()->title(), "第三页");

    const auto arrow = screen->navigationItem()->leftBarButtonItem()->customView();
    // The back arrow is the left item's custom view; with history it walks back one page and the
    // screen stays pushed.
    ASSERT_TRUE(driver.tapView(arrow));
    settle();
    EXPECT_TRUE(onTop(screen));
    EXPECT_EQ(screen->navigationItem()->title(), "第二页");
    EXPECT_TRUE(driver.isVisible(screen->closeButton())) << "once shown it stays";

    ASSERT_TRUE(driver.tap("关闭"));
    driver.advance(1);
    // 关闭 pops the screen even with history left, back to the root.
    EXPECT_EQ(driver.navigationTitles(), std::vector<std::string>{"根"});
}

TEST_F(GuideDetailViewControllerTest, LinkRulesCloseDialOnlyNumbersAndOpenOnlyWebPages) {
    struct Case {
        const char* what;
        std::string link;  // clicked on the first page; "" opens `content` instead
        std::string content;
        bool closes;
        std::vector<std::string> dialled;
    };
    const Case cases[] = {
        {"feedback page reached by a redirect, first page", "", server.url("/submit"), true, {}},
        {"feedback link", "/thanks/feedback_success", "", true, {}},
        {"dial link", "/phone/number/010-62345678", "", false, {"telprompt://010-62345678"}},
        {"dial link with an escaped plus", "/phone/number/%2B8613800000000", "", false, {"telprompt://+8613800000000"}},
        {"dial link with more than a number", "/phone/number/110;x=1", "", false, {}},
        {"dial link without a number", "/phone/number/", "", false, {}},
        {"blank page", "about:blank", "", false, {}},
        {"file address", "file:///etc/hosts", "", false, {}},
        {"other scheme", "ftp://127.0.0.1/a.html", "", false, {}},
        {"file address as the page itself", "", "file:///etc/hosts", false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Counts taken before the case, so only this case's requests and opened URLs are checked.
        const std::size_t before = server.paths().size();
        const std::size_t openedBefore = Application::shared().openedURLs().size();
        const auto screen = open(c.content.empty() ? server.url("/a.html") : c.content);
        settle();
        if (!c.link.empty()) click(screen, c.link);
        driver.advance(1);

        EXPECT_EQ(onTop(screen), !c.closes);
        const auto& opened = Application::shared().openedURLs();
        EXPECT_EQ(std::vector<std::string>(opened.begin() + static_cast<std::ptrdiff_t>(openedBefore), opened.end()),
                  c.dialled);
        for (std::size_t i = before; i < server.paths().size(); ++i) {
            EXPECT_EQ(server.paths()[i].find("feedback_success"), std::string::npos) << "refused, never requested";
        }
        if (!c.closes && !c.link.empty()) {
            EXPECT_EQ(screen->webView()->currentURL(), server.url("/a.html")) << "the page stays";
        }
        if (!c.content.empty() && !c.closes) {
            EXPECT_TRUE(screen->webView()->backForwardList().empty()) << "nothing loaded";
        }
        // Restores the stack so the next case opens from the same root.
        if (onTop(screen)) navigation->popViewController(false);
    }

    const auto screen = open(server.url("/a.html"));
    settle();
    // Asks the screen's load policy directly with a chosen navigation type, with no page load
    // involved.
    auto asked = [&screen](const std::string& url, WebViewNavigationType type) {
        WebViewNavigation navigation;
        navigation.url = url;
        navigation.type = type;
        return screen->shouldStartLoad(*screen->webView(), navigation);
    };
    for (const char* address : {"about:blank", "file:///etc/hosts", "javascript:alert(1)", "tel:110", "data:,x"}) {
        EXPECT_FALSE(asked(address, WebViewNavigationType::LinkClicked)) << address;
    }
    // A web address whose navigation type is Other is let through.
    EXPECT_TRUE(asked("https://127.0.0.1/b.html", WebViewNavigationType::Other));
}

TEST_F(GuideDetailViewControllerTest, AFailedLoadStopsTheSpinnerAndKeepsTheTitle) {
    const auto screen = open(server.url("/a.html"));
    settle();
    // A 404 reply and a port the test's server does not use; both must end the load as a failure.
    for (const std::string& link : {server.url("/missing.html"), std::string("http://127.0.0.1:1/none.html")}) {
        SCOPED_TRACE(link);
        click(screen, link);  // the spinner starts with the load and must stop with its failure
        EXPECT_FALSE(screen->spinner()->isAnimating());
        EXPECT_TRUE(screen->spinner()->isHidden());
        EXPECT_EQ(screen->navigationItem()->title(), "第一页");
    }
}

TEST_F(GuideDetailViewControllerTest, OpenedFromADarkStatusBarItRestoresItEitherWayOfLeaving) {
    // false leaves through pop(), the back arrow, and true through popViewController(), the close
    // button, as the trace labels say.
    for (const bool byClose : {false, true}) {
        SCOPED_TRACE(byClose ? "close button" : "back arrow");
        // The status bar is set to Default before each open, so restoring it shows as a return to
        // Default.
        Application::shared().setStatusBarStyle(StatusBarStyle::Default);
        const auto screen = open(server.url("/a.html"), true);
        settle();
        EXPECT_EQ(Application::shared().statusBarStyle(), StatusBarStyle::LightContent);
        if (byClose) {
            screen->popViewController();
        } else {
            screen->pop();
        }
        driver.advance(1);
        EXPECT_EQ(driver.navigationTitles(), std::vector<std::string>{"根"});
        EXPECT_EQ(Application::shared().statusBarStyle(), StatusBarStyle::Default);
    }
}

}  // namespace
