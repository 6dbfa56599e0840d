/*
 * Runs the starter actions through the screen registry against a scripted service. The practice
 * screen is registered as a StandInScreen, so its inputs can be read after a push. Starting sends
 * create_exercise_suit and pushes practice, while an empty suite, a refusal or a lost connection
 * raises a banner and pushes nothing. Resuming takes a reply already in hand and pushes practice
 * marked to set its data.
 */
#include "practice/ExerciseStarter.h"

#include "tests/support/ui/StandInScreen.h"
#include "core/ScreenRegistry.h"
#include "tests/core/CoreScreenTest.h"
#include "tests/practice/PracticeSuiteFixture.h"

namespace {

class ExerciseStarterTest : public CoreScreenTest {
protected:
    void SetUp() override {
        CoreScreenTest::SetUp();
        ScreenRegistry::shared().registerScreen(ExerciseStarter::kScreenName, [](const Value& inputs) {
            return std::make_shared<StandInScreen>(ExerciseStarter::kScreenName, inputs);
        });
        ExerciseStarter::registerActions();
        showInTabBar();
    }
    std::shared_ptr<ViewController> opener() const { return navigation->topViewController(); }
    // The cast gives null when nothing was pushed, which the callers assert against.
    std::shared_ptr<StandInScreen> pushedPractice() const {
        return std::dynamic_pointer_cast<StandInScreen>(navigation->topViewController());
    }
    // The action reads "params" and "ispop" from one dictionary. settle() lets the service's reply
    // arrive before the test checks the stack.
    void start(Value params, bool ispop = false) {
        ASSERT_TRUE(ScreenRegistry::shared().runAction(
            ExerciseStarter::kStartAction, Value::dictionary({{"params", std::move(params)}, {"ispop", ispop}}),
            opener()));
        settle();
    }
    Value suite() const { return Value::fromJson(practice_fixture::kSuite); }
};

TEST_F(ExerciseStarterTest, StartSendsTheParametersAndPushesPractice) {
    service.reply("create_exercise_suit", FixtureReply::ok(suite()));
    // ispop=true must reach the pushed screen unchanged. A fresh start passes needSetData false
    // and carries the suite (id 501) under dataDic.
    start(Value::dictionary({{"exercises_type", "zxlx"}, {"exercises_option", "[1002]"}}), true);
    const auto sent = service.lastRequest("create_exercise_suit");
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->field("exercises_type").value_or(""), "zxlx");
    EXPECT_EQ(sent->field("exercises_option").value_or(""), "[1002]");
    auto practice = pushedPractice();
    ASSERT_TRUE(practice);
    EXPECT_TRUE(practice->hidesBottomBarWhenPushed());
    EXPECT_TRUE(practice->inputs()["ispop"].boolValue());
    EXPECT_FALSE(practice->inputs()["needSetData"].boolValue());
    EXPECT_EQ(practice->inputs()["dataDic"]["suitdata"]["id"].intValue(), 501);
}

TEST_F(ExerciseStarterTest, StartRefusalsRaiseBannersAndPushNothing) {
    struct Case {
        const char* name;
        FixtureReply reply;
        const char* banner;
    };
    const std::vector<Case> cases = {
        {"empty suite", FixtureReply::ok(Value::fromJson(R"({"suitdata": {}})")), "暂无数据"},
        {"refused", FixtureReply::refusal("练习不存在"), "练习不存在"},
        {"no connection", FixtureReply::dropConnection(), "似乎已断开与互联网的连接"},
    };
    for (const auto& c : cases) {
        service.reply("create_exercise_suit", c.reply);
        start(Value::dictionary({{"exercises_type", "zxlx"}}));
        // A stack of one means only the opener remains.
        EXPECT_EQ(navigation->viewControllers().size(), 1u) << c.name;
        ASSERT_FALSE(bannerTitles().empty()) << c.name;
        EXPECT_EQ(bannerTitles().back(), c.banner) << c.name;
    }
}

TEST_F(ExerciseStarterTest, ResumeRefusesEmptySuitesAndUnknownPositions) {
    Value unknown = suite();
    // last_group 7 is the unknown position of the test name, and it is refused with the same
    // banner as an empty suite.
    unknown["suitdata"].set("last_group", 7);
    const std::vector<std::pair<Value, const char*>> cases = {
        {Value::fromJson(R"({"status": true, "data": {"suitdata": {}}})"), "暂无数据"},
        {Value::dictionary({{"status", true}, {"data", unknown}}), "暂无数据"},
        {Value::fromJson(R"({"status": false, "error": {"error_msg": "练习不存在"}})"), "练习不存在"},
    };
    for (const auto& [reply, banner] : cases) {
        ASSERT_TRUE(ScreenRegistry::shared().runAction(ExerciseStarter::kResumeAction,
                                                       Value::dictionary({{"reply", reply}}), opener()));
        // The reply is handed in directly, so only the pending main-loop work needs running.
        RunLoop::main().runPending();
        EXPECT_EQ(navigation->viewControllers().size(), 1u) << banner;
        ASSERT_FALSE(bannerTitles().empty());
        EXPECT_EQ(bannerTitles().back(), banner);
    }
}

TEST_F(ExerciseStarterTest, ResumePushesPracticeMarkedResumed) {
    // Resuming sets needSetData and leaves ispop false.
    ExerciseStarter::resumeExeWithData(Value::dictionary({{"status", true}, {"data", suite()}}), opener());
    RunLoop::main().runPending();
    auto practice = pushedPractice();
    ASSERT_TRUE(practice);
    EXPECT_TRUE(practice->inputs()["needSetData"].boolValue());
    EXPECT_FALSE(practice->inputs()["ispop"].boolValue());
}

}  // namespace
