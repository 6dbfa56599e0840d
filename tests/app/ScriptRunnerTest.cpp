// The scripted mode on a small screen of its own: commands reach the screen through the driver, dump
// prints what the screen shows, and the first bad line or failed command stops the run with a clear
// error and a non-zero status.

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

#include "app/ScriptRunner.h"
#include "core/ScreenRegistry.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/automation/ScreenDriver.h"
#include "tests/ui/ControllerTestFixture.h"
#include "platform/UsingPlatform.h"

namespace {

// The fixture shows a root screen with a label and a button tagged 7; the button's touch-up
// handler counts into taps and shows an alert whose click handler appends the chosen index to
// answers, so these two fields record what a script reached.
class ScriptRunnerTest : public ControllerTestFixture {
protected:
    void SetUp() override {
        ControllerTestFixture::SetUp();
        auto root = std::make_shared<ViewController>();
        window = showWindow(root);
        root->view()->setBackgroundColor(Color::white());

        auto title = std::make_shared<Label>(Rect(20, 100, 280, 30));
        title->setText("欢迎使用");
        root->view()->addSubview(title);

        auto start = std::make_shared<Button>(Rect(20, 200, 280, 44), ButtonType::System);
        start->setTitle("开始练习");
        start->setTag(7);
        start->addTarget(ControlEvent::TouchUpInside, [this](const std::shared_ptr<Control>&) {
            ++taps;
            auto alert = std::make_shared<AlertView>("提示", "确定开始吗？", "取消", std::vector<std::string>{"确定"});
            alert->on_click = [this](int index) { answers += std::to_string(index); };
            alert->show();
        });
        root->view()->addSubview(start);
    }

    // Every call builds a fresh ScriptRunner on the same driver and streams, so output and errors
    // pile up across runs until a test clears them with str(""), and the screen, including any
    // alert still shown, carries over to the next run.
    int run(const std::string& script) {
        std::istringstream input(script);
        ScriptRunner runner(driver, output, errors);
        return runner.run(input);
    }

