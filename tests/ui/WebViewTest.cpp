// The web view against pages served from a loopback server: every navigation is the delegate's to
// allow, redirects are offered hop by hop, the title is read, the history goes back, and failures end
// the load.

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/foundation/RunLoop.h"
#include "platform/ui/URLCache.h"
#include "platform/ui/WebView.h"
#include "platform/ui/WebViewProgressView.h"
#include "platform/ui/WebViewURL.h"
#include "tests/support/fixture/TestServer.h"
#include "tests/ui/ViewTestFixture.h"
#include "tests/support/TestDeadline.h"
#include "platform/UsingPlatform.h"

namespace {

// Gives each navigation type the short word used in the recorded event strings. "?" is only
// returned for a value outside the four listed types.
const char* typeName(WebViewNavigationType type) {
    switch (type) {
    case WebViewNavigationType::LinkClicked: return "link";
    case WebViewNavigationType::BackForward: return "back";
    case WebViewNavigationType::Reload: return "reload";
    case WebViewNavigationType::Other: return "other";
    }
    return "?";
}

// Writes down every callback; refuses the URLs for which `refuse` says so.
class RecordingDelegate : public WebViewDelegate {
public:
    std::vector<std::string> events;
    // Each navigation as the delegate saw it, so tests can inspect requester and redirect fields
    // afterwards.
    std::vector<WebViewNavigation> asked;
    // Records `canGoBack()` at the moment of each question, one entry per `shouldStartLoad` call.
    std::vector<bool> couldGoBackWhenAsked;
    std::vector<WebViewError> errors;
    // Refuses nothing by default. Tests replace it to refuse matching URLs.
    std::function<bool(const std::string&)> refuse = [](const std::string&) { return false; };

    bool shouldStartLoad(WebView& view, const WebViewNavigation& navigation) override {
        events.push_back(std::string("should ") + typeName(navigation.type) + " " + navigation.url);
        asked.push_back(navigation);
        couldGoBackWhenAsked.push_back(view.canGoBack());
        return !refuse(navigation.url);
    }
    void didStartLoad(WebView&) override { events.push_back("start"); }
    void didFinishLoad(WebView& view) override { events.push_back("finish " + view.evaluate("document.title")); }
    void didFailLoad(WebView&, const WebViewError& error) override {
        errors.push_back(error);
        events.push_back("fail");
    }
};

// Wraps a title and body into a minimal HTML page.
std::string page(const std::string& title, const std::string& body) {
    return "<html><head><title>" + title + "</title></head><body>" + body + "</body></html>";
}

class WebViewTest : public ViewTestFixture {
protected:
    void SetUp() override {
        // Makes a handler that always answers with `body` as UTF-8 HTML. The body is captured by
        // value, so each route keeps its own page.
        auto html = [](const std::string& body) {
            return [body](const httplib::Request&, httplib::Response& response) {
                response.set_content(body, "text/html; charset=utf-8");
            };
        };
        auto& handlers = server.handlers();
        // One request per connection, so that stopping the server never waits for an idle one.
        handlers.set_keep_alive_max_count(1);
        // The second link uses an uppercase tag and single quotes, so link extraction must handle
        // both forms.
        handlers.Get("/a.html", html(page("Page A", "<a href=\"b.html\">B</a> <A HREF='/redirect?to=b'>R</A>")));
        // The double space and trailing newline in the title are there for the white-space
        // collapse check on going back.
        handlers.Get("/b.html", html(page("Page  B\n", "<p>Second &amp; last</p><a href=\"c.html#top\">C</a>")));
        handlers.Get("/c.html", html(page("Page C", "")));
        handlers.Get("/redirect", [](const httplib::Request&, httplib::Response& response) {
            response.status = 302;
            response.set_header("Location", "/b.html");
        });
        handlers.Get("/to-file", [](const httplib::Request&, httplib::Response& response) {
            response.status = 302;
            // A network page that redirects to a local file. The failure test expects this to be
            // rejected.
            response.set_header("Location", "file:///etc/hostname");
        });
        handlers.Get("/slow.html", [this](const httplib::Request&, httplib::Response& response) {
            // Blocks this request until `release()`, which keeps a load under way for the
            // cancellation test.
            server.hold();
            response.set_content(page("Slow", ""), "text/html");
        });
        handlers.Get("/missing.html", [](const httplib::Request&, httplib::Response& response) {
            response.status = 404;
            response.set_content(page("Not found", ""), "text/html");
        });
        server.start();
        view = std::make_shared<WebView>(Rect(0, 0, 320, 400));
        view->setDelegate(delegate);
    }
    void TearDown() override {
        // Frees any request still held by /slow.html before the server shuts down.
        server.release();
        ViewTestFixture::TearDown();
    }

