// Web views backed by WebKitGTK in the window, over pages served on loopback: the delegate hears of
// every navigation first (the app's, a script's, a redirect's, going back), the page's title and
// progress come through, refused and file: navigations load nothing, and the in-app web page screen
// shows the page's title in its navigation bar and leaves when the page's script says it is done.

#include <algorithm>

#include "core/GuideDetailViewController.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Screen.h"
#include "platform/ui/WebView.h"
#include "platform/ui/Window.h"
#include "tests/support/fixture/TemporaryHome.h"
#include "tests/support/fixture/TestServer.h"
#include "tests/window/RecordingInputSink.h"
#include "tests/window/WindowTest.h"
#include "platform/UsingPlatform.h"

namespace {

// Inserts the title and script into the markup as they are, with no escaping, so both must be
// plain text; the charset meta lets the Chinese titles decode as UTF-8.
std::string page(const std::string& title, const std::string& script = "") {
    return "<html><head><meta charset=\"utf-8\"><title>" + title + "</title></head><body><p>" + title + "</p><script>" +
           script + "</script></body></html>";
}

// Logs every navigation it is offered with its type, and every load event as a string, in the
// order they arrive.
class RecordingDelegate : public WebViewDelegate {
public:
    bool shouldStartLoad(WebView&, const WebViewNavigation& navigation) override {
        offered.push_back({navigation.url, navigation.type});
        // Returning false refuses the navigation; any URL containing "refused" anywhere, not just
        // /refused.html, is turned down.
        return navigation.url.find("refused") == std::string::npos;
    }
    void didStartLoad(WebView&) override { events.push_back("start"); }
    // The title is read when the load finishes, which lets finishedWith wait for a particular page
    // by its title.
    void didFinishLoad(WebView& view) override { events.push_back("finish " + view.evaluate("document.title")); }
    void didFailLoad(WebView&, const WebViewError& error) override {
        // Stores the error kind as its integer value, matched in the error test against
        // WebViewError::Kind::HttpStatus.
        events.push_back("fail " + std::to_string(static_cast<int>(error.kind)));
    }

    struct Offer {
        std::string url;
        WebViewNavigationType type;
        // Defaulted equality lets whole offered vectors be compared with EXPECT_EQ.
        bool operator==(const Offer&) const = default;
    };
    std::vector<Offer> offered;
    std::vector<std::string> events;
};

class WebKitWebViewTest : public WindowTest {
protected:
    // Every route is registered before server.start, then a white key window and a host of the
    // screen's size at scale 1 are shown.
    void SetUp() override {
        WindowTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        auto html = [](const std::string& body) {
            return [body](const httplib::Request&, httplib::Response& response) {
                response.set_content(body, "text/html; charset=utf-8");
            };
        };
        auto& handlers = server.handlers();
        handlers.Get("/a.html", html(page("第一页")));
        // Leaves by itself once, the way a page's script moves on.
        handlers.Get("/script.html",
                     html(page("脚本", "if (!sessionStorage.moved) { sessionStorage.moved = 1; "
                                       "setTimeout(function () { location.href = '/b.html'; }, 20); }")));
        handlers.Get("/b.html", html(page("第二页")));
        // A relative 302 to /c.html, so the delegate is expected to be offered both /redirect and
        // the target.
        handlers.Get("/redirect", [](const httplib::Request&, httplib::Response& response) {
            response.status = 302;
            response.set_header("Location", "/c.html");
        });
        // 20 ms after loading, this page's script tries to go to a local file; the redirect test
        // checks that no file: URL is ever offered and the view stays on /c.html.
        handlers.Get("/c.html",
                     html(page("第三页", "setTimeout(function () { location.href = 'file:///etc/hostname'; }, 20);")));
        handlers.Get("/refused.html", html(page("不该打开")));
        // A 404 that still carries a page, so the view must report a failure of kind HttpStatus
        // after "start" rather than a finish.
        handlers.Get("/missing.html", [](const httplib::Request&, httplib::Response& response) {
            response.status = 404;
            response.set_content(page("没有"), "text/html");
        });
        // /form/feedback_success has no handler here; the screen test expects
        // GuideDetailViewController to pop itself when the page heads there.
        handlers.Get(
            "/done.html",
            html(page("完成", "setTimeout(function () { location.href = '/form/feedback_success?id=1'; }, 20);")));
        server.start();

        window = std::make_shared<Window>();
        window->setBackgroundColor(Color::white());
        window->makeKeyAndVisible();
        host = std::make_unique<WindowHost>(Screen::main().size(), 1, sink, home.path());
        host->show();
    }
    // The web view and the window are dropped before the server is released and the base tears
    // down.
    void TearDown() override {
        webView.reset();
        window.reset();
        server.release();
        WindowTest::TearDown();
    }

    std::shared_ptr<WebView> showWebView() {
        // The frame (0, 64, 320, 400) is later expected as the page widget's exact allocation.
        webView = std::make_shared<WebView>(Rect(0, 64, 320, 400));
        webView->setDelegate(delegate);
        window->addSubview(webView);
        return webView;
    }
    // A linear search, true once any load finished with that title, so older loads keep counting
    // until events is cleared.
    bool finishedWith(const std::string& title) {
        return std::find(delegate->events.begin(), delegate->events.end(), "finish " + title) != delegate->events.end();
    }
    // Compares complete URLs built by server.url, so a path matches only on this server's host and
    // port.
    bool offeredURL(const std::string& path) const {
        return std::any_of(delegate->offered.begin(), delegate->offered.end(),
                           [&](const auto& offer) { return offer.url == server.url(path); });
    }

