// A feedback from the personal centre arrives, under Xvfb through WebKit, against the sample service: the
// feedback page's form is typed into and sent with the keyboard; the service stores the text and sends
// the page on to the address the app takes as sent, so the screen pops. A blank one stays on the page,
// which shows the service's message.

#include <httplib.h>
#include <webkit2/webkit2.h>

#include <memory>
#include <optional>

#include "account/tempPersonalViewController.h"
#include "core/ClientIdentifier.h"
#include "core/GuideDetailViewController.h"
#include "core/ReplyDecoder.h"
#include "platform/automation/ScreenDriver.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/WebView.h"
#include "platform/window/WebKitBackend.h"
#include "platform/window/ViewTreeInputSink.h"
#include "tests/support/fixture/LoopbackClient.h"
#include "tests/window/AppWindowTest.h"
#include "tools/sample-service/SampleDatabase.h"
#include "tools/sample-service/SampleFeedbackRoutes.h"
#include "tools/sample-service/SampleServer.h"
#include "tools/sample-service/SampleStore.h"
#include "platform/UsingPlatform.h"

namespace {

class FeedbackInWindowTest : public AppWindowTest {
protected:
    void SetUp() override {
        AppWindowTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        startXTest();
        ASSERT_TRUE(x->ok());
        sample.start(0);
    }

    // The device a guest of 上海 on the sample service, past the first launch's guide, home's first visit
    // and the scheduled intro page; then the app in the window, on the personal centre.
    void openPersonalCentre() {
        device = ClientIdentifier::get();
        ASSERT_TRUE(call("get_userinfo", device, {}));
        ASSERT_TRUE(call("update_userinfo", device, {{"city", "310100"}, {"bool", "1"}}));
        SampleDatabase(database()).run("UPDATE intro_templates SET record = json_set(record, '$.max_times', 0)");
        UserDefaults::standard().setObject("Guide", true);
        UserDefaults::standard().setObject("showLeft", Value("YES"));

        CommandLineSettings settings;
        settings.apiHost = sample.rootPath();
        settings.home = home.path();
        launcher = std::make_unique<AppLauncher>(settings);
        launcher->launch();
        host = std::make_unique<WindowHost>(Screen::main().size(), 1, input, home.path());
        host->show();
        ASSERT_TRUE(spinUntil([&] { return driver.shows("个人") && idle(); })) << driver.dump();
        ASSERT_TRUE(driver.tap("个人").ok());
        ASSERT_TRUE(spinUntil([&] { return driver.shows("个人资料") && idle(); })) << driver.dump();
        // The row is further down the table.
        ASSERT_TRUE(driver.swipe(SwipeDirection::Up).ok());
        ASSERT_TRUE(spinUntil([&] { return driver.shows(kFeedbackRow) && idle(); })) << driver.dump();
    }
    // True when the service took the call.
    bool call(const std::string& function, const std::string& device, httplib::Params form) {
        form.emplace("clientcode", device);
        const auto result = loopbackClient(sample.rootPath()).Post(("/api/" + function).c_str(), form);
        return result && result->status == 200 &&
               ReplyDecoder::decodeReplyData(result->body).reply["status"] == Value(true);
    }

