// Home's banner header against the fixture service and a loopback page server: the pager and its dots,
// a failed banner freezing the pager on the bundled error page, and the command bridge as the banner
// pages use it.

#include "tests/home/HomeScreenTest.h"

#include <cctype>

#include "core/GuideDetailViewController.h"
#include "home/BannerHeader.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/WebView.h"
#include "platform/UsingPlatform.h"
#include "practice/YDCSViewController.h"
#include "tests/practice/PracticeSuiteFixture.h"

namespace {

// Builds the percent-encoded form byte by byte. ASCII letters, digits, '_', '-' and '.' pass
// through unchanged, and every other byte becomes '%' plus two uppercase hex digits. For example
// '{' (0x7B) becomes "%7B" and a space becomes "%20". A multi-byte UTF-8 character is encoded one
// byte at a time.
std::string percentEncoded(const std::string& text) {
    static const char* digits = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : text) {
        // '/', ':', '?' and '"' are not in the kept set. A whole JSON command or URL therefore
        // becomes a single path segment or query value.
        if (std::isalnum(c) || c == '_' || c == '-' || c == '.') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            // The high nibble comes first, then the low nibble. `c` is unsigned char, so both
            // indexes stay within 0..15.
            out += digits[c >> 4];
            out += digits[c & 15];
        }
    }
    return out;
}

}  // namespace

// The constructor adds two routes to the loopback page server `pages`. Every case then taps links
// on one page served from it.
class HomeBannersTest : public HomeScreenTest {
protected:
    HomeBannersTest() {
        // One page holding every link the cases tap; `host` is the page's own "127.0.0.1:PORT".
        pages.handlers().Get("/links", [this](const httplib::Request& request, httplib::Response& response) {
            std::string body = "<html><body>";
            // Each link is rendered as an anchor with text "x", so the test finds it by its href
            // alone. The Host header lets the absolute links carry the port the page was actually
            // served from.
            for (const auto& link : links(request.get_header_value("Host"))) body += "<a href=\"" + link + "\">x</a>";
            response.set_content(body + "</body></html>", "text/html; charset=utf-8");
        });
        // Answers with a 302 to whatever the decoded `to` parameter holds. A page on any origin
        // can thus redirect the web view to an arbitrary target.
        pages.handlers().Get("/bounce", [](const httplib::Request& request, httplib::Response& response) {
            response.status = 302;
            response.set_header("Location", request.get_param_value("to"));
        });
    }

    // The path is relative, so a tapped command resolves against the origin of the page that holds
    // it.
    std::string command(const std::string& json) const { return "/home/" + percentEncoded(json); }
    std::string resumeLink() const { return command(R"({"method":"get_exercise_suit","suit_id":7})"); }
    // A page on `origin` that redirects to `target`.
    static std::string bounce(const std::string& origin, const std::string& target) {
        // The target is encoded so that its own '?', ':' and '/' stay inside the `to` value.
        return origin + "/bounce?to=" + percentEncoded(target);
    }
    // BannerLinksGoThroughTheBridge pairs entry i of this list with case i of its table. Both
    // lists hold 11 entries in the same order, so adding or moving a link means moving its case
    // too.
    std::vector<std::string> links(const std::string& host) const {
        const std::string spring = "http://" + host + "/web/spring";
        const std::string port = host.substr(host.find(':') + 1);
        // An absolute create_exercise_suit command on the page's own host, used only as a redirect
        // target.
        const std::string suite =
            "http://" + host +
            command(R"({"method":"create_exercise_suit","exercises_type":"zxlx","exercises_option":"[101]"})");
        return {
            command(R"({"method":"open_webview","url":")" + spring + "\"}"),
            "http://localhost:" + host.substr(host.find(':') + 1) +
                command(R"({"method":"open_webview","url":")" + spring + "\"}"),
            "file://" + command(R"({"method":"open_webview","url":")" + spring + "\"}"),
            "/home/notjson",
            command("[1,2]"),
            command(R"({"method":"open_webview","url":"ftp://files.example/a"})"),
            command(
                R"({"method":"create_exercise_suit","exercises_type":"zxlx","exercises_option":"[101]","clientcode":"forged"})"),
            resumeLink(),
            "/web/other",
            bounce("http://localhost:" + port, suite),
            bounce("http://" + host, suite)};
    }

    std::shared_ptr<BannerHeader> header() const { return homeScreen->bannerHeader(); }
    std::shared_ptr<WebView> page(std::size_t index) const {
        const auto& views = header()->pager()->subviews();
        // Returns null both for an index past the last subview and for a subview that is not a
        // WebView.
        return index < views.size() ? std::dynamic_pointer_cast<WebView>(views[index]) : nullptr;
    }

    static Value suite() { return Value::fromJson(practice_fixture::kSuite); }
    // The same suite left unfinished in group `lastGroup`.
    static Value leftSuite(int lastGroup) {
        Value left = suite();
        // Only suitdata.last_group changes, so every other field matches the plain fixture suite.
        left["suitdata"].set("last_group", lastGroup);
        return left;
    }
};

