// The launch chooser's decisions without a view: when the start-up data counts as in, where the stored
// user record sends the user, which intro pages open, and the device-binding page's address.

#include "account/ChooserModel.h"

#include <gtest/gtest.h>

#include "core/AppUtils.h"
#include "core/RecordStore.h"
#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/UserDefaults.h"
#include "tests/support/fixture/TemporaryHome.h"
#include "tests/support/TestEnvironment.h"
#include "platform/UsingPlatform.h"

namespace {

using Next = ChooserModel::Next;
using Kind = ChooserModel::Intro::Kind;

// Runs the model with no view, over a temporary home and test environment.
class ChooserModelTest : public ::testing::Test {
protected:
    // The successes it takes until the model decides, and what it decides then.
    static std::pair<int, Next> countUntilDecided(ChooserModel& model) {
        // Posts successes until the model stops answering Wait, at most ten; {0, Wait} means it
        // never decided.
        for (int posts = 1; posts <= 10; ++posts) {
            const Next next = model.loadSucceeded();
            if (next != Next::Wait) return {posts, next};
        }
        return {0, Next::Wait};
    }

    TemporaryHome home;
    TestEnvironment environment;
};

TEST_F(ChooserModelTest, TheThirdSuccessDecidesByTheStoredRecordAndTheGuideCountsOneMore) {
    struct Case {
        const char* what;
        Value record;  // missing: no userInfo record
        bool guide;
        int posts;
        Next next;
    };
    // registered or bool set enters the tab bar; the guide case has registered "1" only and still
    // needs four successes.
    const Case cases[] = {
        {"registered", Value::dictionary({{"registered", "1"}, {"bool", "0"}}), false, 3, Next::EnterTabBar},
        {"guest", Value::dictionary({{"registered", 0}, {"bool", "1"}}), false, 3, Next::EnterTabBar},
        {"neither", Value::dictionary({{"registered", 0}, {"bool", "0"}}), false, 3, Next::ShowChoices},
        {"no record", Value(), false, 3, Next::ShowChoices},
        {"the guide is up", Value::dictionary({{"registered", "1"}}), true, 4, Next::EnterTabBar},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The record is removed first so one case's record cannot carry into the next.
        RecordStore::shared().remove(RecordStore::kUserInfo);
        if (c.record.exists()) RecordStore::shared().set(RecordStore::kUserInfo, c.record);
        ChooserModel model;
        // Showing the guide adds one more success to wait for: 4 instead of 3.
        if (c.guide) model.guideShown();
        EXPECT_EQ(countUntilDecided(model), std::make_pair(c.posts, c.next));
    }
}

TEST_F(ChooserModelTest, DecidingPutsTheCommonInformationsApiSettingsInPlace) {
    AppUtils& utils = AppUtils::sharedAppUtils();
    utils.setBaseDic(Value::dictionary({{"api_rootpath", "http://127.0.0.1:9/"},
                                        {"api_functions", Value::dictionary({{"get_userinfo", "u/info"}})},
                                        {"app_key", "pylox"}}));
    ChooserModel model;
    model.loadSucceeded();
    model.loadSucceeded();
    // Two successes leave the base URL blank; the third copies root, key and functions from the
    // base data.
    EXPECT_TRUE(utils.kAPI_BASE_URL().isBlank()) << "not before the data is in";
    model.loadSucceeded();
    EXPECT_EQ(utils.kAPI_BASE_URL().text(), "http://127.0.0.1:9/");
    EXPECT_EQ(utils.kAPI_KEY().text(), "pylox");
    EXPECT_EQ(utils.kAPI_METHOD()["get_userinfo"].text(), "u/info");
}

TEST_F(ChooserModelTest, TheGuideOpensFirstThenAScheduledPageIsCountedAndNoted) {
    // With no Guide flag, the waiting text is the preparing one and the intro is the guide's four
    // pages.
    EXPECT_EQ(ChooserModel::waitingText(), "正在准备数据，请稍后...");
    const ChooserModel::Intro guide = ChooserModel::chooseIntro();
    EXPECT_EQ(guide.kind, Kind::Guide);
    EXPECT_EQ(guide.pages, Value::array({"1", "2", "3", "4"}));

    UserDefaults::standard().setObject(ChooserModel::kGuideKey, true);
    EXPECT_EQ(ChooserModel::waitingText(), "精彩即将呈现");
    EXPECT_EQ(ChooserModel::chooseIntro().kind, Kind::None) << "no templates";

    // from_date and to_date are both today, so the template is in range now; max_times 1 allows a
    // single showing.
    const std::string today = DateFormatter::format("yyyy/MM/dd", RunLoop::main().now());
    const Value pages = Value::array({Value::dictionary({{"img", "http://127.0.0.1/p.png"}})});
    RecordStore::shared().set(
        RecordStore::kIntropage,
        Value::dictionary({{"intropage_templates", Value::array({Value::dictionary({{"k", 9},
                                                                                    {"max_times", 1},
                                                                                    {"from_date", today},
                                                                                    {"to_date", today},
                                                                                    {"priority", 1},
                                                                                    {"time_interval", 0},
                                                                                    {"pages", pages}})})}}));
    const ChooserModel::Intro scheduled = ChooserModel::chooseIntro();
    EXPECT_EQ(scheduled.kind, Kind::Scheduled);
    EXPECT_EQ(scheduled.pages, pages);
    // The showing is counted under the template's k, 9, and a last-shown time is stored.
    EXPECT_EQ(RecordStore::shared().record(RecordStore::kIntrtimesinfo)["9"].intValue(), 1);
    EXPECT_TRUE(UserDefaults::standard().stringForKey(ChooserModel::kLastTimeKey));
    // A second choice finds that one showing used up.
    EXPECT_EQ(ChooserModel::chooseIntro().kind, Kind::None) << "its one showing is used up";
}

TEST_F(ChooserModelTest, TheBindingPageIsAWebPageOfThisDevice) {
    // Without base data there is no address; javascript: and file: addresses are refused as well.
    EXPECT_FALSE(ChooserModel::bindingPageAddress()) << "no common information";
    for (const char* address : {"javascript:alert(1)", "file:///etc/passwd"}) {
        RecordStore::shared().set(RecordStore::kBaseData,
                                  Value::dictionary({{"webview_url", Value::dictionary({{"match_url", address}})}}));
        EXPECT_FALSE(ChooserModel::bindingPageAddress()) << address;
    }
    RecordStore::shared().set(
        RecordStore::kBaseData,
        Value::dictionary({{"webview_url", Value::dictionary({{"match_url", "http://127.0.0.1/match"}})}}));
    // An http address gets the device UUID appended as the clientcode query.
    EXPECT_EQ(ChooserModel::bindingPageAddress(), "http://127.0.0.1/match?clientcode=" + AppUtils::getUUID());
}

}  // namespace
