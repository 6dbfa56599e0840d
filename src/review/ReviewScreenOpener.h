#pragma once
// The review subsystem's answer to the practice screens: the practice report, the test report and the
// answer-analysis pager, made from what the hand-in or the group summary hands over.
#include "practice/ReviewOpener.h"

class ReviewScreenOpener : public ReviewOpener {
public:
    std::shared_ptr<ViewController> practiceReport(const PracticeHandIn& handIn) override;
    std::shared_ptr<ViewController> testReport(const TestHandIn& handIn) override;
    std::shared_ptr<ViewController> answerAnalysis(const AnalysisRequest& request) override;
};
