// The API call: both reply rules against the fixture service and against a stand-in with no server,
// a screen's default banners (also after it was popped), the silent and "banners plus a step" forms, the
// screen held until its outcome ran, the latest-only mode of paged lists, and the indicator a client is
// given.

#include "core/ApiCall.h"
#include "tests/support/ui/BannerPresenterTestApi.h"

#include <gtest/gtest.h>

#include <mutex>
#include <thread>

#include "core/ApiClient.h"
#include "core/ProgressIndicator.h"
#include "platform/net/HttpClient.h"
#include "platform/ui/ProgressHUD.h"
#include "tests/core/CoreScreenTest.h"
#include "tests/support/fixture/HttpStandIn.h"
#include "tests/support/TestDeadline.h"
#include "platform/UsingPlatform.h"

namespace {

// Collects what the three handlers record, in arrival order. The handlers share it through a
// shared_ptr, so they can keep writing after send() returns, and the test reads it once the run
// loop has settled. Each test compares kinds to a one-element list, so a call that ended twice, or
// not at all, fails the check.
struct Outcome {
    std::vector<std::string> kinds;  // "data", "refused", "failed", in the order they came
    Value data;
    std::string message;
};

class ApiCallTest : public CoreScreenTest {
protected:
    // Sends `call` with handlers for all three outcomes and returns where they land.
    static std::shared_ptr<Outcome> send(ApiCall call) {
        // Every lambda holds its own copy of this pointer, so the record stays alive for as long
        // as the call keeps any handler.
        auto outcome = std::make_shared<Outcome>();
        call.send(
            [outcome](const Value& data) {
                outcome->kinds.push_back("data");
                outcome->data = data;
            },
            [outcome](const ApiReply& reply) {
                outcome->kinds.push_back("refused");
                outcome->message = reply.error_msg();
            },
            [outcome](const HttpError&) { outcome->kinds.push_back("failed"); });
        return outcome;
    }

