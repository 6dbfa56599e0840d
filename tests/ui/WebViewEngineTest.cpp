// A web view with an engine behind it (a fake one here; WebKit in the window): the app's requests reach
// the engine on a later turn, the engine's navigations pass our rules before the delegate, and the
// engine's reports become the delegate's start, finish and failure with the progress.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/RunLoop.h"
#include "platform/ui/WebView.h"
#include "platform/UsingPlatform.h"

namespace {

// Records each request it receives as a string in a vector owned by the test fixture. The test
// then calls the view's `engine…` methods itself to play the engine's side.
class FakeEngine : public WebViewBackend {
public:
    explicit FakeEngine(std::vector<std::string>& calls) : calls_(calls) {}
    void load(const std::string& url) override { calls_.push_back("load " + url); }
    void reload() override { calls_.push_back("reload"); }
    void goBack() override { calls_.push_back("back"); }
    // Always true, so `goBack` is forwarded to the engine rather than refused by the view.
    bool canGoBack() const override { return true; }
    std::string currentURL() const override { return url; }
    // The delegate's finish line shows that `evaluate("document.title")` answers with this title.
    std::string title() const override { return "引擎的标题"; }

    // The page address the engine reports. The navigation test sets it to an http page, so that
    // navigations count as coming from a web page.
    std::string url;

private:
    // A reference into the fixture's `calls`, which must outlive every engine made during the
    // test.
    std::vector<std::string>& calls_;
};

class AskingDelegate : public WebViewDelegate {
public:
    // Allows every navigation it is asked about, so any refusal seen in a test comes from the
    // view's own rules.
    bool shouldStartLoad(WebView&, const WebViewNavigation& navigation) override {
        events.push_back("should " + navigation.url);
        return true;
    }
    void didStartLoad(WebView&) override { events.push_back("start"); }
    void didFinishLoad(WebView& view) override { events.push_back("finish " + view.evaluate("document.title")); }
    void didFailLoad(WebView&, const WebViewError& error) override { events.push_back("fail " + error.message); }

    std::vector<std::string> events;
};

class WebViewEngineTest : public ::testing::Test {
protected:
    // The run loop is reset so no work from an earlier test runs here. The factory must be
    // installed before the view is made, since the view gets its engine from it.
    void SetUp() override {
        RunLoop::main().reset();
        WebView::setBackendFactory([this](WebView&) {
            auto made = std::make_unique<FakeEngine>(calls);
            // Keeps a raw pointer for the test to use. Ownership passes to the view with the
            // returned `unique_ptr`.
            engine = made.get();
            return made;
        });
        view = std::make_shared<WebView>(Rect(0, 0, 320, 400));
        view->setDelegate(delegate);
    }
    void TearDown() override {
        // The factory captures `this`, so it is cleared before the fixture goes away. The view is
        // dropped before the final run-loop reset.
        WebView::setBackendFactory(nullptr);
        view.reset();
        RunLoop::main().reset();
    }

    std::vector<std::string> calls;
    FakeEngine* engine = nullptr;
    std::shared_ptr<AskingDelegate> delegate = std::make_shared<AskingDelegate>();
    std::shared_ptr<WebView> view;
};

TEST_F(WebViewEngineTest, RequestsReachTheEngineOnALaterTurnAndItsReportsReachTheDelegate) {
    std::vector<double> progress;
    view->on_progress = [&](double p) { progress.push_back(p); };
    view->loadRequest("http://127.0.0.1/a.html");
    EXPECT_TRUE(calls.empty()) << "never inside the call";
    RunLoop::main().runPending();
    EXPECT_EQ(calls, (std::vector<std::string>{"load http://127.0.0.1/a.html"}));
    EXPECT_TRUE(delegate->events.empty()) << "the engine asks when it is about to navigate";

    WebViewNavigation script;
    script.url = "http://127.0.0.1/a.html";
    // Plays the engine asking to navigate; the view's answer is returned. Only this call produces
    // the delegate's "should" event.
    EXPECT_TRUE(view->engineNavigation(script));
    view->engineStarted();
    EXPECT_TRUE(view->isLoading());
    view->engineProgress(0.05);
    // Per the expected progress list, the 0.05 report adds no entry after the initial value, while
    // 0.6 does and the finish adds 1.
    view->engineProgress(0.6);
    view->engineFinished();
    view->engineFinished();  // one end for one load
    EXPECT_EQ(delegate->events,
              (std::vector<std::string>{"should http://127.0.0.1/a.html", "start", "finish 引擎的标题"}));
    EXPECT_EQ(progress, (std::vector<double>{WebView::kInitialProgress, 0.6, 1}));
    EXPECT_FALSE(view->isLoading());

    view->reload();
    // Both requests are queued in the same turn. Only the newer one reaches the engine, so `calls`
    // holds "load" and "back".
    view->goBack();
    RunLoop::main().runPending();
    EXPECT_EQ(calls.back(), "back") << "the newer request replaces the one not yet started";
    view->clickLink("/b.html");
    RunLoop::main().runPending();
    EXPECT_EQ(calls.size(), 2u) << "the engine's page takes its own clicks";
}

TEST_F(WebViewEngineTest, ThePagesNavigationsPassOurRulesBeforeTheDelegate) {
    view->loadRequest("file:///app/bundle/page.html");
    RunLoop::main().runPending();
    // From here on, the page shown is an http page, which is what the file rules below are judged
    // against.
    engine->url = "http://127.0.0.1/page.html";
    struct Case {
        const char* url;
        WebViewNavigationType type;
        bool redirect;
        bool allowed;
        const char* why;
    };
    const Case cases[] = {
        {"file:///app/bundle/page.html", WebViewNavigationType::Other, false, true, "the app's own file load"},
        {"file:///etc/passwd", WebViewNavigationType::LinkClicked, false, false, "a web page never opens a file"},
        {"file:///etc/passwd", WebViewNavigationType::Other, false, false, "nor does its script"},
        {"http://127.0.0.1/b.html", WebViewNavigationType::Other, false, true, "a script's web navigation is asked"},
        {"https://127.0.0.1/c.html", WebViewNavigationType::Other, true, true, "a redirect to a web page is asked"},
        {"ftp://127.0.0.1/d", WebViewNavigationType::Other, true, false, "redirects lead only to web pages"},
    };
    for (const Case& c : cases) {
        delegate->events.clear();
        WebViewNavigation navigation;
        navigation.url = c.url;
        navigation.type = c.type;
        navigation.redirect = c.redirect;
        // The view's rules decide before the delegate is involved. A refused navigation never
        // reaches `shouldStartLoad`, so the delegate's event count is 0.
        EXPECT_EQ(view->engineNavigation(navigation), c.allowed) << c.why;
        EXPECT_EQ(delegate->events.size(), c.allowed ? 1u : 0u) << c.why;
    }
}

}  // namespace