    TemporaryHome home;
    TestServer server;
    RecordingInputSink sink;
    std::shared_ptr<Window> window;
    std::shared_ptr<WebView> webView;
    std::shared_ptr<RecordingDelegate> delegate = std::make_shared<RecordingDelegate>();
};

using Offer = RecordingDelegate::Offer;

TEST_F(WebKitWebViewTest, APagesOwnScriptNavigationIsOfferedFirstAndTheTitleAndHistoryComeThrough) {
    auto view = showWebView();
    std::vector<double> progress;
    view->on_progress = [&](double p) { progress.push_back(p); };
    view->loadRequest(server.url("/script.html"));
    ASSERT_TRUE(spinUntil([&] { return finishedWith("第二页"); })) << ::testing::PrintToString(delegate->events);

    // The app's loadRequest and the script's location change both arrive as Other, in that order,
    // with nothing else offered in between.
    EXPECT_EQ(delegate->offered, (std::vector<Offer>{{server.url("/script.html"), WebViewNavigationType::Other},
                                                     {server.url("/b.html"), WebViewNavigationType::Other}}));
    EXPECT_EQ(view->evaluate("document.title"), "第二页");
    EXPECT_EQ(view->currentURL(), server.url("/b.html"));
    EXPECT_FALSE(view->isLoading());
    ASSERT_FALSE(progress.empty());
    EXPECT_EQ(progress.back(), 1);
    EXPECT_TRUE(view->canGoBack());

    // The page is a real widget over the web view's frame.
    GtkWidget* page = nullptr;
    // Walks the picture area's parent container; the last child that is not the picture area is
    // taken as the page widget.
    for (GList* child = gtk_container_get_children(GTK_CONTAINER(gtk_widget_get_parent(host->pictureArea()))); child;
         child = child->next)
        if (child->data != host->pictureArea()) page = GTK_WIDGET(child->data);
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(gtk_widget_get_mapped(page));
    GtkAllocation allocation;
    gtk_widget_get_allocation(page, &allocation);
    // The allocation equals the view's frame in pixels because the host was created at scale 1.
    EXPECT_EQ((std::vector<int>{allocation.x, allocation.y, allocation.width, allocation.height}),
              (std::vector<int>{0, 64, 320, 400}));

    // Both logs are cleared so that the back navigation is checked on its own.
    delegate->offered.clear();
    delegate->events.clear();
    view->goBack();
    // Going back ends on 脚本 because sessionStorage.moved, set on the first visit, keeps the script
    // from leaving again.
    ASSERT_TRUE(spinUntil([&] { return finishedWith("脚本"); }));
    EXPECT_EQ(delegate->offered,
              (std::vector<Offer>{{server.url("/script.html"), WebViewNavigationType::BackForward}}));
}

TEST_F(WebKitWebViewTest, RedirectsAreOfferedAndAPageNeverOpensALocalFile) {
    auto view = showWebView();
    view->loadRequest(server.url("/redirect"));
    ASSERT_TRUE(spinUntil([&] { return finishedWith("第三页"); })) << ::testing::PrintToString(delegate->events);
    EXPECT_TRUE(offeredURL("/redirect"));
    EXPECT_TRUE(offeredURL("/c.html")) << "the redirect's target is asked for too";

    spin(0.5);  // the page's script tries file: meanwhile
    EXPECT_EQ(view->currentURL(), server.url("/c.html"));
    // rfind with position 0 looks only at the start of the URL, so this checks for a file: prefix.
    for (const auto& offer : delegate->offered) EXPECT_EQ(offer.url.rfind("file:", 0), std::string::npos) << offer.url;
}

TEST_F(WebKitWebViewTest, ARefusedNavigationRequestsNothingAndAnErrorStatusFails) {
    auto view = showWebView();
    view->loadRequest(server.url("/refused.html"));
    ASSERT_TRUE(spinUntil([&] { return offeredURL("/refused.html"); }));
    spin(0.3);
    // A refused navigation produces no start, finish or fail event, and the server log never shows
    // its path.
    EXPECT_TRUE(delegate->events.empty()) << ::testing::PrintToString(delegate->events);
    const auto paths = server.paths();
    EXPECT_EQ(std::count(paths.begin(), paths.end(), "/refused.html"), 0);

    view->loadRequest(server.url("/missing.html"));
    // Waits for whatever event follows "start", which for the 404 must be the failure.
    ASSERT_TRUE(spinUntil([&] { return !delegate->events.empty() && delegate->events.back() != "start"; }));
    EXPECT_EQ(delegate->events,
              (std::vector<std::string>{"start",
                                        "fail " + std::to_string(static_cast<int>(WebViewError::Kind::HttpStatus))}));
}

TEST_F(WebKitWebViewTest, TheWebPageScreenShowsThePagesTitleAndLeavesWhenItsScriptSaysDone) {
    // The pushed screen sits on a root of its own, so its leaving shows up as a change of
    // topViewController.
    auto navigation = NavigationController::create(std::make_shared<ViewController>());
    window->setRootViewController(navigation);
    auto screen = std::make_shared<GuideDetailViewController>();
    screen->setContent(server.url("/a.html"));
    navigation->pushViewController(screen, false);
    // The screen's navigation item takes its title from the loaded page, and the bar's top item
    // shows the same.
    ASSERT_TRUE(spinUntil([&] { return screen->navigationItem()->title() == "第一页"; }));
    EXPECT_EQ(navigation->navigationBar()->topItem()->title(), "第一页");

    screen->webView()->loadRequest(server.url("/done.html"));
    // Succeeds once anything other than the screen is on top, here after the script's navigation
    // to feedback_success.
    ASSERT_TRUE(spinUntil([&] { return navigation->topViewController() != screen; }))
        << "the script's feedback_success navigation pops the screen";
}

}  // namespace
