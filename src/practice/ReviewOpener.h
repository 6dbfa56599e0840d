#pragma once
// The screens the practice screens open that the review screens build: the report after a hand-in and
// the answer-analysis pager. The practice screens hand them typed values; the review screens install
// their opener at start-up (registerReviewScreens). Until one is installed nothing opens.
#include <memory>

#include "practice/AnalysisRequest.h"
#include "practice/PracticeHandIn.h"
#include "practice/TestHandIn.h"
#include "platform/UsingPlatform.h"

namespace platform {
class ViewController;
}

class ReviewOpener {
public:
    virtual ~ReviewOpener() = default;

    // Each makes the screen to push, or null when there is none.
    virtual std::shared_ptr<ViewController> practiceReport(const PracticeHandIn& handIn) = 0;
    virtual std::shared_ptr<ViewController> testReport(const TestHandIn& handIn) = 0;
    virtual std::shared_ptr<ViewController> answerAnalysis(const AnalysisRequest& request) = 0;

    // The installed opener, else one that opens nothing. For this process: a restarted process installs
    // again.
    static ReviewOpener& shared();
    static void install(std::shared_ptr<ReviewOpener> opener);
};
