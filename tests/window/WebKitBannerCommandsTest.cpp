// Banner pages in WebKit, where scripts run and pages hold frames: a frame of another origin inside a
// banner page, with or without a referrer, and a foreign page the banner went to that redirects back,
// never run a banner command; the banner page's own script does.

#include <algorithm>

#include "home/BannerHeader.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"
#include "tests/support/fixture/TemporaryHome.h"
#include "tests/support/fixture/TestServer.h"
#include "tests/window/RecordingInputSink.h"
#include "tests/window/WindowTest.h"
#include "platform/UsingPlatform.h"

namespace {

// Writes down the commands the banner pages asked for, whatever the bridge made of them.
class RecordingBannerHeader : public BannerHeader {
public:
    using BannerHeader::BannerHeader;
    bool shouldStartLoad(WebView& webView, const WebViewNavigation& navigation) override {
        if (navigation.url.find(HomeCommandBridge::kMarker) != std::string::npos) asked.push_back(navigation.url);
        return BannerHeader::shouldStartLoad(webView, navigation);
    }
    std::vector<std::string> asked;
};

class WebKitBannerCommandsTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        const std::string port = std::to_string(server.port());
        const std::string command =
            "http://127.0.0.1:" + port +
            "/home/%7B%22method%22%3A%22create_exercise_suit%22%2C%22exercises_type%22%3A%22zxlx%22%7D";
        auto html = [](const std::string& body) {
            return [body](const httplib::Request&, httplib::Response& response) {
                response.set_content("<html><head><meta charset=\"utf-8\">" + body + "</html>",
                                     "text/html; charset=utf-8");
            };
        };
        const std::string goToCommand =
            "<script>setTimeout(function () { location.href = '" + command + "'; }, 20);</script>";
        auto& handlers = server.handlers();
        // localhost is another origin than 127.0.0.1, on the same server.
        handlers.Get("/framed",
                     html("</head><body><iframe src=\"http://localhost:" + port + "/frame\"></iframe></body>"));
        handlers.Get("/frame", html("</head><body>" + goToCommand + "</body>"));
        handlers.Get("/framed-quietly",
                     html("</head><body><iframe src=\"http://localhost:" + port + "/quiet-frame\"></iframe></body>"));
        handlers.Get("/quiet-frame",
                     html("<meta name=\"referrer\" content=\"no-referrer\"></head><body>" + goToCommand + "</body>"));
        handlers.Get("/leaves",
                     html("</head><body><script>setTimeout(function () { location.href = 'http://localhost:" + port +
                          "/bounce'; }, 20);</script></body>"));
        handlers.Get("/bounce", [command](const httplib::Request&, httplib::Response& response) {
            response.status = 302;
            response.set_header("Location", command);
        });
        handlers.Get("/own", html("</head><body>" + goToCommand + "</body>"));
        server.start();

        window = std::make_shared<Window>();
        window->makeKeyAndVisible();
        host = std::make_unique<WindowHost>(Screen::main().size(), 1, sink, home.path());
        host->show();
    }
    void TearDown() override {
        header.reset();
        window.reset();
        server.release();
        WindowTest::TearDown();
    }

    // Shows the banner page at `path` and waits until it asked for a command; true when one ran.
    bool commandRuns(const std::string& path) {
        header = std::make_shared<RecordingBannerHeader>(320);
        bool ran = false;
        header->on_command = [&ran](const HomeCommandBridge::Command& command) {
            ran = ran || command.action == HomeCommandBridge::Action::CallFunction;
        };
        window->addSubview(header);
        header->build(Value::array({Value::dictionary({{"url", server.url(path)}})}));
        EXPECT_TRUE(spinUntil([&] { return !header->asked.empty(); })) << path << ": no command was asked for";
        spin(0.3);
        header->removeFromSuperview();
        return ran;
    }

    TemporaryHome home;
    TestServer server;
    RecordingInputSink sink;
    std::shared_ptr<Window> window;
    std::shared_ptr<RecordingBannerHeader> header;
};

TEST_F(WebKitBannerCommandsTest, OnlyTheBannerPageItselfCommands) {
    struct Case {
        const char* what;
        const char* path;
        bool runs;
    };
    const Case cases[] = {
        {"a frame of another origin navigates itself to a command", "/framed", false},
        {"such a frame that sends no referrer", "/framed-quietly", false},
        {"a foreign page the banner went to redirects to a command", "/leaves", false},
        {"the banner page's own script", "/own", true},
    };
    for (const Case& c : cases) EXPECT_EQ(commandRuns(c.path), c.runs) << c.what;
}

}  // namespace