    // Runs the main loop until it has no more work. The test fails if that takes longer than the
    // shared deadline.
    void settle() { ASSERT_TRUE(RunLoop::main().runUntilIdle(TestDeadline::kSeconds)); }
    // The paths the server has received, in order. This is how tests tell a real fetch from a
    // cached one.
    std::vector<std::string> requested() { return server.paths(); }

    TestServer server;
    std::shared_ptr<RecordingDelegate> delegate = std::make_shared<RecordingDelegate>();
    std::shared_ptr<WebView> view;
};

}  // namespace

TEST_F(WebViewTest, LoadsAPageLaterAndReadsItsTitleLinksAndProgress) {
    std::vector<double> progress;
    view->on_progress = [&](double value) { progress.push_back(value); };

    view->loadRequest(server.url("/a.html"));
    EXPECT_TRUE(delegate->events.empty()) << "nothing happens inside the call";
    settle();

    EXPECT_EQ(delegate->events,
              (std::vector<std::string>{"should other " + server.url("/a.html"), "start", "finish Page A"}));
    EXPECT_EQ(view->evaluate("document.title"), "Page A");
    EXPECT_EQ(view->evaluate("document.body.innerHTML"), "");
    // Links come back resolved to absolute URLs against the page address, in document order.
    EXPECT_EQ(view->page().links(), (std::vector<std::string>{server.url("/b.html"), server.url("/redirect?to=b")}));
    EXPECT_EQ(view->page().linkTexts(), (std::vector<std::string>{"B", "R"}));
    // A link's text is what a reader sees of it: entities decoded, tags gone; an unclosed one runs to the end.
    EXPECT_EQ(WebViewPage("http://x/", "<a href='1'> Mr &amp; <b>Mrs</b></a> x <a href='2'>open").linkTexts(),
              (std::vector<std::string>{"Mr & Mrs", "open"}));
    EXPECT_EQ(progress, (std::vector<double>{WebView::kInitialProgress, 1.0}));
    EXPECT_FALSE(view->isLoading());
    EXPECT_FALSE(view->canGoBack());
}

TEST_F(WebViewTest, ARefusedNavigationRequestsNothing) {
    delegate->refuse = [](const std::string& url) { return url.find("/b.html") != std::string::npos; };
    view->loadRequest(server.url("/b.html"));
    settle();
    // Only the question is recorded, with no start or fail, and the server sees no request.
    EXPECT_EQ(delegate->events, (std::vector<std::string>{"should other " + server.url("/b.html")}));
    EXPECT_TRUE(requested().empty());

    // A refused link leaves the loaded page as it is, without a failure.
    view->loadRequest(server.url("/a.html"));
    settle();
    delegate->events.clear();
    view->clickLink("b.html");
    settle();
    EXPECT_EQ(delegate->events, (std::vector<std::string>{"should link " + server.url("/b.html")}));
    // Only the earlier load of A reached the server. The refused link fetched nothing.
    EXPECT_EQ(requested(), (std::vector<std::string>{"/a.html"}));
    EXPECT_EQ(view->evaluate("document.title"), "Page A");
}