TEST_F(HomeBannersTest, PageDotsFollowThePagerForTwoOrMoreBanners) {
    struct Case {
        double width;
        std::vector<std::string> banners;
        bool dots;
        double dotsY;
    };
    // On the 375-point screen the dots sit at 375 * 0.7 - 30 = 232.5.
    const Case cases[] = {
        {320, {"/web/a"}, false, 0},
        {320, {"/web/a", "/web/b"}, true, 0},  // a 320-point screen: at the header's top edge
        {375, {"/web/a", "/web/b"}, true, 375 * 0.7 - 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " wide, " << c.banners.size() << " banners");
        // Each case sets the width and then shows home again, so the header is laid out for that
        // width and that banner list.
        Screen::main().setSize(Size{c.width, 667});
        setBanners(c.banners);
        showHome();
        ASSERT_TRUE(header()->pager());
        EXPECT_EQ(header()->pager()->tag(), BannerHeader::kPagerTag);
        // One screen width per banner: 375 * 2 = 750 points, or 320 for a single banner.
        EXPECT_DOUBLE_EQ(header()->pager()->contentSize().width, c.width * static_cast<double>(c.banners.size()));
        // Comparing presence with `dots` also asserts that a single banner gets no page control at
        // all.
        ASSERT_EQ(header()->pageControl() != nullptr, c.dots);
        if (!c.dots) continue;
        EXPECT_EQ(header()->pageControl()->numberOfPages(), 2);
        EXPECT_DOUBLE_EQ(header()->pageControl()->frame().origin.y, c.dotsY);
        ASSERT_TRUE(driver.swipe(header()->pager(), SwipeDirection::Left));
        // The tick after the swipe lets paging finish before the dots' current page is read.
        advance(1);
        EXPECT_EQ(header()->pageControl()->currentPage(), 1);
    }
}

TEST_F(HomeBannersTest, AFailedBannerFreezesThePagerOnTheErrorPage) {
    setBanners({"/web/a", "/missing"});
    showHome();
    settle();
    advance(1);
    settle();
    // A content width of 0 leaves the pager nothing to scroll, which holds it on the failed page.
    EXPECT_EQ(header()->pager()->contentSize().width, 0);
    EXPECT_TRUE(header()->pageControl()->isHidden());
    ASSERT_TRUE(page(1));
    EXPECT_EQ(page(1)->currentURL(), BannerHeader::errorPageURL());
    // The app's own load of the error page is never a command, whatever its path holds.
    EXPECT_EQ(service.requestCount("get_home_suggest"), 1u);
}

