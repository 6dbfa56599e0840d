/*
 * Implements the ReviewOpener hooks by building each review screen straight from what the caller
 * hands over; only the analysis pager is also set to hide the bottom bar when pushed.
 */
#include "review/ReviewScreenOpener.h"

#include "review/YDAnalysisVC.h"
#include "review/YDDoneExerciseVC.h"
#include "review/YDTestDoneVC.h"

std::shared_ptr<ViewController> ReviewScreenOpener::practiceReport(const PracticeHandIn& handIn) {
    return YDDoneExerciseVC::create(handIn);
}

std::shared_ptr<ViewController> ReviewScreenOpener::testReport(const TestHandIn& handIn) {
    return YDTestDoneVC::create(handIn);
}

std::shared_ptr<ViewController> ReviewScreenOpener::answerAnalysis(const AnalysisRequest& request) {
    // No start is passed, so the pager opens at its first page.
    auto pager = YDAnalysisVC::create(request);
    pager->setHidesBottomBarWhenPushed(true);
    return pager;
}
