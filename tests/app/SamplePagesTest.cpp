// The sample service's small web pages share one look that fits the phone (its width, pictures no wider
// than the page), and the feedback page's form posts to a path of its own, which stores a feedback and
// sends the page on to the path the app takes as sent, or refuses a blank one on the page.

#include <gtest/gtest.h>
#include <httplib.h>

#include <string>
#include <utility>
#include <vector>

#include "tests/support/fixture/TemporaryHome.h"
#include "tools/sample-service/SampleServer.h"
#include "tools/sample-service/SampleStore.h"
#include "platform/UsingPlatform.h"

namespace {

class SamplePagesTest : public ::testing::Test {
protected:
    void SetUp() override { server.start(0); }

    std::string get(const std::string& path) {
        httplib::Client http(server.rootPath());
        const auto result = http.Get(path.c_str());
        EXPECT_TRUE(result && result->status == 200) << path;
        return result ? result->body : std::string();
    }
    static bool has(const std::string& html, const std::string& part) { return html.find(part) != std::string::npos; }

    TemporaryHome home;
    SampleStore store{home.path() + "/sample.db"};
    SampleServer server{store};
};

TEST_F(SamplePagesTest, ArticlesTheToolBoxAndWebPagesFitThePhone) {
    const std::string toolbox = get("/guide/toolbox");
    const std::size_t link = toolbox.find("/guide/article?id=");
    ASSERT_NE(link, std::string::npos) << toolbox;
    const std::string article = get(toolbox.substr(link, toolbox.find('"', link) - link));
    for (const std::string& page : {toolbox, article, get("/web/spring")}) {
        EXPECT_TRUE(has(page, "name=\"viewport\" content=\"width=device-width")) << page;
        EXPECT_TRUE(has(page, "img{display:block;max-width:100%;height:auto")) << page;
        EXPECT_LT(page.find("<style>"), page.find("</head>"));
    }
}

TEST_F(SamplePagesTest, TheFeedbackFormPostsToItsOwnPathAndOnlyAStoredFeedbackGoesOnToTheSentPath) {
    const std::string page = get("/web/feedback?uid=7%22%3E");
    EXPECT_TRUE(has(page, "<form method=\"post\" action=\"/web/feedback/send\">")) << page;
    EXPECT_TRUE(has(page, "name=\"uid\" value=\"7&quot;&gt;\"")) << "the uid stays a value: " << page;
    EXPECT_TRUE(has(page, "<textarea name=\"content\"")) << page;

    httplib::Client http(server.rootPath());
    // White space of every kind a keyboard types is blank: the form again, under the message.
    for (const std::string blank : {"", "  ", "\n\t\r\n", "\u3000 \n"}) {
        const auto refused = http.Post("/web/feedback/send", httplib::Params{{"uid", "7"}, {"content", blank}});
        ASSERT_TRUE(refused);
        EXPECT_EQ(refused->status, 200) << "a page the web view shows, not a failed load";
        EXPECT_TRUE(has(refused->body, "请填写你的问题或建议。")) << refused->body;
        EXPECT_TRUE(has(refused->body, "action=\"/web/feedback/send\"")) << "the form stays for another try";
        EXPECT_EQ(refused->get_header_value("Location"), "");
    }
    EXPECT_TRUE(store.feedback().empty());

    const std::string text = "\n题目解析很清楚\n\t希望多些真题";
    const auto sent = http.Post("/web/feedback/send", httplib::Params{{"uid", "7"}, {"content", text}});
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->status, 303);
    EXPECT_EQ(sent->get_header_value("Location"), "/web/feedback_success") << "where the app ends the page as sent";
    EXPECT_EQ(store.feedback(), (std::vector<std::pair<std::string, std::string>>{{"7", text}}));
    EXPECT_TRUE(has(get("/web/feedback_success"), "感谢你的反馈")) << "a browser that follows it is thanked";
}

}  // namespace
