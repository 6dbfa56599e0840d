// The sample service's small web pages share one look that fits the phone (its width, pictures no wider
// than the page), and the feedback page's form sends a feedback through the path the app takes as sent.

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

TEST_F(SamplePagesTest, TheFeedbackFormPostsToThePathTheAppTakesAsSent) {
    const std::string page = get("/web/feedback?uid=7%22%3E");
    EXPECT_TRUE(has(page, "<form method=\"post\" action=\"/web/feedback_success\">")) << page;
    EXPECT_TRUE(has(page, "name=\"uid\" value=\"7&quot;&gt;\"")) << "the uid stays a value: " << page;
    EXPECT_TRUE(has(page, "<textarea name=\"content\"")) << page;

    httplib::Client http(server.rootPath());
    const auto blank = http.Post("/web/feedback_success", httplib::Params{{"uid", "7"}, {"content", "  "}});
    ASSERT_TRUE(blank);
    EXPECT_EQ(blank->status, 400);
    const auto sent = http.Post("/web/feedback_success", httplib::Params{{"uid", "7"}, {"content", "题目解析很清楚"}});
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->status, 200);
    EXPECT_TRUE(has(sent->body, "感谢你的反馈"));
    EXPECT_EQ(store.feedback(), (std::vector<std::pair<std::string, std::string>>{{"7", "题目解析很清楚"}}));
}

}  // namespace
