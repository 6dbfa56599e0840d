// Paging through the answer analysis of a 100- and a 1000-question suite, page by page as a reader swipes,
// each page change followed by the layout pass the window runs before it paints. Built pages stay, so a
// pass that walked every kept view would grow dearer with every page seen. Prints, per suite, the
// main-thread CPU time a page costs near the start (pages 3 to N/10) and near the end (the last tenth),
// and their ratio:
//   analysis paging, 1000 questions: start 1.20 ms/page (pages 3-100), end 1.53 ms/page (pages 900-999), end/start 1.27

#include <cstdio>
#include <memory>
#include <string>

#include "bench/ProcessStatus.h"
#include "bench/SampleSuite.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Window.h"
#include "practice/PracticeScreens.h"
#include "review/YDAnalysisVC.h"
#include "platform/UsingPlatform.h"

namespace {

constexpr double kWidth = 320;
constexpr double kHeight = 568;

struct Costs {
    double start = 0;  // seconds a page, pages 3 to N/10
    double end = 0;    // seconds a page, the last tenth
    std::size_t startFirst = 0, startLast = 0, endFirst = 0, endLast = 0;
};

Costs pageThrough(int questions) {
    RunLoop::main().reset();
    RunLoop::main().setClock(std::make_shared<ManualClock>());
    AnalysisRequest request;
    request.infos = sampleQuestionInfos(questions);
    request.answers = Value::array();
    request.title = "会计基础 整套解析";
    auto pager = YDAnalysisVC::create(request);
    auto window = std::make_shared<Window>();
    window->makeKeyAndVisible();
    window->setRootViewController(NavigationController::create(pager));
    RunLoop::main().advance(AnalysisPager::kPageBuildDelay + 1);
    window->layoutIfNeeded();

    Costs costs;
    const auto pages = static_cast<std::size_t>(questions);
    costs.startFirst = 3;
    costs.startLast = pages / 10;
    costs.endFirst = pages - pages / 10;
    costs.endLast = pages - 1;
    double startSum = 0;
    double endSum = 0;
    ScrollView& scroll = *pager->scroll();
    for (std::size_t page = 1; page < pages; ++page) {
        const double before = threadSeconds();
        scroll.setContentOffset(Point{kWidth * static_cast<double>(page), 0});
        pager->scrollViewDidEndDecelerating(scroll);
        RunLoop::main().advance(1);
        window->layoutIfNeeded();
        const double spent = threadSeconds() - before;
        if (page >= costs.startFirst && page <= costs.startLast) startSum += spent;
        if (page >= costs.endFirst && page <= costs.endLast) endSum += spent;
    }
    costs.start = startSum / static_cast<double>(costs.startLast - costs.startFirst + 1);
    costs.end = endSum / static_cast<double>(costs.endLast - costs.endFirst + 1);
    window->setRootViewController(nullptr);
    RunLoop::main().reset();
    return costs;
}

}  // namespace

int main() {
    Screen::main().setSize(Size{kWidth, kHeight});
    registerPracticeScreens();
    for (int questions : {100, 1000}) {
        const Costs costs = pageThrough(questions);
        std::printf("analysis paging, %d questions: start %.2f ms/page (pages %zu-%zu), end %.2f ms/page "
                    "(pages %zu-%zu), end/start %.2f\n",
                    questions, costs.start * 1000, costs.startFirst, costs.startLast, costs.end * 1000, costs.endFirst,
                    costs.endLast, costs.end / costs.start);
    }
    return 0;
}
