// The sample service's home functions over loopback HTTP, read with the app's own decoder: the projects
// of the client's subject, banner pages whose "/home/" links the app's bridge takes as commands, and the
// side menu's progress for every subject of every exam.

#include <gtest/gtest.h>
#include <httplib.h>

#include <string>

#include "core/ReplyDecoder.h"
#include "home/HomeCommandBridge.h"
#include "platform/ui/WebViewPage.h"
#include "tests/support/fixture/LoopbackClient.h"
#include "tests/support/fixture/TemporaryHome.h"
#include "tools/sample-service/SampleDatabase.h"
#include "tools/sample-service/SampleServer.h"
#include "tools/sample-service/SampleStore.h"
#include "platform/UsingPlatform.h"

namespace {

class SampleHomeTest : public ::testing::Test {
protected:
    // Every request goes through server.rootPath(), so the tests never depend on which port
    // start(0) ended up with.
    void SetUp() override { server.start(0); }

    // The reply envelope of an API function, as the app decodes it.
    Value reply(const std::string& function, const std::string& clientcode = "c1") {
        const auto result = http().Post(("/api/" + function).c_str(), httplib::Params{{"clientcode", clientcode}});
        // A failed connection or a status other than 200 gives an empty Value, so the lookups a
        // test makes on it fail as mismatched expectations.
        return result && result->status == 200 ? ReplyDecoder::decodeReplyData(result->body).reply : Value();
    }
    // A page or picture of the service by its full address: status and body.
    std::pair<int, std::string> fetch(const std::string& url) {
        // The service hands out absolute addresses that begin with its root path; stripping that
        // prefix leaves the path the loopback client asks for, e.g. rootPath() + "/banner/none"
        // becomes "/banner/none".
        const auto result = http().Get(url.substr(server.rootPath().size()).c_str());
        // Status 0 stands for no answer at all, a value no HTTP reply carries.
        return result ? std::make_pair(result->status, result->body) : std::make_pair(0, std::string());
    }
    httplib::Client http() const { return loopbackClient(server.rootPath()); }

    // get_userinfo comes first so the client has a users row; the subject is then written straight
    // into that row's JSON record with SQLite's json_set, past the API.
    void chooseSubject(const std::string& clientcode, const std::string& subject) {
        reply("get_userinfo", clientcode);
        SampleDatabase(database())
            .run("UPDATE users SET record = json_set(record, '$.subject', ?) WHERE clientcode = ?",
                 {subject, clientcode});
    }
    // The same file backs the store, the direct SQL of chooseSubject and the colour cases, and the
    // second store opened in the restart test.
    std::string database() const { return home.path() + "/sample.db"; }