TEST_F(WebViewTest, EachRedirectIsOfferedAndARefusedOneEndsTheLoad) {
    view->loadRequest(server.url("/redirect"));
    settle();
    EXPECT_EQ(delegate->events, (std::vector<std::string>{"should other " + server.url("/redirect"), "start",
                                                          "should other " + server.url("/b.html"), "finish Page B"}));
    EXPECT_EQ(view->currentURL(), server.url("/b.html"));
    EXPECT_FALSE(view->canGoBack()) << "the redirect is one page";

    delegate->events.clear();
    delegate->refuse = [](const std::string& url) { return url.find("/b.html") != std::string::npos; };
    view->loadRequest(server.url("/redirect"));
    settle();
    EXPECT_EQ(delegate->events, (std::vector<std::string>{"should other " + server.url("/redirect"), "start",
                                                          "should other " + server.url("/b.html"), "fail"}));
    EXPECT_EQ(delegate->errors.back().kind, WebViewError::Kind::Interrupted);
    // The second time, refusing the hop stops the load before /b.html is fetched again. The
    // server's list gains only the second /redirect.
    EXPECT_EQ(requested(), (std::vector<std::string>{"/redirect", "/b.html", "/redirect"}));
}

TEST_F(WebViewTest, ALinkNamesThePageThatAsksAndItsRedirectTheAddressThatAnswered) {
    view->loadRequest(server.url("/a.html"));
    settle();
    view->clickLink("/redirect?to=b");
    settle();
    // Three questions: the app's load of A, the link click, and the redirect hop to B.
    ASSERT_EQ(delegate->asked.size(), 3u);
    const WebViewNavigation& load = delegate->asked[0];
    EXPECT_EQ(load.requester, "") << "the app asks for its own loads";
    const WebViewNavigation& link = delegate->asked[1];
    EXPECT_EQ(link.requester, server.url("/a.html"));
    EXPECT_FALSE(link.redirect);
    const WebViewNavigation& redirect = delegate->asked[2];
    EXPECT_EQ(redirect.url, server.url("/b.html"));
    EXPECT_TRUE(redirect.redirect);
    EXPECT_EQ(redirect.redirectedFrom, server.url("/redirect?to=b"));
    EXPECT_EQ(redirect.requester, server.url("/a.html")) << "the link's page still started it";
    for (const WebViewNavigation& each : delegate->asked)
        EXPECT_EQ(each.mainFrame, true) << "pages here hold no frames";
}

TEST_F(WebViewTest, GoesBackThroughItsHistoryFromTheCacheUntilItIsEmptied) {
    view->loadRequest(server.url("/a.html"));
    settle();
    view->clickLink(view->page().links()[0]);
    settle();
    view->clickLink("c.html#top");
    settle();
    // The page being requested is not history yet: only the third request sees a page to go back to.
    EXPECT_EQ(delegate->couldGoBackWhenAsked, (std::vector<bool>{false, false, true}));
    EXPECT_EQ(view->backForwardList().size(), 3u);

    view->goBack();
    settle();
    EXPECT_EQ(delegate->events.back(), "finish Page B") << "title white space collapses";
    EXPECT_EQ(view->page().text(), "Second & last C");
    // Going back showed B without a new request. The server saw each path once.
    EXPECT_EQ(requested(), (std::vector<std::string>{"/a.html", "/b.html", "/c.html"})) << "B came from the cache";

    URLCache::shared().removeAllCachedResponses();
    view->goBack();
    settle();
    EXPECT_EQ(view->evaluate("document.title"), "Page A");
    EXPECT_FALSE(view->canGoBack());
    EXPECT_EQ(requested().back(), "/a.html");
    // The last three events are the question, the start and the finish. Index size−3 is the "back"
    // question for A.
    EXPECT_EQ(delegate->events[delegate->events.size() - 3], "should back " + server.url("/a.html"));

    // A new page drops the pages ahead of the current one.
    view->clickLink("b.html");
    settle();
    EXPECT_EQ(view->backForwardList(), (std::vector<std::string>{server.url("/a.html"), server.url("/b.html")}));

    // Reload fetches the page again, in place.
    const auto requestsBefore = requested().size();
    view->reload();
    settle();
    // As with going back, the reload's question sits three events from the end.
    EXPECT_EQ(delegate->events[delegate->events.size() - 3], "should reload " + server.url("/b.html"));
    EXPECT_EQ(requested().size(), requestsBefore + 1);
    EXPECT_EQ(view->backForwardList().size(), 2u);
}

