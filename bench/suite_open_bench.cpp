// Opening a suite of 1,000 and of 10,000 questions on each question screen (the practice screen, the timed
// test and the answer analysis), from the decoded reply to the first page laid out as the window paints it,
// on the manual clock. Prints, per screen and size, the main thread's CPU time of each step (the screen
// made and pushed; the pages built after their pause; the first layout pass), the longest step and the
// whole:
//   practice, 10000 questions: push 1.2 ms, pages 3.4 ms, layout 5.6 ms; longest 5.6 ms, whole 10.2 ms
// A screen that did per-question work at open would show it here as the size grows tenfold.

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>

#include "bench/ProcessStatus.h"
#include "bench/SampleSuite.h"
#include "core/ScreenRegistry.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "practice/PracticeScreens.h"
#include "practice/QuestionScreen.h"
#include "practice/YDStartTestVC.h"
#include "review/YDAnalysisVC.h"
#include "platform/UsingPlatform.h"

namespace {

constexpr double kWidth = 320;
constexpr double kHeight = 568;

// The reply's data: one group holding every question.
Value suiteData(int questions) {
    Value data = samplePracticeSuite(sampleQuestionInfos(questions));
    // Arrays and dictionaries are shared: this sets the limit on the reply's own suite.
    data["suitdata"].set("test_time_limit", 90);
    return data;
}

struct Steps {
    double push = 0;
    double pages = 0;
    double layout = 0;
};

// Times `push` (which makes the screen and pushes it), the pause before the pages, and the first layout.
template <typename Push>
Steps open(Push push) {
    RunLoop::main().reset();
    RunLoop::main().setClock(std::make_shared<ManualClock>());
    auto navigation = NavigationController::create(std::make_shared<ViewController>());
    auto window = std::make_shared<Window>();
    window->makeKeyAndVisible();
    window->setRootViewController(navigation);
    RunLoop::main().runPending();
    window->layoutIfNeeded();

    Steps steps;
    double before = threadSeconds();
    push(*navigation);
    RunLoop::main().runPending();
    steps.push = threadSeconds() - before;
    before = threadSeconds();
    RunLoop::main().advance(QuestionScreen::kPageBuildDelay);
    steps.pages = threadSeconds() - before;
    before = threadSeconds();
    window->layoutIfNeeded();
    steps.layout = threadSeconds() - before;

    window->setRootViewController(nullptr);
    RunLoop::main().reset();
    return steps;
}

void report(const char* screen, int questions, const Steps& steps) {
    const double longest = std::max({steps.push, steps.pages, steps.layout});
    std::printf("%s, %d questions: push %.1f ms, pages %.1f ms, layout %.1f ms; longest %.1f ms, whole %.1f ms\n",
                screen, questions, steps.push * 1000, steps.pages * 1000, steps.layout * 1000, longest * 1000,
                (steps.push + steps.pages + steps.layout) * 1000);
}

// Opens `data` on the screen named `screen`.
Steps openOn(const std::string& screen, const Value& data) {
    return open([&](NavigationController& navigation) {
        if (screen == "practice") {
            navigation.pushViewController(
                ScreenRegistry::shared().makeScreen(
                    "YDCSViewController",
                    Value::dictionary({{"dataDic", data}, {"ispop", false}, {"needSetData", false}})),
                false);
        } else if (screen == "timed test") {
            auto test = std::make_shared<YDStartTestVC>();
            test->setDataDic(data);
            test->setTitName("全真模拟考试");
            navigation.pushViewController(test, false);
        } else {
            AnalysisRequest request;
            request.infos = data["suitdata"]["groups"][0]["infos"];
            request.answers = Value::array();
            request.title = "会计基础 整套解析";
            navigation.pushViewController(YDAnalysisVC::create(request), false);
        }
    });
}

}  // namespace

int main() {
    Screen::main().setSize(Size{kWidth, kHeight});
    registerPracticeScreens();
    for (int questions : {1000, 10000}) {
        for (const char* screen : {"practice", "timed test", "analysis"}) {
            // Each in a fresh process, after a small suite on the same screen, so that no figure carries
            // the text engine's start or the heap another case left.
            inChildProcess([&] {
                openOn(screen, suiteData(10));
                report(screen, questions, openOn(screen, suiteData(questions)));
            });
        }
    }
    return 0;
}