    // Members are built in declaration order, so the home exists before the store opens a file in
    // it and the store before the server takes it; teardown runs in reverse, server first.
    TemporaryHome home;
    SampleStore store{database()};
    SampleServer server{store};
};

TEST_F(SampleHomeTest, ProjectsAreTheClientsSubjectsOrAllBeforeItChoseOne) {
    // A and B pick different subjects, so their project lists must differ: two projects for 101,
    // none for 202.
    chooseSubject("A", "101");
    chooseSubject("B", "202");

    const Value mine = reply("get_adv_project", "A");
    ASSERT_EQ(mine["status"], Value(true));
    ASSERT_EQ(mine["data"].count(), 2u);
    const Value sprint = mine["data"][0];
    for (const char* key : {"id", "stitle", "title", "description", "qb_num"})
        EXPECT_FALSE(sprint[key].isBlank()) << key;
    EXPECT_EQ(sprint["stitle"], Value("冲刺卷"));
    EXPECT_EQ(sprint["expiry"], Value("2027-06-30"));
    EXPECT_EQ(mine["data"][1]["stitle"], Value("真题库"));
    EXPECT_EQ(mine["data"][1]["expiry"], Value("")) << "a project without validity period";
    // The cover's bytes 1 to 3 are the "PNG" of the PNG file signature, which opens with one
    // non-text byte.
    const auto [status, cover] = fetch(sprint["img"]["url"].text());
    EXPECT_EQ(status, 200);
    EXPECT_EQ(cover.substr(1, 3), "PNG");

    const Value none = reply("get_adv_project", "B");
    EXPECT_EQ(none["status"], Value(true));
    EXPECT_TRUE(none["data"].isArray());
    EXPECT_EQ(none["data"].count(), 0u) << "a subject without projects";

    // A client that never chose a subject sees every seeded project, four in all.
    EXPECT_EQ(reply("get_adv_project", "new client")["data"].count(), 4u);
}

TEST_F(SampleHomeTest, ProjectsFollowTheAccountTheDeviceIsSignedInTo) {
    // The device's own blank account has no subject; the demo account has one.
    reply("get_userinfo", "phone");
    // Binding the device's code to the demo account switches which record get_adv_project reads
    // for "phone".
    const auto signIn = http().Post("/api/bind_user", httplib::Params{{"clientcode", "phone"},
                                                                      {"mobile", SampleAccountStore::kDemoMobile},
                                                                      {"password", SampleAccountStore::kDemoPassword}});
    ASSERT_TRUE(signIn && signIn->status == 200);
    const Value record = ReplyDecoder::decodeReplyData(signIn->body).reply["data"]["userinfo"];
    ASSERT_FALSE(record["subject"].isBlank());

    // Two projects, not none as for the blank record nor four as for a client without a subject.
    const Value projects = reply("get_adv_project", "phone")["data"];
    ASSERT_EQ(projects.count(), 2u) << "each of the demo subject's projects once";
    EXPECT_EQ(projects[0]["stitle"], Value("冲刺卷"));
    EXPECT_EQ(projects[1]["stitle"], Value("真题库"));
}

TEST_F(SampleHomeTest, EachBannerPageCommandsTheAppThroughTheBridge) {
    const Value suggests = reply("get_home_suggest")["data"]["suggests"];
    ASSERT_EQ(suggests.count(), 2u);

    std::vector<HomeCommandBridge::Command> commands;
    for (const Value& banner : suggests.items()) {
        const std::string url = banner["url"].text();
        // rfind from position 0 can only match at the start, so this is a starts-with test on the
        // banner's address.
        EXPECT_EQ(url.rfind(server.rootPath() + "/banner/", 0), 0u) << url;
        const auto [status, html] = fetch(url);
        ASSERT_EQ(status, 200) << url;
        // The banner page is parsed as the web view would show it; its single link is what the
        // bridge decides on.
        const WebViewPage page(url, html);
        ASSERT_EQ(page.links().size(), 1u) << html;
        // The banner page's own link.
        HomeCommandBridge::Navigation navigation;
        navigation.request.url = page.links()[0];
        navigation.request.type = WebViewNavigationType::LinkClicked;
        navigation.request.requester = url;
        navigation.entryURL = url;
        // decide sees a link click whose requester and entry page are both the banner, as a tap
        // inside the home banner reaches it.
        commands.push_back(HomeCommandBridge::decide(navigation));
    }

    // The commands keep the order of the suggests: the first banner starts practice, the second
    // opens a page.
    ASSERT_EQ(commands[0].action, HomeCommandBridge::Action::CallFunction);
    EXPECT_EQ(commands[0].method, "create_exercise_suit");
    EXPECT_EQ(commands[0].parameters["exercises_type"], Value("zxlx"));
    EXPECT_EQ(commands[0].parameters["exercises_option"], Value("[1004]"));

    ASSERT_EQ(commands[1].action, HomeCommandBridge::Action::OpenPage);
    EXPECT_EQ(commands[1].url, server.rootPath() + "/web/spring");
    const auto [status, html] = fetch(commands[1].url);
    EXPECT_EQ(status, 200);
    EXPECT_NE(WebViewPage(commands[1].url, html).title().find("春季备考计划"), std::string::npos);

    EXPECT_EQ(fetch(server.rootPath() + "/banner/none").first, 404);
}

TEST_F(SampleHomeTest, ProgressCoversEverySubjectOfEveryExam) {
    const Value progress = reply("get_subjects_progress");
    ASSERT_EQ(progress["status"], Value(true));
    // The exam structure for code 110100 is the reference: progress must list the same exams and
    // subjects in the same order, matched by their k keys.
    const Value structure = (*store.examStructure("110100"))["exam_structure"];
    ASSERT_EQ(progress["data"].count(), structure.count());
    for (std::size_t i = 0; i < structure.count(); ++i) {
        const Value entry = progress["data"][i];
        EXPECT_EQ(entry["exam"], structure[i]["k"]);
        ASSERT_EQ(entry["subjects"].count(), structure[i]["subjects"].count());
        for (std::size_t j = 0; j < entry["subjects"].count(); ++j)
            EXPECT_EQ(entry["subjects"][j]["k"], structure[i]["subjects"][j]["k"]);
    }
    // Each list is bound to a named Value in the loop's init-statement, so the items being walked
    // belong to an object that lives through the whole loop.
    for (const Value exams = progress["data"]; const Value& exam : exams.items())
        for (const Value subjects = exam["subjects"]; const Value& subject : subjects.items())
            EXPECT_EQ(subject["progress"], Value(0)) << "a new account has practised nothing: " << subject.toJson();
}

TEST_F(SampleHomeTest, ContentIsSeededOnceAcrossRestarts) {
    // A second store on the same file finds the content already there and adds none: the counts
    // match a single seeding.
    SampleStore reopened(database());
    EXPECT_EQ(reopened.home().homeSuggests("", "x")["suggests"].count(), 2u);
    EXPECT_EQ(reopened.home().advProjects("", "x").count(), 4u);
}

TEST_F(SampleHomeTest, BannerPagesCarryTheirOwnStyleOnTheThemesHeaderColour) {
    const std::string url = reply("get_home_suggest")["data"]["suggests"][0]["url"].text();
    struct Case {
        const char* stored;
        const char* shown;
    };
    // The cases run in order on one database, so the seeded case must come first; the second
    // stores a plain hex value that is shown as stored, and the third stores text that would close
    // the CSS rule, which the page does not show, showing 146c5f in its place.
    for (const Case& c : {Case{nullptr, "0b4a40"}, Case{"336699", "336699"}, Case{"12;}x", "146c5f"}}) {
        SCOPED_TRACE(c.stored ? c.stored : "(seeded)");
        if (c.stored) SampleDatabase(database()).run("UPDATE colours SET hex = ? WHERE name = 'bgcolor_2'", {c.stored});
        const auto [status, html] = fetch(url);
        ASSERT_EQ(status, 200);
        const std::size_t style = html.find("<style>");
        ASSERT_NE(style, std::string::npos);
        EXPECT_LT(style, html.find("</head>")) << "the style sheet belongs to the head";
        EXPECT_NE(html.find(std::string("html{background:#") + c.shown + "}"), std::string::npos) << html;
        // In the theme's colour for text on it, clear of the 30-point strip the page dots take at the top
        // (a narrow screen) or the bottom.
        EXPECT_NE(html.find("color:#ffffff}"), std::string::npos) << html;
        EXPECT_NE(html.find("padding:34px 12px"), std::string::npos) << html;
        // The style is no text of the page: a reader sees the banner's words only, in one run.
        EXPECT_EQ(WebViewPage(url, html).text(), "每日一练 资产章节精选练习，十分钟巩固一个考点。 开始练习");
    }
}

}  // namespace