TEST_F(WebViewTest, FailuresEndTheLoadAndKeepThePageShown) {
    view->loadRequest(server.url("/a.html"));
    settle();

    struct Case {
        std::string url;
        WebViewError::Kind kind;
        int code;
    };
    // A code of −1 means the error code is not checked for that case.
    const Case cases[] = {
        {server.url("/missing.html"), WebViewError::Kind::HttpStatus, 404},
        {"http://127.0.0.1:1/refused.html", WebViewError::Kind::Network, -1},
        {"file:///nonexistent/error.html", WebViewError::Kind::FileNotFound, 0},
        {"mailto:someone@example.com", WebViewError::Kind::UnsupportedURL, 0},
        // A page from the network may not send the web view to a local file.
        {server.url("/to-file"), WebViewError::Kind::UnsupportedURL, 302},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        delegate->events.clear();
        view->loadRequest(c.url);
        settle();
        EXPECT_EQ(delegate->events, (std::vector<std::string>{"should other " + c.url, "start", "fail"}));
        EXPECT_EQ(delegate->errors.back().kind, c.kind);
        if (c.code >= 0) {
            EXPECT_EQ(delegate->errors.back().code, c.code);
        }
        EXPECT_EQ(view->evaluate("document.title"), "Page A");
        // Failed loads add no history, so the only page still shown is A with nothing behind it.
        EXPECT_FALSE(view->canGoBack());
    }

    // A text that is not a URL (the app escapes first) loads nothing at all.
    delegate->events.clear();
    // A raw space makes the first text an invalid URL, and the second is empty. Neither reaches
    // the delegate.
    view->loadRequest("http://127.0.0.1/a page.html");
    view->loadRequest("");
    settle();
    EXPECT_TRUE(delegate->events.empty());
}

TEST_F(WebViewTest, LoadsPagesFromFiles) {
    // The process id makes the folder name unique per process, so runs in parallel do not share
    // files.
    auto folder = std::filesystem::temp_directory_path() / ("webview-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "error page.html") << page("Offline", "<a href=\"retry.html\">retry</a>");

    // The file name contains a space, which the URL carries as %20. The loader must unescape it to
    // find the file.
    view->loadRequest("file://" + (folder / "error%20page.html").string());
    settle();

    EXPECT_EQ(view->evaluate("document.title"), "Offline");
    // The relative link resolves against the file's folder into another file URL.
    EXPECT_EQ(view->page().links(), (std::vector<std::string>{"file://" + (folder / "retry.html").string()}));
    std::filesystem::remove_all(folder);
}