    std::shared_ptr<Window> window;
    ScreenDriver driver;
    std::ostringstream output;
    std::ostringstream errors;
    int taps = 0;
    std::string answers;
};

TEST_F(ScriptRunnerTest, CommandsDriveTheScreenAndDumpPrintsIt) {
    // Taken before the run, so the script's first dump must print exactly this text at the very
    // start of the output; the second dump follows two taps, each answered.
    const std::string expectedFirstDump = driver.dump();
    EXPECT_EQ(run("# a comment\n\ndump\ntap 开始练习\nalert 1\ntap #7\nalert 0\nadvance 0.5\nwait 1\ndump\n"), 0)
        << errors.str();
    EXPECT_EQ(taps, 2);
    EXPECT_EQ(answers, "10") << "alert indexes reach the alert's buttons";
    EXPECT_EQ(errors.str(), "");

    const std::string printed = output.str();
    EXPECT_EQ(printed.substr(0, expectedFirstDump.size()), expectedFirstDump);
    EXPECT_NE(printed.find("[Label] 欢迎使用"), std::string::npos);
    EXPECT_NE(printed.find("[Button] 开始练习"), std::string::npos);
}

TEST_F(ScriptRunnerTest, TheNewerTapsDragsAndPicksReachTheDriver) {
    // The button's centre is (160, 222); tapping the point is tapping the button.
    EXPECT_EQ(run("tap 160,222\nalert 0\ndrag 开始练习 0 -50\n"), 1);
    EXPECT_NE(errors.str().find("error: line 3: a drag from (160, 222) reached Button, and nothing there takes drags"),
              std::string::npos)
        << errors.str();
    // The drag starts over the button yet must not count as a tap, so taps stays at the one from
    // the script's first line and answers holds only that alert's "0".
    EXPECT_EQ(taps, 1) << "a drag over a button is no tap";
    EXPECT_EQ(answers, "0");
    errors.str("");
    EXPECT_EQ(run("tap @arrow_whrite\n"), 1);
    EXPECT_NE(errors.str().find("error: line 1: no view shows the picture \"arrow_whrite\""), std::string::npos)
        << errors.str();
    errors.str("");
    EXPECT_EQ(run("pick cancel\n"), 1);
    EXPECT_NE(errors.str().find("no image picker is shown"), std::string::npos) << errors.str();
    errors.str("");
    EXPECT_EQ(run("tap link 更多\n"), 1);
    EXPECT_NE(errors.str().find("no link \"更多\" is shown"), std::string::npos) << errors.str();
}

// taps is never reset between cases, so a single tap that ran after an error would fail this case
// and every later one; each script fails before it reaches its tap.
TEST_F(ScriptRunnerTest, StopsAtTheFirstErrorWithItsLineNumber) {
    struct Case {
        std::string script;
        std::string error;
    };
    const Case cases[] = {
        {"dump\njump\ntap 开始练习\n", "error: line 2: unknown command \"jump\""},
        {"tap 不存在的按钮\ntap 开始练习\n", "error: line 1: "},
        {"tap #99\ntap 开始练习\n", "error: line 1: "},
        {"alert 0\ntap 开始练习\n", "error: line 1: "},
        {"swipe left\ntap 开始练习\n", "error: line 1: "},
        {"wait 1\n\nadvance\n", "error: line 3: advance needs"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        errors.str("");
        EXPECT_EQ(run(c.script), 1);
        EXPECT_EQ(errors.str().rfind(c.error, 0), 0u) << errors.str();
        EXPECT_GT(errors.str().size(), c.error.size()) << "the error says what went wrong";
        EXPECT_EQ(taps, 0) << "nothing after the error runs";
    }
    // A text that nothing shows is named in the message.
    errors.str("");
    run("tap 不存在的按钮\n");
    EXPECT_NE(errors.str().find("不存在的按钮"), std::string::npos) << errors.str();
}

// The factory sets the pushed screen's title from its "title" input, so navigationTitles shows
// which inputs arrived: "公告" from KEY=VALUE and "样例" from the JSON form, each pushed over the
// last.
TEST_F(ScriptRunnerTest, OpenPushesARegisteredScreenOnTheStackInFront) {
    ScreenRegistry::shared().registerScreen("NoticeScreen", [](const Value& inputs) {
        auto notice = std::make_shared<ViewController>();
        notice->setTitle(inputs["title"].text());
        return notice;
    });
    // The fixture's root is no navigation controller, so open has nothing to push onto and fails.
    EXPECT_EQ(run("open NoticeScreen title=公告\n"), 1) << "nothing to push on";
    EXPECT_NE(errors.str().find("error: line 1: no navigation stack"), std::string::npos) << errors.str();

    auto root = std::make_shared<ViewController>();
    root->setTitle("首页");
    window = showWindow(NavigationController::create(root));
    errors.str("");
    EXPECT_EQ(run("open NoticeScreen title=公告\n"), 0) << errors.str();
    EXPECT_EQ(driver.navigationTitles(), (std::vector<std::string>{"首页", "公告"}));
    EXPECT_EQ(run("open NoticeScreen {\"title\": \"样例\"}\n"), 0) << errors.str();
    EXPECT_EQ(driver.navigationTitles(), (std::vector<std::string>{"首页", "公告", "样例"}));
    EXPECT_EQ(run("open Unknown\n"), 1);
    // errors is not cleared before this run, but find searches the whole stream.
    EXPECT_NE(errors.str().find("no screen named Unknown"), std::string::npos) << errors.str();

    // A registered screen that makes nothing without its inputs says so, not that it is unknown.
    ScreenRegistry::shared().registerScreen("NeedsAnId", [](const Value& inputs) -> std::shared_ptr<ViewController> {
        // A registered name whose factory returns nullptr must read as a refusal, distinct from an
        // unknown name.
        return inputs["id"].isBlank() ? nullptr : std::make_shared<ViewController>();
    });
    errors.str("");
    EXPECT_EQ(run("open NeedsAnId\n"), 1);
    EXPECT_NE(errors.str().find("the screen NeedsAnId refused its inputs"), std::string::npos) << errors.str();
    EXPECT_EQ(errors.str().find("no screen named"), std::string::npos) << errors.str();
}

TEST_F(ScriptRunnerTest, QuitAndTheEndOfTheInputEndWell) {
    // quit ends the run with 0, so the failing third line never runs and taps stays 1.
    EXPECT_EQ(run("tap 开始练习\nquit\ntap 不存在的按钮\n"), 0);
    EXPECT_EQ(taps, 1);
    // The alert shown by the previous run's tap is still up, so "alert 0" answers it here.
    EXPECT_EQ(run("alert 0"), 0) << "a last line without a line break still runs";
    EXPECT_EQ(answers, "0");
    // Empty input is no error.
    EXPECT_EQ(run(""), 0);
}

}  // namespace