    HttpStandIn http;
    // Members are built in declaration order, so http already exists when the client is given a
    // reference to it. Swapping the two lines would hand the client an unbuilt sender.
    ApiClient standInClient{http};
};

// Sends through the app's HTTP client, noting the thread each request's prepare step runs on.
class PrepareWatch : public HttpSender {
public:
    // Wraps each request's prepare step so it records its thread before it runs. The list is
    // captured as a shared_ptr copy, so a prepare running on another thread, possibly after this
    // sender is gone, still has somewhere to write.
    void send(HttpRequest request, Completed completed, Failed failed) override {
        request.prepare = [threads = threads_, prepare = std::move(request.prepare)](HttpResponse& response) {
            threads->add(std::this_thread::get_id());
            prepare(response);
        };
        HttpClient::shared().send(std::move(request), std::move(completed), std::move(failed));
    }
    std::vector<std::thread::id> threads() const { return threads_->all(); }

private:
    // The prepare steps add to this list off the main thread while the test reads it, so both
    // add() and all() take the lock. all() returns a copy, taken under the lock.
    struct Threads {
        void add(std::thread::id id) {
            std::lock_guard lock(mutex);
            ids.push_back(id);
        }
        std::vector<std::thread::id> all() {
            std::lock_guard lock(mutex);
            return ids;
        }
        std::mutex mutex;
        std::vector<std::thread::id> ids;
    };
    std::shared_ptr<Threads> threads_ = std::make_shared<Threads>();
};

using Kinds = std::vector<std::string>;
// A one-key dictionary used wherever a reply must carry a record. Decoded data is compared against
// it.
const Value kRecord = Value::dictionary({{"k", "1"}});

// One table row: a label for the trace, the rule, whether the call demands a record, the fixture
// reply, and the single outcome kind that must follow.
struct RuleCase {
    const char* what;
    ApiCall::Rule rule;
    bool needsRecord;
    FixtureReply reply;
    std::string outcome;
};

// Under StatusTrue, a status of "1" counts as true, and a text counts as data unless a record is
// demanded. An "updated" status and an undecodable body are refused rather than failed. Under
// Updated, only "updated" with a dictionary counts as data. In both rules, HTTP errors and dropped
// connections fail.
const RuleCase kRuleCases[] = {
    {"true with a record", ApiCall::Rule::StatusTrue, false, FixtureReply::ok(kRecord), "data"},
    {"true with a text", ApiCall::Rule::StatusTrue, false, FixtureReply::ok("好"), "data"},
    {"true as text \"1\"", ApiCall::Rule::StatusTrue, false,
     FixtureReply::envelope(Value::dictionary({{"status", "1"}, {"data", kRecord}})), "data"},
    {"false", ApiCall::Rule::StatusTrue, false, FixtureReply::refusal("没有权限"), "refused"},
    {"\"updated\" is not true", ApiCall::Rule::StatusTrue, false, FixtureReply::updated(kRecord), "refused"},
    {"undecodable", ApiCall::Rule::StatusTrue, false, FixtureReply::raw("x"), "refused"},
    {"HTTP 500", ApiCall::Rule::StatusTrue, false, FixtureReply::httpError(500), "failed"},
    {"dropped connection", ApiCall::Rule::StatusTrue, false, FixtureReply::dropConnection(), "failed"},
    {"record needed, a text came", ApiCall::Rule::StatusTrue, true, FixtureReply::ok("好"), "refused"},
    {"record needed and given", ApiCall::Rule::StatusTrue, true, FixtureReply::ok(kRecord), "data"},
    {"updated", ApiCall::Rule::Updated, false, FixtureReply::updated(kRecord), "data"},
    {"true is not updated", ApiCall::Rule::Updated, false, FixtureReply::ok(kRecord), "refused"},
    {"updated without a record", ApiCall::Rule::Updated, false,
     FixtureReply::envelope(Value::dictionary({{"status", "updated"}})), "refused"},
    {"updated with a list", ApiCall::Rule::Updated, false, FixtureReply::updated(Value::array({1})), "refused"},
    {"versioned, unreachable", ApiCall::Rule::Updated, false, FixtureReply::dropConnection(), "failed"},
};

// Every row uses the same function and page argument, so only the rule and the record demand vary
// between rows. The tests then check that page arrives as "1".
ApiCall callFor(const RuleCase& c) {
    ApiCall call("get_situation", Value::dictionary({{"page", 1}}));
    call.rule(c.rule);
    if (c.needsRecord) call.needsRecord();
    return call;
}

TEST_F(ApiCallTest, EachRuleEndsEveryKindOfReplyInExactlyOneOfThreeOutcomesOverHttp) {
    for (const RuleCase& c : kRuleCases) {
        SCOPED_TRACE(c.what);
        // Cleared so that lastRequest below can only see this row's request.
        service.clearRequests();
        service.reply("get_situation", c.reply);
        const auto outcome = send(callFor(c));
        // Even with the fixture reply already set, no handler runs before the loop is settled.
        EXPECT_TRUE(outcome->kinds.empty()) << "never inside send()";
        settle();
        EXPECT_EQ(outcome->kinds, Kinds{c.outcome});
        const auto request = service.lastRequest("get_situation");
        ASSERT_TRUE(request);
        EXPECT_EQ(request->field("page"), "1");
        // The ver field is sent although callFor never sets it, so the call adds it to every
        // request.
        EXPECT_EQ(request->field("ver"), "i_130");
        if (c.outcome == "data") {
            // The data handler gets the envelope's "data" member, not the whole reply.
            EXPECT_EQ(outcome->data, c.reply.json["data"]);
        }
    }
    // A call left on the default rule passes the refusal text from error_msg() to the refusal
    // handler.
    service.reply("get_situation", FixtureReply::refusal("没有权限"));
    const auto refused = send(ApiCall("get_situation"));
    settle();
    EXPECT_EQ(refused->message, "没有权限");
}

TEST_F(ApiCallTest, EachRuleEndsEveryKindOfReplyInExactlyOneOfThreeOutcomesWithNoServer) {
    std::size_t sent = 0;
    for (const RuleCase& c : kRuleCases) {
        SCOPED_TRACE(c.what);
        const auto outcome = send(callFor(c).through(standInClient));
        ASSERT_EQ(http.requests().size(), sent + 1);
        EXPECT_EQ(http.requests().back().url, service.urlFor("get_situation"));
        http.answer(sent++, c.reply);
        EXPECT_TRUE(outcome->kinds.empty()) << "delivered on a later turn";
        ASSERT_TRUE(RunLoop::main().runUntilIdle(TestDeadline::kSeconds));
        EXPECT_EQ(outcome->kinds, Kinds{c.outcome});
    }
    EXPECT_TRUE(service.requests().empty());
}

// The app's HTTP client is wrapped so the test sees where the prepare step runs, and the ApiClient
// is called directly with post().
TEST_F(ApiCallTest, AReplyIsDecodedOffTheMainThreadAndArrivesDecodedOnItOnce) {
    service.reply("get_situation", FixtureReply::ok(kRecord));
    PrepareWatch http;
    ApiClient client(http);
    std::vector<std::thread::id> repliedOn;
    ApiReply received;
    client.post(
        service.urlFor("get_situation"), Value::dictionary(), nullptr,
        [&](const ApiReply& reply) {
            repliedOn.push_back(std::this_thread::get_id());
            received = reply;
        },
        [&](const HttpError&) { repliedOn.push_back(std::thread::id()); });
    EXPECT_TRUE(repliedOn.empty());
    ASSERT_TRUE(RunLoop::main().runUntilIdle(TestDeadline::kSeconds));

    // The prepare step ran exactly once, on a thread other than the test's. The reply handler ran
    // once, on the test's own thread.
    ASSERT_EQ(http.threads().size(), 1u);
    EXPECT_NE(http.threads()[0], std::this_thread::get_id());
    EXPECT_EQ(repliedOn, std::vector{std::this_thread::get_id()});
    EXPECT_EQ(received.data(), kRecord);
    // The reply keeps its raw text, and parsing that text gives the same value as the decoded
    // reply.
    EXPECT_EQ(Value::fromJson(received.text), received.reply);
}

// A name with no known address ends in the failure handler, and the fixture service records no
// request.
TEST_F(ApiCallTest, AnUnknownFunctionFailsWithoutARequest) {
    const auto outcome = send(ApiCall("no_such_function"));
    settle();
    EXPECT_EQ(outcome->kinds, Kinds{"failed"});
    EXPECT_TRUE(service.requests().empty());
}

// How a screen uses the call: its own handler for the data; a refusal and a transport failure left to
// the default banners, which still show after the user has left the screen.
class PointScreen : public ViewController {
public:
    // The screen captures its own shared pointer so the handler can write pointName. Only a data
    // handler is given, so refusals and failures fall to the screen's default banners, and the
    // indicator goes on the tab bar's view.
    void load() {
        auto self = std::static_pointer_cast<PointScreen>(shared_from_this());
        ApiCall("get_point_info", Value::dictionary({{"point_id", 7}}))
            .forScreen(self)
            .indicatorOn(tabBarController()->view())
            .send([self](const Value& data) { self->pointName = data["n"].text(); });
    }
    std::string pointName;
};

TEST_F(ApiCallTest, AScreenTakesItsDataAndLeavesRefusalsAndFailuresToItsBanners) {
    showInTabBar();
    struct Case {
        const char* what;
        FixtureReply reply;
        bool leaveFirst;
        std::string pointName;
        std::vector<std::string> banners;
    };
    // leaveFirst pops the screen while its reply is still held back, to show that the banners
    // appear without the screen.
    const Case cases[] = {
        {"data", FixtureReply::ok(Value::dictionary({{"n", "行政法"}})), false, "行政法", {}},
        {"refused", FixtureReply::refusal("没有权限"), false, "", {"没有权限"}},
        {"failed", FixtureReply::dropConnection(), false, "", {ApiCall::kNoNetwork}},
        {"refused after the user left", FixtureReply::refusal("没有权限"), true, "", {"没有权限"}},
        {"failed after the user left", FixtureReply::httpError(502), true, "", {ApiCall::kNoNetwork}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BannerPresenterTestApi::forgetAll();
        // Holding the reply keeps the request in flight, so the indicator can be checked and the
        // screen popped before any outcome arrives.
        service.reply("get_point_info", c.reply.heldUntilReleased());
        auto screen = std::make_shared<PointScreen>();
        push(screen);
        screen->load();
        EXPECT_TRUE(driver.hudVisible());
        if (c.leaveFirst) navigation->popViewController(false);

        // Only now does the held reply go out, in every row.
        service.releaseHeld();
        settle();
        EXPECT_EQ(screen->pointName, c.pointName);
        EXPECT_EQ(bannerTitles(), c.banners);
        if (!c.banners.empty()) {
            ASSERT_TRUE(driver.currentBanner());
            EXPECT_EQ(driver.currentBanner()->kind, BannerKind::Error);
        }
        // The indicator is gone in every row, whether the outcome was data, a refusal or a
        // failure.
        EXPECT_FALSE(driver.hudVisible());
        EXPECT_EQ(service.lastRequest("get_point_info")->field("point_id"), "7");
        // Rows that did not pop earlier pop here, so each row starts from the same navigation
        // stack.
        if (!c.leaveFirst) navigation->popViewController(false);
        service.clearReplies();
    }
}

// The two forms a screen uses instead of writing the banner by hand: no banner at all, or the default
// banner and then a step of its own, which runs after the banner is up.
TEST_F(ApiCallTest, TheSilentFormsRaiseNoBannerAndTheAlsoFormsAddAStepAfterTheBanner) {
    showInTabBar();
    enum class Form { Silent, AlsoWhenRefused, AlsoWhenFailed, AlsoWhenNoData, SilentAlso, QuietWhenRefused };
    struct Case {
        const char* what;
        Form form;
        FixtureReply reply;
        std::vector<std::string> banners;
        std::vector<std::string> steps;
    };
    // silently() suppresses every banner but the data handler still runs. alsoWhenRefused and
    // alsoWhenFailed add their step only for that outcome, leaving the other with just its default
    // banner. alsoWhenNoData runs after both. quietWhenRefused drops only the refusal banner.
    const Case cases[] = {
        {"silent, refused", Form::Silent, FixtureReply::refusal("没有权限"), {}, {}},
        {"silent, failed", Form::Silent, FixtureReply::dropConnection(), {}, {}},
        {"silent, data", Form::Silent, FixtureReply::ok(kRecord), {}, {"data"}},
        {"also when refused, refused",
         Form::AlsoWhenRefused,
         FixtureReply::refusal("没有权限"),
         {"没有权限"},
         {"refused after 没有权限"}},
        {"also when refused, failed", Form::AlsoWhenRefused, FixtureReply::httpError(502), {ApiCall::kNoNetwork}, {}},
        {"also when failed, failed",
         Form::AlsoWhenFailed,
         FixtureReply::dropConnection(),
         {ApiCall::kNoNetwork},
         {"failed after " + std::string(ApiCall::kNoNetwork)}},
        {"also when failed, refused", Form::AlsoWhenFailed, FixtureReply::refusal("没有权限"), {"没有权限"}, {}},
        {"also when no data, refused",
         Form::AlsoWhenNoData,
         FixtureReply::refusal("没有权限"),
         {"没有权限"},
         {"no data after 没有权限"}},
        {"also when no data, failed",
         Form::AlsoWhenNoData,
         FixtureReply::dropConnection(),
         {ApiCall::kNoNetwork},
         {"no data after " + std::string(ApiCall::kNoNetwork)}},
        {"also when no data, data", Form::AlsoWhenNoData, FixtureReply::ok(kRecord), {}, {"data"}},
        {"silent with a step", Form::SilentAlso, FixtureReply::dropConnection(), {}, {"no data after "}},
        {"quiet when refused, refused", Form::QuietWhenRefused, FixtureReply::refusal("没有权限"), {}, {}},
        {"quiet when refused, failed",
         Form::QuietWhenRefused,
         FixtureReply::dropConnection(),
         {ApiCall::kNoNetwork},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BannerPresenterTestApi::forgetAll();
        service.reply("get_point_info", c.reply);
        auto screen = std::make_shared<ViewController>();
        push(screen);
        std::vector<std::string> steps;
        // The step records the newest banner title at the moment it runs, so "refused after"
        // followed by a title proves the banner was up first. With no banner, the text ends in
        // "after ".
        auto step = [this, &steps](const std::string& what) {
            const auto banners = bannerTitles();
            steps.push_back(what + " after " + (banners.empty() ? std::string() : banners.back()));
        };
        ApiCall call("get_point_info");
        call.forScreen(screen);
        switch (c.form) {
        case Form::Silent: call.silently(); break;
        case Form::AlsoWhenRefused: call.alsoWhenRefused([&step](const ApiReply&) { step("refused"); }); break;
        case Form::AlsoWhenFailed: call.alsoWhenFailed([&step](const HttpError&) { step("failed"); }); break;
        case Form::AlsoWhenNoData: call.alsoWhenNoData([&step] { step("no data"); }); break;
        case Form::SilentAlso: call.silently().alsoWhenNoData([&step] { step("no data"); }); break;
        case Form::QuietWhenRefused: call.quietWhenRefused(); break;
        }
        // The data handler is the same for every row, so only the configured form decides what
        // happens on refusal and failure.
        call.send([&steps](const Value&) { steps.push_back("data"); });
        settle();
        EXPECT_EQ(bannerTitles(), c.banners);
        EXPECT_EQ(steps, c.steps);
        // The step lambdas capture steps and step by reference; settle() has already run every
        // outcome before they go out of scope here.
        navigation->popViewController(false);
        service.clearReplies();
    }
}

// The client draws nothing itself: the indicator it is given shows once a view has a request and goes
// when the last request on that view is done.
TEST_F(ApiCallTest, AClientShowsTheIndicatorItIsGivenUntilTheLastRequestOnAViewIsDone) {
    // A fake indicator that only records the calls made on it, so the order of show and hide can
    // be compared.
    struct Recorder : ProgressIndicator {
        void show(const std::shared_ptr<View>&) override { events.emplace_back("show"); }
        void hide(const std::shared_ptr<View>&) override { events.emplace_back("hide"); }
        std::vector<std::string> events;
    };
    auto recorder = std::make_shared<Recorder>();
    ApiClient client(http, recorder);
    auto host = std::make_shared<View>();
    // Two calls put their indicator on the same host view through the same client.
    const auto first = send(ApiCall("get_situation").indicatorOn(host).through(client));
    const auto second = send(ApiCall("get_situation").indicatorOn(host).through(client));
    http.answer(0, FixtureReply::ok(kRecord));
    ASSERT_TRUE(RunLoop::main().runUntilIdle(TestDeadline::kSeconds));
    // show is recorded once per request, while hide waits until both requests are done.
    EXPECT_EQ(recorder->events, (Kinds{"show", "show"})) << "one request is still under way";
    http.answer(1, FixtureReply::dropConnection());
    ASSERT_TRUE(RunLoop::main().runUntilIdle(TestDeadline::kSeconds));
    EXPECT_EQ(recorder->events, (Kinds{"show", "show", "hide"}));
    // The client created no HUD of its own on the host.
    EXPECT_FALSE(ProgressHUD::forView(host)) << "no HUD of its own";
    EXPECT_EQ(first->kinds, Kinds{"data"});
    EXPECT_EQ(second->kinds, Kinds{"failed"});
}

// Only the call keeps the screen alive here, so its lifetime shows how long the call holds it.
TEST_F(ApiCallTest, TheCallHoldsItsScreenUntilItsOutcomeRan) {
    auto screen = std::make_shared<ViewController>();
    const std::weak_ptr<ViewController> weak = screen;
    bool aliveInHandler = false;
    ApiCall("get_situation").forScreen(screen).through(standInClient).send([&](const Value&) {
        aliveInHandler = !weak.expired();
    });
    // Drops the test's own reference; the screen survives because the call still holds it.
    screen.reset();
    EXPECT_FALSE(weak.expired());

    http.answer(0, FixtureReply::ok(kRecord));
    ASSERT_TRUE(RunLoop::main().runUntilIdle(TestDeadline::kSeconds));
    EXPECT_TRUE(aliveInHandler);
    // Once the handler has run, the call lets go and the screen is destroyed.
    EXPECT_TRUE(weak.expired());
}

// A paged list: the first page and a load-more belong to one load; a refresh starts another, and a
// load-more of the earlier load answered after it is dropped.
TEST_F(ApiCallTest, LatestOnlyDropsTheLateOutcomesOfAnEarlierLoad) {
    // Calls tagged with latestOf(load) belong to the load started most recently before them.
    LatestLoad load;
    auto hud = std::make_shared<View>();
    auto page = [&](int number) {
        return send(ApiCall("get_user_note", Value::dictionary({{"page", number}}))
                        .latestOf(load)
                        .indicatorOn(hud)
                        .through(standInClient));
    };
    load.start();
    const auto first = page(1);
    http.answer(0, FixtureReply::ok(Value::dictionary({{"page", 1}})));
    ASSERT_TRUE(RunLoop::main().runUntilIdle(TestDeadline::kSeconds));
    EXPECT_EQ(first->kinds, Kinds{"data"});

    // Request indices follow sending order: 0 is the first page, 1 and 3 below are this load-more
    // and the refresh, and 2 is the failing load-more.
    const auto more = page(2);  // load-more of the first load, slow to answer
    const auto moreFailing = page(3);
    load.start();  // the user pulls to refresh
    const auto refreshed = page(1);

    // The refresh is answered before the earlier load's late replies, as a slow load-more would
    // be.
    http.answer(3, FixtureReply::ok(Value::dictionary({{"page", "refreshed"}})));
    ASSERT_TRUE(RunLoop::main().runUntilIdle(TestDeadline::kSeconds));
    // Both late outcomes of the earlier load, data and failure alike, reach no handler.
    http.answer(1, FixtureReply::ok(Value::dictionary({{"page", 2}})));
    http.answer(2, FixtureReply::dropConnection());
    ASSERT_TRUE(RunLoop::main().runUntilIdle(TestDeadline::kSeconds));

    EXPECT_EQ(refreshed->kinds, Kinds{"data"});
    EXPECT_EQ(refreshed->data["page"].text(), "refreshed");
    EXPECT_TRUE(more->kinds.empty()) << "a reply of the earlier load lands in no list";
    EXPECT_TRUE(moreFailing->kinds.empty());
    // The dropped outcomes still end their requests, so no indicator is left on the view.
    EXPECT_FALSE(ProgressHUD::forView(hud)) << "a dropped outcome still takes its indicator away";
}

}  // namespace