TEST_F(WebViewTest, ANewerNavigationCancelsTheLoadUnderWay) {
    view->loadRequest(server.url("/slow.html"));
    // Polls the run loop until the server reports the slow request. This ensures the first load
    // really is under way before the second one starts.
    for (const auto deadline = TestDeadline::fromNow();
         requested().empty() && std::chrono::steady_clock::now() < deadline;) {
        RunLoop::main().runPending();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_EQ(requested().size(), 1u);
    view->loadRequest(server.url("/c.html"));
    // Lets the held response finish. The first load has already been cancelled, so its page is
    // discarded.
    server.release();
    settle();

    EXPECT_EQ(delegate->events,
              (std::vector<std::string>{"should other " + server.url("/slow.html"), "start",
                                        "should other " + server.url("/c.html"), "fail", "start", "finish Page C"}));
    EXPECT_EQ(delegate->errors.back().kind, WebViewError::Kind::Cancelled);
    // The cancelled page never enters history. Only C is listed.
    EXPECT_EQ(view->backForwardList(), (std::vector<std::string>{server.url("/c.html")}));
}

TEST_F(WebViewTest, TheProgressBarFadesOnceALoadIsCompleteUnlessAnotherStarts) {
    auto bar = std::make_shared<WebViewProgressView>(Rect(0, 42, 320, 2));
    bar->setProgress(0.1, true);
    // The bar's width is the progress times the view's 320 points: 0.1 × 320 = 32, at the top of
    // the progress view.
    EXPECT_EQ(bar->bar()->frame(), Rect(0, 0, 32, 2));

    bar->setProgress(1, true);
    EXPECT_EQ(bar->bar()->alpha(), 1) << "a complete bar shows before it fades";
    // One second on the manual clock is enough for the fade to end at alpha 0.
    RunLoop::main().advance(1);
    EXPECT_EQ(bar->bar()->alpha(), 0);

    bar->setProgress(1, true);
    // Setting a low progress before the fade has run cancels it. The bar stays opaque and shrinks
    // back.
    bar->setProgress(WebView::kInitialProgress, true);  // the next load starts before the fade
    RunLoop::main().advance(1);
    EXPECT_EQ(bar->bar()->alpha(), 1);
    // The width is back to the same 32 points as the 0.1 progress at the start of this test.
    EXPECT_EQ(bar->bar()->frame().width(), 32);
}

TEST(WebViewURL, ResolvesLinksAsABrowserSendsThem) {
    const std::string base = "http://host:8080/dir/page.html?x=1#frag";
    // Each pair is a reference and the absolute URL expected from resolving it against `base`. Dot
    // segments collapse, a query or fragment replaces only its part, and an empty reference drops
    // the fragment. A scheme-relative reference keeps the base's scheme. Only the scheme is
    // lowercased in an absolute reference. Characters not allowed in a URL become percent escapes.
    const std::pair<const char*, const char*> cases[] = {
        {"next.html", "http://host:8080/dir/next.html"},
        {"../up.html", "http://host:8080/up.html"},
        {"/root/./a/../b", "http://host:8080/root/b"},
        {"?y=2", "http://host:8080/dir/page.html?y=2"},
        {"#top", "http://host:8080/dir/page.html?x=1#top"},
        {"", "http://host:8080/dir/page.html?x=1"},
        {"//other.example/p", "http://other.example/p"},
        {"HTTPS://Secure.example", "https://Secure.example/"},
        {"/home/{\"method\":\"open_webview\"}", "http://host:8080/home/%7B%22method%22:%22open_webview%22%7D"},
        {"/路径 x", "http://host:8080/%E8%B7%AF%E5%BE%84%20x"},
    };
    for (const auto& [reference, expected] : cases)
        EXPECT_EQ(WebViewURL::resolve(base, reference), expected) << reference;

    EXPECT_FALSE(WebViewURL::isValid("no-scheme/page.html"));
    // A '%' not followed by two hex digits, and raw non-ASCII text, both make a URL invalid.
    // Existing escapes and '+' in a query are accepted.
    EXPECT_FALSE(WebViewURL::isValid("http://host/100%"));
    EXPECT_FALSE(WebViewURL::isValid("http://host/中文"));
    EXPECT_TRUE(WebViewURL::isValid("http://host/%E4%B8%AD?q=a+b"));
    // Valid escapes are kept. The stray '%' of "%zz" becomes "%25", and non-ASCII text is escaped
    // as UTF-8 bytes.
    EXPECT_EQ(WebViewURL::escaped("http://h/a%20b%zz?x=中"), "http://h/a%20b%25zz?x=%E4%B8%AD");
}

TEST(WebViewPage, DecodesEntitiesAsAReaderSeesThem) {
    // Known named entities and decimal or hex numeric references are decoded. Unknown names and a
    // lone '&' stay as written.
    const std::pair<const char*, const char*> cases[] = {
        {"Mr &amp; Mrs &lt;b&gt; &bogus; &", "Mr & Mrs <b> &bogus; &"},
        {"&#20013;&#x4E2D;&#x1F600;", "中中\U0001F600"},
        // No character for these: a NUL, a surrogate, a value beyond U+10FFFF.
        {"&#0;|&#xD800;|&#x110000;", "\uFFFD|\uFFFD|\uFFFD"},
    };
    for (const auto& [html, text] : cases) EXPECT_EQ(WebViewPage::decodeEntities(html), text) << html;
}