    // Opens the feedback page from the personal centre, until its form has loaded.
    std::shared_ptr<GuideDetailViewController> openFeedback() {
        EXPECT_TRUE(driver.tap(kFeedbackRow).ok());
        std::shared_ptr<GuideDetailViewController> page;
        EXPECT_TRUE(spinUntil([&] {
            page = std::dynamic_pointer_cast<GuideDetailViewController>(navigation()->topViewController());
            return page && page->webView() && !page->webView()->isLoading() &&
                   page->webView()->currentURL().find("/web/feedback?uid=") != std::string::npos && idle();
        })) << driver.dump();
        // WebKit has drawn the page where the web view's own grey showed.
        if (page) {
            const Rect frame = onWindow(*page->webView());
            EXPECT_TRUE(screenUntil([&] { return pixelsOf(0xF7F7F7, frame) < area(frame) * 0.5; })) << "the page shows";
        }
        return page;
    }
    // Types into the page's form and sends it, with the keyboard only: a click on the page's heading
    // gives it the focus, Tab goes to the text box and then to the button, Return presses it. Each step
    // waits until the page shows the one before, and then a moment more: keys sent as the focus moves
    // are lost on their way to the page (the browser's side learns of the focus after the page does).
    void typeAndSend(const GuideDetailViewController& page, const std::string& text) {
        const auto web = page.webView();
        auto* engine = dynamic_cast<WebKitBackend*>(web->backend());
        ASSERT_TRUE(engine);
        const Rect shown = onWindow(*web);
        const auto [headingX, headingY] = onScreen(Point{shown.midX(), shown.minY() + 24});
        x->click(headingX, headingY);
        ASSERT_TRUE(untilThePageSays(*engine, "String(document.hasFocus())", "true"));
        spin(kFocusSettles);
        x->key("Tab");
        ASSERT_TRUE(untilThePageSays(*engine, "document.activeElement.tagName", "TEXTAREA"));
        spin(kFocusSettles);
        x->type(text);
        ASSERT_TRUE(untilThePageSays(*engine, "document.activeElement.value", text));
        x->key("Tab");
        ASSERT_TRUE(untilThePageSays(*engine, "document.activeElement.tagName", "BUTTON"));
        spin(kFocusSettles);
        x->key("Return");
    }
    static constexpr double kFocusSettles = 1;
    // Asks the page, again and again, until `script` gives `expected` there.
    static bool untilThePageSays(WebKitBackend& engine, const std::string& script, const std::string& expected) {
        // The answer of the question under way; shared with WebKit's callback, which may come after.
        auto answer = std::make_shared<std::optional<std::string>>();
        const auto ask = [&] {
            *answer = std::nullopt;
            webkit_web_view_evaluate_javascript(
                WEBKIT_WEB_VIEW(engine.widget()), script.c_str(), -1, nullptr, nullptr, nullptr,
                +[](GObject* web, GAsyncResult* result, gpointer data) {
                    std::unique_ptr<std::shared_ptr<std::optional<std::string>>> to(
                        static_cast<std::shared_ptr<std::optional<std::string>>*>(data));
                    JSCValue* value = webkit_web_view_evaluate_javascript_finish(WEBKIT_WEB_VIEW(web), result, nullptr);
                    char* text = value && jsc_value_is_string(value) ? jsc_value_to_string(value) : nullptr;
                    **to = text ? text : "";
                    g_free(text);
                    if (value) g_object_unref(value);
                },
                new std::shared_ptr<std::optional<std::string>>(answer));
        };
        ask();
        std::string last;
        const bool said = spinUntil([&] {
            if (!answer->has_value()) return false;
            last = **answer;
            if (last == expected) return true;
            ask();
            return false;
        });
        if (!said) ADD_FAILURE() << script << " gave \"" << last << "\", not \"" << expected << "\"";
        return said;
    }
    std::shared_ptr<NavigationController> navigation() const {
        auto root = Application::shared().keyWindow()->rootViewController();
        auto tabs = std::dynamic_pointer_cast<TabBarController>(root ? root->presentedViewController() : nullptr);
        return std::dynamic_pointer_cast<NavigationController>(tabs ? tabs->selectedViewController() : nullptr);
    }
    bool onPersonalCentre() const {
        const auto stack = navigation();
        return stack && std::dynamic_pointer_cast<tempPersonalViewController>(stack->topViewController()) != nullptr;
    }
    std::string database() const { return home.path() + "/sample-service.db"; }

    static constexpr const char* kFeedbackRow = "意见反馈";

    ViewTreeInputSink input;
    ScreenDriver driver;
    std::string device;
    SampleStore store{database()};
    SampleServer sample{store};
};

TEST_F(FeedbackInWindowTest, ASentFeedbackIsStoredAndThePagePopsABlankOneStaysWithTheServicesMessage) {
    openPersonalCentre();
    ASSERT_FALSE(HasFatalFailure());
    // Blank: spaces only, which the form's own check lets through.
    auto page = openFeedback();
    ASSERT_TRUE(page);
    typeAndSend(*page, "   ");
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(spinUntil([&] {
        return !page->webView()->isLoading() &&
               page->webView()->currentURL().find(SampleFeedbackRoutes::kSendPath) != std::string::npos && idle();
    })) << page->webView()->currentURL();
    spin(1);
    EXPECT_EQ(navigation()->topViewController(), page) << "the page stays";
    EXPECT_EQ(page->navigationItem()->title(), SampleFeedbackRoutes::kBlankMessage) << "with the service's message";
    EXPECT_TRUE(store.feedback().empty());

    // Written and sent from the page the service answered: stored, and the screen goes back.
    const std::string text = "The analysis of question 3 is clear, more past papers please";
    typeAndSend(*page, text);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(spinUntil([&] { return onPersonalCentre() && idle(); })) << "the feedback page pops";
    const auto sent = store.feedback();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].second, text);
    EXPECT_EQ(sent[0].first, store.accounts().deviceUid(device)) << "with the uid the page was opened for";
}

}  // namespace