TEST_F(HomeBannersTest, BannerLinksGoThroughTheBridge) {
    // Each outcome names what one tapped link should cause. Nothing means no page opens, no home
    // reload happens and no practice call is made.
    enum class Outcome { OpensPage, Nothing, ReloadsHome, OpensPractice, ResumesPractice, Loads };
    struct Case {
        const char* what;
        Outcome outcome;
    };
    const Case cases[] = {
        {"open_webview on the banner's host", Outcome::OpensPage},
        {"a command from another host", Outcome::Nothing},
        {"a file: command", Outcome::Nothing},
        {"text that is not JSON", Outcome::ReloadsHome},
        {"a JSON list", Outcome::ReloadsHome},
        {"open_webview of a non-web address", Outcome::Nothing},
        {"a suite call with a forged envelope field", Outcome::OpensPractice},
        {"a resume command", Outcome::ResumesPractice},
        {"an ordinary link", Outcome::Loads},
        {"a page of another host the banner links to redirects to a command", Outcome::Nothing},
        {"the banner's host redirects to a command", Outcome::OpensPractice},
    };
    // Both practice calls are answered up front. Every case that reaches practice then sees a
    // suite with id 501 from the fixture.
    service.reply("create_exercise_suit", FixtureReply::ok(suite()));
    service.reply("get_exercise_suit", FixtureReply::ok(leftSuite(1)));
    setBanners({"/links"});
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.what);
        // Home is shown afresh for every case. The request counts are taken after that banner
        // load, so the differences below measure only the tap.
        showHome();
        advance(1);
        settle();
        const std::size_t bannerLoads = service.requestCount("get_home_suggest");
        const std::size_t calls =
            service.requestCount("create_exercise_suit") + service.requestCount("get_exercise_suit");
        const std::string link = links("127.0.0.1:" + std::to_string(pages.port()))[i];
        ASSERT_TRUE(driver.tapLink(link));
        settle();
        advance(1);
        settle();

        auto top = navigation->topViewController();
        auto opened = std::dynamic_pointer_cast<GuideDetailViewController>(top);
        auto practice = std::dynamic_pointer_cast<YDCSViewController>(top);
        const std::size_t callsNow =
            service.requestCount("create_exercise_suit") + service.requestCount("get_exercise_suit");
        EXPECT_EQ(opened != nullptr, c.outcome == Outcome::OpensPage);
        if (opened) {
            EXPECT_EQ(opened->content(), pages.url("/web/spring"));
        }
        // Only a ReloadsHome outcome asks for the home suggestions again, exactly once.
        EXPECT_EQ(service.requestCount("get_home_suggest") - bannerLoads, c.outcome == Outcome::ReloadsHome ? 1u : 0u);
        const bool practised = c.outcome == Outcome::OpensPractice || c.outcome == Outcome::ResumesPractice;
        // Opening or resuming costs exactly one create or get call, and every other outcome costs
        // none.
        EXPECT_EQ(callsNow - calls, practised ? 1u : 0u);
        EXPECT_EQ(practice != nullptr, practised);
        if (practice) {
            EXPECT_EQ(practice->session().suite().suitId().intValue(), 501);
            // A resumed suite reopens in the group where it was left.
            EXPECT_EQ(practice->session().groupIndex(), c.outcome == Outcome::ResumesPractice ? 1u : 0u);
        }
        if (c.outcome == Outcome::OpensPractice) {
            // The forged clientcode is dropped while the command's own exercises_option is sent as
            // given.
            EXPECT_NE(service.lastRequest("create_exercise_suit")->field("clientcode"), "forged");
            EXPECT_EQ(service.lastRequest("create_exercise_suit")->field("exercises_option"), "[101]");
        }
        // Unless home reloaded, the banner page stays on /links, except that an ordinary link
        // navigates it to /web/other.
        if (c.outcome != Outcome::ReloadsHome && header()->pager()) {
            EXPECT_EQ(page(0)->currentURL(), pages.url(c.outcome == Outcome::Loads ? "/web/other" : "/links"));
        }
    }
}

TEST_F(HomeBannersTest, AResumeCommandForAPositionTheSuiteLacksIsRefused) {
    // last_group 7 is a position the fixture suite lacks, as the test name says.
    service.reply("get_exercise_suit", FixtureReply::ok(leftSuite(7)));
    setBanners({"/links"});
    showHome();
    advance(1);
    settle();
    ASSERT_TRUE(driver.tapLink(resumeLink()));
    settle();
    advance(1);
    settle();
    // The suite is still fetched once. The refusal happens after the reply, and no practice screen
    // is pushed over home.
    EXPECT_EQ(service.requestCount("get_exercise_suit"), 1u);
    EXPECT_EQ(navigation->topViewController(), homeScreen);
    // The banner list then holds only the single title "暂无数据".
    EXPECT_EQ(bannerTitles(), (std::vector<std::string>{"暂无数据"}));
}
